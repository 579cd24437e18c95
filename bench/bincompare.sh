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

. bench/timing.sh

# Warm the page cache, so that both programs read from memory.
cat "$DATA/base" "$DATA/same" "$DATA/last8k" "$DATA/first" >/dev/null

header cmp
for pair in same last8k first; do
    alternate "$RUNS" "$BUILD_DIR/bin/vltool bincompare $DATA/base $DATA/$pair" \
        "cmp $DATA/base $DATA/$pair"
    ratios "$pair"
done
