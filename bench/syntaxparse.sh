#!/bin/sh
# Builds the syntax parse benchmark in Release and runs it: lines per second and per minute of the
# C/C++ parser over 1,000,000 generated lines, and the time to reach parse states in a
# 5,000,000-line buffer (BUFFER_LINES), from nothing and near a known line after edits.
#
#     bench/syntaxparse.sh [RUNS [BUFFER_LINES]]
#
# Builds into $BUILD_DIR (default build-bench); the program writes its file under $TMPDIR and
# removes it. Asserts nothing.
set -eu
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build-bench}

cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVARNALOFT_BUILD_TESTS=OFF >/dev/null
cmake --build "$BUILD_DIR" --target syntaxparse -j2 >/dev/null
exec "$BUILD_DIR/bin/syntaxparse" "$@"
