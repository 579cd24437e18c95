#!/bin/sh
# Builds the libFuzzer harnesses (fuzz/) with clang into build-fuzz/ and runs each for SECONDS
# (default 60) over a scratch copy of its seed corpus, two at a time at most. Prints per harness
# the executions, the coverage (cov, ft) and whether it found a fault; exits 1 when any did.
#
#     scripts/fuzz.sh                 # every harness, 60 s each
#     scripts/fuzz.sh 600 textdiff    # one harness for ten minutes
#
# Inputs found worth keeping stay in build-fuzz/work/<name>; faults are written to
# build-fuzz/artifacts/<name>/ and logs to build-fuzz/logs/<name>.log. An input that runs longer
# than FUZZ_TIMEOUT seconds (default 10) counts as a hang; on a machine busy with other work a
# slow moment can pass for one, so raise it there.
set -eu
cd "$(dirname "$0")/.."
ROOT=$(pwd)
BUILD_DIR=${BUILD_DIR:-build-fuzz}
SECONDS_EACH=${1:-60}
[ $# -gt 0 ] && shift
NAMES=${*:-cmdline cmpfile settings textload textdiff syntax filters}
JOBS=${FUZZ_JOBS:-2}
TIMEOUT=${FUZZ_TIMEOUT:-10}

scripts/install-deps.sh clang libclang-rt-14-dev
launcher=""
command -v ccache >/dev/null && launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
# shellcheck disable=SC2086
CC=clang CXX=clang++ cmake -S . -B "$BUILD_DIR" -G Ninja -DVARNALOFT_FUZZ=ON \
    -DVARNALOFT_BUILD_TESTS=OFF -DVARNALOFT_BUILD_BENCH=OFF $launcher >/dev/null
targets=""
for name in $NAMES; do targets="$targets fuzz_$name"; done
# shellcheck disable=SC2086
cmake --build "$BUILD_DIR" --target $targets

# The harnesses write only below TMPDIR; a scratch folder there (in memory when it can be) is
# removed afterwards, whatever a crashed harness left in it.
SCRATCH=$(mktemp -d "${FUZZ_TMPDIR:-/dev/shm}/vl-fuzz-run.XXXXXX" 2>/dev/null ||
          mktemp -d "$ROOT/$BUILD_DIR/vl-fuzz-run.XXXXXX")
trap 'rm -rf "$SCRATCH"' EXIT INT TERM

run_one() {
    name=$1
    work="$ROOT/$BUILD_DIR/work/$name"
    artifacts="$ROOT/$BUILD_DIR/artifacts/$name"
    mkdir -p "$work" "$artifacts" "$ROOT/$BUILD_DIR/logs" "$SCRATCH/$name"
    cp -R "fuzz/corpus/$name/." "$work/"
    # Paths are absolute: the command-line harness runs in a folder of its own.
    TMPDIR="$SCRATCH/$name" "$ROOT/$BUILD_DIR/bin/fuzz_$name" \
        -max_total_time="$SECONDS_EACH" -rss_limit_mb=2048 -timeout="$TIMEOUT" -print_final_stats=1 \
        -artifact_prefix="$artifacts/" "$work" >"$ROOT/$BUILD_DIR/logs/$name.log" 2>&1
}

report() {
    name=$1
    status=$2
    log="$ROOT/$BUILD_DIR/logs/$name.log"
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    cov=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -n 1)
    if [ "$status" -eq 0 ]; then
        verdict="no fault"
    else
        verdict="FAULT (see $log and $BUILD_DIR/artifacts/$name/)"
    fi
    printf '%-10s %10s runs  %-24s %s\n' "$name" "${runs:-?}" "${cov:-no coverage}" "$verdict"
}

failed=0
# shellcheck disable=SC2086
set -- $NAMES
while [ $# -gt 0 ]; do
    jobs=""
    while [ $# -gt 0 ] && [ "$(echo $jobs | wc -w)" -lt "$JOBS" ]; do
        run_one "$1" &
        jobs="$jobs $1:$!"
        shift
    done
    for job in $jobs; do
        status=0
        wait "${job#*:}" || status=$?
        report "${job%%:*}" "$status"
        [ "$status" -eq 0 ] || failed=1
    done
done
exit "$failed"
