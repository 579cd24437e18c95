#!/bin/sh
# Installs the dependencies, builds everything and runs every test suite.
set -eu
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
scripts/build.sh "$@"
cd "$BUILD_DIR"
ctest --output-on-failure -j"$(nproc)"
