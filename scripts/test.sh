#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs every test; then builds the program, the tests and the benchmarks in Release, so that
# the optimiser's warnings cannot creep in unseen. Warnings are errors in both builds.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
build="$root/build/sanitize"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZTR5K_SANITIZE=ON -DZTR5K_BUILD_TESTS=ON \
  -DZTR5K_WERROR=ON
cmake --build "$build"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="${ASAN_OPTIONS:-strict_string_checks=1:detect_stack_use_after_return=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export LSAN_OPTIONS="suppressions=$root/tests/support/lsan.supp:${LSAN_OPTIONS:-}"
(cd "$build" && ctest --output-on-failure -j "$(nproc)")

release="$root/build/check-release"
cmake -S "$root" -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZTR5K_BUILD_TESTS=ON \
  -DZTR5K_WERROR=ON
cmake --build "$release"

# The fuzz targets, 30 seconds each, in a clang build of their own, so a reader that regressed
# shows here too.
# They take the sanitizer options of their own script, not those the tests ran with.
env -u ASAN_OPTIONS -u UBSAN_OPTIONS -u LSAN_OPTIONS "$root/scripts/fuzz.sh" 30
