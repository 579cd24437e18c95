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

# run LABEL COMMAND...: appends "seconds kilobytes" of one run to $DATA/LABEL.times
run() {
    label=$1
    shift
    /usr/bin/time -o "$DATA/time.out" -f "%e %U %S %M" "$@" >/dev/null 2>&1 || true
    tail -n 1 "$DATA/time.out" >>"$DATA/$label.times"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

printf '%-10s %7s %7s %6s %7s %7s %6s %9s %9s %6s\n' pair "vl s" "diff s" ratio "vl cpu" \
    "diff cpu" ratio "vl KB" "diff KB" ratio
for pair in 1pct 10pct unrelated; do
    left=$DATA/$pair.left
    right=$DATA/$pair.right
    rm -f "$DATA/vl.times" "$DATA/diff.times"
    i=0
    while [ $i -lt "$RUNS" ]; do
        if [ $((i % 2)) -eq 0 ]; then
            run vl "$BUILD_DIR/bin/vl-textdiff" "$left" "$right"
            run diff diff -H "$left" "$right"
        else
            run diff diff -H "$left" "$right"
            run vl "$BUILD_DIR/bin/vl-textdiff" "$left" "$right"
        fi
        i=$((i + 1))
    done
    vt=$(awk '{ print $1 }' "$DATA/vl.times" | median)
    dt=$(awk '{ print $1 }' "$DATA/diff.times" | median)
    vc=$(awk '{ print $2 + $3 }' "$DATA/vl.times" | median)
    dc=$(awk '{ print $2 + $3 }' "$DATA/diff.times" | median)
    vm=$(awk '{ print $4 }' "$DATA/vl.times" | median)
    dm=$(awk '{ print $4 }' "$DATA/diff.times" | median)
    awk -v p="$pair" -v vt="$vt" -v dt="$dt" -v vc="$vc" -v dc="$dc" -v vm="$vm" -v dm="$dm" '
        function ratio(a, b) { return b > 0 ? a / b : 0 }
        BEGIN { printf "%-10s %7.2f %7.2f %5.2fx %7.2f %7.2f %5.2fx %9d %9d %5.2fx\n",
                p, vt, dt, ratio(vt, dt), vc, dc, ratio(vc, dc), vm, dm, ratio(vm, dm) }'
done
