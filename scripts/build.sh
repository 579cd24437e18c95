#!/bin/sh
# Installs the dependencies, then configures and builds everything into build/ (programs in
# build/bin). Extra arguments go to the configure step, e.g. -DVARNALOFT_SANITIZE=ON.
set -eu
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
scripts/install-deps.sh
cmake -S . -B "$BUILD_DIR" -G Ninja "$@"
cmake --build "$BUILD_DIR"
