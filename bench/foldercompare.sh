#!/bin/sh
# Times the folder comparer on two generated trees, whole tree scanned, against the standard
# peers doing the same work in the same run with a warm page cache:
#   time and size   against rsync -rn --itemize-changes (both look at names, sizes and times)
#   CRC-32          against cksum of every file of both trees
#   binary content  against diff -rq
# and prints, for each, the median over RUNS runs (alternating) of wall time, processor time and
# peak memory with the ratios, the peak memory per file of the time and size comparison (over a
# run on two empty folders), and zlib's crc32 over 1 GiB in memory, the floor of the CRC method.
#
#     bench/foldercompare.sh [FILES [FOLDERS [RUNS]]]     default 100000 files in 5000 folders, 3 runs
#
# Builds the bench program in Release into $BUILD_DIR (default build-bench) and writes the trees
# under $TMPDIR. Asserts nothing.
set -eu
cd "$(dirname "$0")/.."
FILES=${1:-100000}
FOLDERS=${2:-5000}
RUNS=${3:-3}
BUILD_DIR=${BUILD_DIR:-build-bench}
DATA=${TMPDIR:-/tmp}/vl-folder-bench-$FILES

cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVARNALOFT_BUILD_TESTS=OFF \
    -DVARNALOFT_BUILD_BENCH=ON >/dev/null
cmake --build "$BUILD_DIR" --target foldercompare -j2 >/dev/null
[ -d "$DATA/right" ] || python3 bench/foldercompare_gen.py "$DATA" "$FILES" "$FOLDERS"
VL=$BUILD_DIR/bin/foldercompare
L=$DATA/left
R=$DATA/right

. bench/timing.sh

# Warm the page cache with both trees.
find "$L" "$R" -type f -exec cat {} + >/dev/null

header peer
alternate "$RUNS" "$VL $L $R lmtime|size" "rsync -rn --itemize-changes $L/ $R/"
ratios time+size
timeSizeKB=$(awk '{ print $4 }' "$DATA/vl.times" | median)
alternate "$RUNS" "$VL $L $R crc" "find $L $R -type f -exec cksum {} +"
ratios crc
alternate "$RUNS" "$VL $L $R binary" "diff -rq $L $R"
ratios binary

mkdir -p "$DATA/empty-left" "$DATA/empty-right"
rm -f "$DATA/empty.times"
run empty "$VL" "$DATA/empty-left" "$DATA/empty-right"
emptyKB=$(awk '{ print $4 }' "$DATA/empty.times" | median)
rows=$("$VL" "$L" "$R" | awk '{ print $1 }')
disk=$(find "$L" "$R" -type f | wc -l)
awk -v t="$timeSizeKB" -v e="$emptyKB" -v rows="$rows" -v disk="$disk" 'BEGIN {
    printf "time+size memory: %d KB peak, %d KB empty: %.0f bytes per file row, %.0f per file on disk\n",
        t, e, (t - e) * 1024 / rows, (t - e) * 1024 / disk }'
"$VL" --crc-floor 1024
