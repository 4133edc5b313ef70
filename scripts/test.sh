#!/usr/bin/env bash
# Builds and runs the whole test suite: the release tests (unit, model and VST3 host tests, the
# editor in a host under a virtual display), then the same tests under Address- and
# UndefinedBehaviourSanitizer, and the concurrency tests under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
jobs="$(nproc)"

run_suite() {
    local dir=$1; shift
    cmake -S . -B "$dir" -G Ninja -DGRITWELL_BUILD_BENCH=OFF "$@"
    cmake --build "$dir" -j"$jobs"
    (cd "$dir" && xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" ctest --output-on-failure -j"$jobs")
}

echo "== Release build and tests"
run_suite build-test -DCMAKE_BUILD_TYPE=Release

echo "== AddressSanitizer + UndefinedBehaviorSanitizer"
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
# Undefined behaviour is reported in the test log; memory errors stop the run.
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=0
run_suite build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRITWELL_SANITIZE=address

echo "== ThreadSanitizer (concurrency tests)"
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
cmake -S . -B build-tsan -G Ninja -DGRITWELL_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRITWELL_SANITIZE=thread
cmake --build build-tsan -j"$jobs" --target GritwellTests
build-tsan/tests/GritwellTests --gtest_filter='Concurrency*:RealtimeSafety*'

echo "All tests passed."
