#!/bin/sh
# Opens two generated 1,000,000-line files (1% of the lines changed) in the text comparison
# window offscreen (build/bin/cmpwindow) and times, in the same run as diff -H on the same files:
# the first painted frame, a page repaint after a scroll and after a jump to the last difference,
# F7 with its repaint, and Copy All with its recomparison and repaint. Prints the medians over
# RUNS rounds and the ratios to diff. Goals: first frame and Copy All within 3x diff -H; the
# repaints and F7 under 16 ms.
#
#     bench/cmpwindow.sh [RUNS]
#
# Builds cmpwindow in Release into $BUILD_DIR (default build-bench) and writes the pair under
# $TMPDIR. Asserts nothing.
set -eu
cd "$(dirname "$0")/.."
. bench/timing.sh
RUNS=${1:-3}
BUILD_DIR=${BUILD_DIR:-build-bench}
DATA=${TMPDIR:-/tmp}/vl-textdiff-bench

cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVARNALOFT_BUILD_TESTS=OFF \
    -DVARNALOFT_BUILD_BENCH=ON >/dev/null
cmake --build "$BUILD_DIR" --target cmpwindow -j2 >/dev/null
text_pair

now() { date +%s.%N; }
: >"$DATA/window-rounds"
i=0
while [ $i -lt "$RUNS" ]; do
    start=$(now)
    diff -H "$LEFT" "$RIGHT" >/dev/null || true
    echo "diff_s: $(echo "$(now) - $start" | bc)" >>"$DATA/window-rounds"
    QT_QPA_PLATFORM=offscreen "$BUILD_DIR/bin/cmpwindow" "$LEFT" "$RIGHT" 2>/dev/null \
        >>"$DATA/window-rounds"
    i=$((i + 1))
done

echo "rounds: $RUNS"
key_medians "$DATA/window-rounds" >"$DATA/window-figures"
cat "$DATA/window-figures"
awk '
    { sub(":", "", $1); m[$1] = $2 }
    END {
        printf "first_frame/diff: %.2fx\n", m["first_frame_s"] / m["diff_s"]
        printf "copy_all/diff: %.2fx\n", m["copy_all_s"] / m["diff_s"]
        printf "scroll_repaint: %.1f ms\n", m["scroll_repaint_s"] * 1000
        printf "last_repaint: %.1f ms\n", m["last_repaint_s"] * 1000
        printf "next: %.1f ms\n", m["next_s"] * 1000
    }' "$DATA/window-figures"
