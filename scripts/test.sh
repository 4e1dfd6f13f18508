#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and UndefinedBehaviorSanitizer
# (clang), and runs every test; then builds the program, the tests and the benchmarks in Release
# (g++), so that the optimiser's and the other compiler's warnings cannot creep in unseen; then
# runs every fuzz target for 30 seconds. Warnings are errors in both builds. At the end,
# passed or failed, it says how long each stage took.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# shellcheck source=scripts/sanitizer-options.sh
source "$root/scripts/sanitizer-options.sh"
# Asked first: a folder the sanitizers cannot be given fails before anything is built.
suppressions="$(quoted_for_sanitizers "$root/tests/support/lsan.supp")"

stage_names=()
stage_seconds=()
# Runs the rest of its arguments as the stage named by the first, and keeps its time.
stage() {
  local name="$1" start="$SECONDS"
  shift
  stage_names+=("$name")
  stage_seconds+=("")
  "$@"
  stage_seconds[-1]=$((SECONDS - start))
}
print_stages() {
  local index seconds
  echo "Stages of ./scripts/test.sh:"
  for index in "${!stage_names[@]}"; do
    seconds="${stage_seconds[$index]}"
    if [ -n "$seconds" ]; then
      printf '  %-26s %3d min %02d s\n' "${stage_names[$index]}" $((seconds / 60)) $((seconds % 60))
    else
      printf '  %-26s stopped here\n' "${stage_names[$index]}"
    fi
  done
  printf '  %-26s %3d min %02d s\n' "total" $((SECONDS / 60)) $((SECONDS % 60))
}
trap print_stages EXIT

stage "packages" "$root/scripts/setup.sh"

build="$root/build/sanitize"
# One build for the tests and the fuzz targets.
sanitizer_build() {
  "$root/scripts/configure-sanitize.sh"
  cmake --build "$build"
}
stage "sanitizer build" sanitizer_build

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="${ASAN_OPTIONS:-strict_string_checks=1:detect_stack_use_after_return=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export LSAN_OPTIONS="suppressions=$suppressions:${LSAN_OPTIONS:-}"
run_tests() { (cd "$build" && ctest --output-on-failure -j "$(nproc)"); }
stage "tests" run_tests

release="$root/build/check-release"
release_build() {
  cmake -S "$root" -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZTR5K_BUILD_TESTS=ON \
    -DZTR5K_WERROR=ON
  cmake --build "$release"
}
stage "Release build" release_build

# The fuzz targets, built with the tests, run 30 seconds each, so a reader that regressed shows
# here too. They take the sanitizer options of their own script, not those the tests ran with.
stage "fuzz runs" env -u ASAN_OPTIONS -u UBSAN_OPTIONS -u LSAN_OPTIONS \
  "$root/scripts/fuzz.sh" 30
