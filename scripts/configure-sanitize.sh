#!/usr/bin/env bash
# Configures build/sanitize, which the test command and the fuzz command share: clang with
# AddressSanitizer and UndefinedBehaviorSanitizer, warnings as errors, the test programs and the
# fuzz targets. Further arguments go to cmake.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/sanitize"
# A build made earlier with another compiler starts afresh: cmake cannot switch compilers in place.
cache="$build/CMakeCache.txt"
if [ -f "$cache" ] && ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++' "$cache"; then
  rm -rf "$cache" "$build/CMakeFiles"
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=Debug -DZTR5K_SANITIZE=ON -DZTR5K_FUZZ=ON -DZTR5K_BUILD_TESTS=ON \
  -DZTR5K_WERROR=ON "$@"
