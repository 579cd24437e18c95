#!/bin/sh
# Loads two generated 1,000,000-line files (1% of the lines changed) into the sides of a text
# comparison and compares them (build/bin/textcompare), timed in the same run as diff -H on the
# same files; then opens them as the text comparison document, copies all differences from left
# to right and undoes that. Prints the medians over RUNS rounds of each step, diff's whole run,
# the ratios to diff and the peak memory against the two files' size. Goals: compare within 1.5x
# diff, load + compare within 3x, peak memory within 3.5x the files (of the model alone, before
# the document opens); the document's opening within 3x, Copy All with its recomparison within
# 3x, undo under a second.
#
#     bench/textcompare.sh [RUNS]
#
# Builds textcompare in Release into $BUILD_DIR (default build-bench) and writes the pair under
# $TMPDIR. Asserts nothing.
set -eu
cd "$(dirname "$0")/.."
. bench/timing.sh
RUNS=${1:-5}
BUILD_DIR=${BUILD_DIR:-build-bench}
DATA=${TMPDIR:-/tmp}/vl-textdiff-bench

cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVARNALOFT_BUILD_TESTS=OFF >/dev/null
cmake --build "$BUILD_DIR" --target textcompare -j2 >/dev/null
text_pair

now() { date +%s.%N; }
: >"$DATA/rounds"
i=0
while [ $i -lt "$RUNS" ]; do
    start=$(now)
    diff -H "$LEFT" "$RIGHT" >/dev/null || true
    echo "diff_s: $(echo "$(now) - $start" | bc)" >>"$DATA/rounds"
    /usr/bin/time -f "%M" -o "$DATA/diff_kb" diff -H "$LEFT" "$RIGHT" >/dev/null || true
    echo "diff_kb: $(tail -n 1 "$DATA/diff_kb")" >>"$DATA/rounds"
    "$BUILD_DIR/bin/textcompare" "$LEFT" "$RIGHT" >>"$DATA/rounds"
    i=$((i + 1))
done

files_kb=$(( ($(stat -c %s "$LEFT") + $(stat -c %s "$RIGHT")) / 1024 ))
echo "files_kb: $files_kb"
echo "rounds: $RUNS"
key_medians "$DATA/rounds" >"$DATA/figures"
cat "$DATA/figures"
echo "result: $(sed -n 's/^result: //p' "$DATA/rounds" | tail -n 1)"
awk -v files="$files_kb" '
    { sub(":", "", $1); m[$1] = $2 }
    END {
        printf "compare/diff: %.2fx\n", m["compare_s"] / m["diff_s"]
        printf "(load+compare)/diff: %.2fx\n", (m["load_s"] + m["compare_s"]) / m["diff_s"]
        printf "peak/files: %.2fx\n", m["peak_kb"] / files
        printf "document_open/diff: %.2fx\n", m["document_open_s"] / m["diff_s"]
        printf "copy_all/diff: %.2fx\n", m["copy_all_s"] / m["diff_s"]
    }' "$DATA/figures"
