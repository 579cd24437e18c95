#!/bin/sh
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/ and runs
# every test suite there. The first report of either sanitizer (a leak included) ends the program
# that made it with a failure, so a report fails its test.
set -eu
cd "$(dirname "$0")/.."
ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export ASAN_OPTIONS UBSAN_OPTIONS
BUILD_DIR=${BUILD_DIR:-build-asan} scripts/test.sh -DVARNALOFT_SANITIZE=ON -DVARNALOFT_BUILD_BENCH=OFF "$@"
