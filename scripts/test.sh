#!/usr/bin/env bash
# Builds and runs the whole test suite:
#  1. a release build: unit, model, VST3 host and command-line tests, the editor in a host under
#     a virtual display, and the check that the plug-ins carry no test-only code; then its Debian
#     package, installed with dpkg, loaded from /usr/lib in the test hosts and removed again;
#  2. the same tests in a debug build, where the framework's assertions and leak detector are
#     live, under Address-, Leak- and UndefinedBehaviorSanitizer;
#  3. the concurrency and real-time tests under ThreadSanitizer.
# Any sanitizer report, failed framework assertion or leaked object fails the run; the few
# reports that the framework's own code makes are listed, with reasons, in tests/sanitizers/.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
jobs="$(nproc)"

under_display() {
    xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$@"
}

run_suite() {
    local dir=$1; shift
    cmake -S . -B "$dir" -G Ninja -DGRITWELL_BUILD_BENCH=OFF "$@"
    cmake --build "$dir" -j"$jobs"
    (cd "$dir" && under_display ctest --output-on-failure --no-tests=error -j"$jobs")
}

echo "== Release build and tests"
run_suite build-test -DCMAKE_BUILD_TYPE=Release

echo "== Debian package from the Release build: made, checked, installed, used and removed"
under_display tests/tools/debian-package.sh build-test

echo "== Debug build under AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer"
(
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DGRITWELL_SANITIZE=address
)

echo "== ThreadSanitizer (concurrency and real-time tests)"
(
    export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
    cmake -S . -B build-tsan -G Ninja -DGRITWELL_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRITWELL_SANITIZE=thread
    cmake --build build-tsan -j"$jobs" --target GritwellTests
    under_display build-tsan/tests/GritwellTests --gtest_filter='Concurrency*:RealtimeSafety*'
)

echo "All tests passed."
