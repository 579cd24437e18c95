#!/bin/sh
# Loads a generated 200 MB file of about 5 million source-like lines into the editing buffer,
# edits it and saves it back (build/bin/textbuffer), timed in the same run as cp of the file into
# a memory file system and wc -l of it. Prints the program's figures, the load/cp and load/wc
# ratios and the peak memory against the file size. Goals: load within 5x cp, peak memory within
# 2.5x the file size, edit/undo/redo in microseconds, Enter within a few milliseconds.
#
#     bench/textbuffer.sh [RUNS]
#
# Uses $BUILD_DIR/bin/textbuffer when it exists, else builds it in Release into build-bench. Writes
# its files under $TMPDIR and /dev/shm and removes them. Asserts nothing.
set -eu
cd "$(dirname "$0")/.."
. bench/timing.sh
RUNS=${1:-5}
BUILD_DIR=${BUILD_DIR:-build-bench}
if [ ! -x "$BUILD_DIR/bin/textbuffer" ]; then
    cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVARNALOFT_BUILD_TESTS=OFF \
        >/dev/null
    cmake --build "$BUILD_DIR" --target textbuffer -j2 >/dev/null
fi
DATA=$(mktemp -d "${TMPDIR:-/tmp}/vl-textbuffer.XXXXXX")
SHM=$(mktemp -d /dev/shm/vl-textbuffer.XXXXXX)
trap 'rm -rf "$DATA" "$SHM"' EXIT
FILE=$DATA/source.txt

# Indented statements, comments, blank lines and braces of varying length, LF ended.
awk 'BEGIN {
    srand(7)
    split("value count index result buffer offset length total first last", w, " ")
    for (i = 0; i < 5000000; i++) {
        depth = int(rand() * 4); pad = substr("                ", 1, depth * 4)
        r = rand(); a = w[int(rand() * 10) + 1]; b = w[int(rand() * 10) + 1]
        if (r < 0.08) print ""
        else if (r < 0.16) print pad "}"
        else if (r < 0.28) print pad "// keep the " a " for pass " i
        else if (r < 0.40) print pad "if (" a " > " b " && " a " != " i ") {"
        else print pad a " = " b " * " int(rand() * 100) " + f(" a ", " i ");"
    }
}' >"$FILE"
size_kb=$(( $(stat -c %s "$FILE") / 1024 ))
cat "$FILE" >/dev/null

now() { date +%s.%N; }
# One round: cp, wc -l and the program, each timed. The machine's speed drifts from one moment to
# the next, so every figure printed is the median over the rounds.
round() {
    start=$(now); cp "$FILE" "$SHM/copy.txt"; echo "cp_s: $(echo "$(now) - $start" | bc)"
    rm -f "$SHM/copy.txt"
    # Processor time as well: on a busy machine wall times also hold the wait for a processor.
    /usr/bin/time -f "%U %S" -o "$DATA/cp_cpu" cp "$FILE" "$SHM/copy.txt"
    echo "cp_cpu_s: $(awk '{ print $1 + $2 }' "$DATA/cp_cpu")"; rm -f "$SHM/copy.txt"
    start=$(now); wc -l "$FILE" >/dev/null; echo "wc_s: $(echo "$(now) - $start" | bc)"
    "$BUILD_DIR/bin/textbuffer" "$FILE" "$DATA/saved.txt"
}
i=0
same=yes
while [ $i -lt "$RUNS" ]; do
    round >"$DATA/round.$i"
    cmp -s "$FILE" "$DATA/saved.txt" || same=no
    i=$((i + 1))
done

echo "file_kb: $size_kb"
echo "rounds: $RUNS"
# The median of every figure over the rounds, in the order the program prints them.
key_medians "$DATA"/round.* >"$DATA/figures"
cat "$DATA/figures"
echo "saved_equal: $same"
awk -v size="$size_kb" '
    /^cp_s:/ { cp = $2 }
    /^cp_cpu_s:/ { cpcpu = $2 }
    /^wc_s:/ { wc = $2 }
    /^load_s:/ { load = $2 }
    /^load_cpu_s:/ { loadcpu = $2 }
    /^save_s:/ { save = $2 }
    /^load_peak_kb:/ { loadpeak = $2 }
    /^peak_kb:/ { peak = $2 }
    END {
        printf "load/cp: %.2fx\nload/wc: %.2fx\nsave/cp: %.2fx\n", load / cp, load / wc, save / cp
        if (cpcpu > 0) printf "load/cp processor time: %.2fx\n", loadcpu / cpcpu
        printf "load peak/file: %.2fx\npeak/file: %.2fx\n", loadpeak / size, peak / size
    }' "$DATA/figures"
