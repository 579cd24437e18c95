#!/bin/sh
# Times the text pane on a file of 5,000,000 lines (about 200 MB), offscreen, with
# build/bin/panedemo: the buffer load, the first painted frame, the paints after jumping to the
# end and to the middle (first visit and again), typing one character at the end, and the peak
# memory against the file's size. Once for a C++ file (syntax colours) and once for plain text.
# Goals: load + first paint within 1.5x the load; paints under 100 ms on a first visit and 16 ms
# after it; typing under 16 ms; peak memory within 2.5x the file.
#
#     bench/textpane.sh
#
# Builds panedemo in Release into $BUILD_DIR (default build-bench) and writes the files under
# $TMPDIR. Asserts nothing.
set -eu
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build-bench}
DATA=${TMPDIR:-/tmp}/vl-textpane-bench
mkdir -p "$DATA"

cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVARNALOFT_BUILD_TESTS=OFF \
    -DVARNALOFT_BUILD_BENCH=ON >/dev/null
cmake --build "$BUILD_DIR" --target panedemo -j2 >/dev/null

# The C++ file repeats this program's own painting code; the plain one numbers its lines.
[ -f "$DATA/big.cpp" ] || python3 - "$DATA" <<'PY'
import sys
folder = sys.argv[1]
source = open("src/ui/TextPanePaint.cpp", encoding="utf-8").read().splitlines()
lines = 5_000_000
with open(folder + "/big.cpp", "w", encoding="utf-8") as out:
    for i in range(lines):
        out.write(source[i % len(source)] + "\n")
with open(folder + "/big.txt", "w", encoding="utf-8") as out:
    for i in range(lines):
        out.write("%07d the quick brown fox jumps over the lazy dog\n" % i)
PY

for file in big.cpp big.txt; do
    path=$DATA/$file
    cat "$path" >/dev/null
    size=$(stat -c %s "$path")
    echo "== $file, $((size / 1048576)) MB"
    QT_QPA_PLATFORM=offscreen "$BUILD_DIR/bin/panedemo" bench "$path" 2>/dev/null |
        awk -v size="$size" '{ print } /^peak memory/ { printf "peak memory / file          %8.2f x (goal 2.5)\n", $3 * 1048576 / size }'
done
