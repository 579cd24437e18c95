#!/bin/sh
# Builds the suites whose code starts threads with ThreadSanitizer into build-tsan/ and runs them
# there. The first report ends the program that made it with a failure, so a report fails its
# test. Extra arguments go to the configure step.
set -eu
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build-tsan}
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
export TSAN_OPTIONS
cmake -S . -B "$BUILD_DIR" -G Ninja -DVARNALOFT_SANITIZE=thread -DVARNALOFT_BUILD_BENCH=OFF "$@"
cmake --build "$BUILD_DIR" --target vl_binary_tests vl_framework_tests -j2
cd "$BUILD_DIR" && ctest -R '^(binary|framework)\.' --output-on-failure -j2
