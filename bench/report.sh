#!/bin/sh
# The text comparison report and the highlighted export on 100,000 lines: two generated C++-like
# files with 1% of their lines changed, and one of them exported. First inside the process
# (build/bin/report: the report's build and write, the export, and how far each raises the peak
# memory against its page), then the whole programs side by side with diff in one run:
# "varnaloft --report" against "diff -y" (diff's own side-by-side form of the same comparison),
# and "vltool export --html" timed alone (no standard tool writes highlighted pages). Goals: the
# report under 2 s with its peak growth under 5x the page, the export under 2 s.
#
#     bench/report.sh [RUNS]
#
# Builds in Release into $BUILD_DIR (default build-bench) and writes under $TMPDIR. Asserts
# nothing.
set -eu
cd "$(dirname "$0")/.."
. bench/timing.sh
RUNS=${1:-5}
BUILD_DIR=${BUILD_DIR:-build-bench}
DATA=${TMPDIR:-/tmp}/vl-report-bench
mkdir -p "$DATA"

cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVARNALOFT_BUILD_TESTS=OFF >/dev/null
cmake --build "$BUILD_DIR" --target report varnaloft vltool -j2 >/dev/null
LEFT=$DATA/left.cpp
RIGHT=$DATA/right.cpp
if [ ! -f "$RIGHT" ]; then
    awk 'BEGIN { for (i = 1; i <= 100000; i++)
        printf "    int value_%d = compute(%d, \"text %d\"); // step %d\n", i, i * 7, i, i }' >"$LEFT"
    awk '{ if (NR % 100 == 50) sub(/compute/, "measure"); print }' "$LEFT" >"$RIGHT"
fi
export VARNALOFT_CONFIG_HOME="$DATA/config" XDG_DATA_HOME="$DATA/data"

"$BUILD_DIR/bin/report" "$LEFT" "$RIGHT" "$LEFT" "$DATA" "$RUNS"

echo
header diff
alternate "$RUNS" "$BUILD_DIR/bin/varnaloft --report $DATA/out.html $LEFT $RIGHT" \
    "diff -y -W 200 $LEFT $RIGHT"
ratios report
rm -f "$DATA/vl.times"
i=0
while [ $i -lt "$RUNS" ]; do
    run vl "$BUILD_DIR/bin/vltool" export --html "$DATA/export.html" "$LEFT"
    i=$((i + 1))
done
echo "vltool export: $(awk '{ print $1 }' "$DATA/vl.times" | median) s," \
    "$(awk '{ print $4 }' "$DATA/vl.times" | median) KB peak," \
    "page $(($(stat -c %s "$DATA/export.html") / 1024)) KB"
