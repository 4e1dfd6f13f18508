#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it. Arguments go to the program.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZTR5K_BUILD_TESTS=OFF
cmake --build "$root/build/release" --target ztr5k ztr5k_guide
exec "$root/build/release/bin/ztr5k" "$@"
