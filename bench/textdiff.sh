#!/bin/sh
# Times vl-textdiff against GNU diff -H on generated source-like pairs: 1,000,000 lines with 1%
# and 10% of the lines changed, and two unrelated 200,000-line files. Prints, for each program,
# the median over RUNS runs (the two alternating) of the wall time, of the processor time (user +
# system, steadier on a busy machine) and of the peak memory, with the vl/diff ratios.
#
#     bench/textdiff.sh [RUNS]
#
# Builds vl-textdiff in Release into $BUILD_DIR (default build-bench) and writes the pairs under
# $TMPDIR. Asserts nothing.
set -eu
cd "$(dirname "$0")/.."
RUNS=${1:-5}
BUILD_DIR=${BUILD_DIR:-build-bench}
DATA=${TMPDIR:-/tmp}/vl-textdiff-bench

cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVARNALOFT_BUILD_TESTS=OFF >/dev/null
cmake --build "$BUILD_DIR" --target vl-textdiff -j2 >/dev/null
[ -f "$DATA/unrelated.right" ] || python3 bench/textdiff_gen.py "$DATA"

. bench/timing.sh

header diff
for pair in 1pct 10pct unrelated; do
    alternate "$RUNS" "$BUILD_DIR/bin/vl-textdiff $DATA/$pair.left $DATA/$pair.right" \
        "diff -H $DATA/$pair.left $DATA/$pair.right"
    ratios "$pair"
done
