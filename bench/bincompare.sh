#!/bin/sh
# Times the binary comparison (vltool bincompare: the engine on its worker thread) against cmp on
# three pairs of SIZE MiB files (default 1024): identical; differing in the last 8 KiB; differing
# in the first byte. Prints, for each program, the median over RUNS runs (the two alternating) of
# the wall time, the processor time and the peak memory, with the vl/cmp ratios. The files are
# read warm from the page cache after the first run; the memory must not grow with SIZE.
#
#     bench/bincompare.sh [SIZE_MIB] [RUNS]
#
# Builds vltool in Release into $BUILD_DIR (default build-bench) and writes the files (4 × SIZE
# MiB) under $TMPDIR, where they are kept for the next run of the same size. Asserts nothing.
set -eu
cd "$(dirname "$0")/.."
SIZE=${1:-1024}
RUNS=${2:-5}
BUILD_DIR=${BUILD_DIR:-build-bench}
DATA=${TMPDIR:-/tmp}/vl-bincompare-bench-$SIZE

cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVARNALOFT_BUILD_TESTS=OFF >/dev/null
cmake --build "$BUILD_DIR" --target vltool -j2 >/dev/null

if [ ! -f "$DATA/first" ]; then
    mkdir -p "$DATA"
    head -c $((SIZE * 1024 * 1024)) /dev/urandom >"$DATA/base"
    cp "$DATA/base" "$DATA/same"
    cp "$DATA/base" "$DATA/last8k"
    head -c 8192 /dev/urandom |
        dd of="$DATA/last8k" bs=8192 seek=$((SIZE * 128 - 1)) conv=notrunc status=none
    cp "$DATA/base" "$DATA/first"
    # The first byte turned into another value.
    first=$(od -An -tu1 -N1 "$DATA/base" | tr -d ' ')
    printf "\\$(printf '%03o' $(((first + 1) % 256)))" |
        dd of="$DATA/first" bs=1 count=1 conv=notrunc status=none
fi

# run LABEL COMMAND...: appends "seconds user system kilobytes" of one run to $DATA/LABEL.times;
# the wall time is taken in nanoseconds, since a comparison that stops at the first byte takes
# milliseconds.
run() {
    label=$1
    shift
    start=$(date +%s%N)
    /usr/bin/time -o "$DATA/time.out" -f "%U %S %M" "$@" >/dev/null 2>&1 || true
    end=$(date +%s%N)
    echo "$(((end - start) / 1000)) $(tail -n 1 "$DATA/time.out")" |
        awk '{ printf "%.6f %s %s %s\n", $1 / 1e6, $2, $3, $4 }' >>"$DATA/$label.times"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Warm the page cache, so that both programs read from memory.
cat "$DATA/base" "$DATA/same" "$DATA/last8k" "$DATA/first" >/dev/null

printf '%-8s %9s %9s %6s %8s %8s %6s %8s %8s %6s\n' pair "vl s" "cmp s" ratio "vl cpu" \
    "cmp cpu" ratio "vl KB" "cmp KB" ratio
for pair in same last8k first; do
    rm -f "$DATA/vl.times" "$DATA/cmp.times"
    i=0
    while [ $i -lt "$RUNS" ]; do
        if [ $((i % 2)) -eq 0 ]; then
            run vl "$BUILD_DIR/bin/vltool" bincompare "$DATA/base" "$DATA/$pair"
            run cmp cmp "$DATA/base" "$DATA/$pair"
        else
            run cmp cmp "$DATA/base" "$DATA/$pair"
            run vl "$BUILD_DIR/bin/vltool" bincompare "$DATA/base" "$DATA/$pair"
        fi
        i=$((i + 1))
    done
    vt=$(awk '{ print $1 }' "$DATA/vl.times" | median)
    ct=$(awk '{ print $1 }' "$DATA/cmp.times" | median)
    vc=$(awk '{ print $2 + $3 }' "$DATA/vl.times" | median)
    cc=$(awk '{ print $2 + $3 }' "$DATA/cmp.times" | median)
    vm=$(awk '{ print $4 }' "$DATA/vl.times" | median)
    cm=$(awk '{ print $4 }' "$DATA/cmp.times" | median)
    awk -v p="$pair" -v vt="$vt" -v ct="$ct" -v vc="$vc" -v cc="$cc" -v vm="$vm" -v cm="$cm" '
        function ratio(a, b) { return b > 0 ? a / b : 0 }
        BEGIN { printf "%-8s %9.4f %9.4f %5.2fx %8.2f %8.2f %5.2fx %8d %8d %5.2fx\n",
                p, vt, ct, ratio(vt, ct), vc, cc, ratio(vc, cc), vm, cm, ratio(vm, cm) }'
done
