#!/usr/bin/env bash
# Builds the libFuzzer targets in fuzz/ in the sanitizer build the tests use (build/sanitize:
# clang, AddressSanitizer and UndefinedBehaviorSanitizer), makes their seed corpus with the
# program's own writers, and runs every target at once for the given number of seconds (30 by
# default). The inputs of earlier findings, kept in fuzz/seeds/<target>/, join the seeds, so every
# run replays them first. The corpus grows in build/fuzz/corpus from one run to the next; a finding
# stops its target, leaves the input that caused it in build/fuzz/findings/<target>/ and fails the
# command.
# Each target's output is in build/fuzz/logs/<target>.log.
#
#   ./scripts/fuzz.sh              30 seconds each, as the test command runs them
#   ./scripts/fuzz.sh 3600         an hour each
#   ./scripts/fuzz.sh 600 DataFile ten minutes of one target
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# shellcheck source=scripts/sanitizer-options.sh
source "$root/scripts/sanitizer-options.sh"
suppressions="$(quoted_for_sanitizers "$root/tests/support/lsan.supp")"
seconds="${1:-30}"
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(DataFile SourceFile TextImport StartupBitmap LanguageFile FormatCode)
fi

"$root/scripts/setup.sh"
"$root/scripts/configure-sanitize.sh" >/dev/null
programs=(fuzz_make_seeds)
for target in "${targets[@]}"; do
  programs+=("fuzz_$target")
done
cmake --build "$root/build/sanitize" --target "${programs[@]}"
bin="$root/build/sanitize/bin"
build="$root/build/fuzz"

export QT_QPA_PLATFORM=offscreen
# Leaks are looked for after every input; the check at exit is left out, as Qt's font cache of
# the main thread outlives the thread storage that would free it when the fuzzer exits.
# The exit check stays off even where the caller set options of its own.
export ASAN_OPTIONS="${ASAN_OPTIONS:-strict_string_checks=1}:leak_check_at_exit=0"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export LSAN_OPTIONS="suppressions=$suppressions:${LSAN_OPTIONS:-}"

seeds="$build/seeds"
"$bin/fuzz_make_seeds" "$seeds"

pids=()
for target in "${targets[@]}"; do
  mkdir -p "$build/corpus/$target" "$build/findings/$target" "$build/logs"
  kept=()
  if [ -d "$root/fuzz/seeds/$target" ]; then
    kept=("$root/fuzz/seeds/$target")
  fi
  "$bin/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$build/findings/$target/" "$build/corpus/$target" "$seeds/$target" \
    ${kept[@]+"${kept[@]}"} >"$build/logs/$target.log" 2>&1 &
  pids+=($!)
done

failed=0
for index in "${!targets[@]}"; do
  target="${targets[$index]}"
  if wait "${pids[$index]}"; then
    runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/logs/$target.log" | grep -o '[0-9]*$' || true)"
    echo "fuzz_$target: nothing found in ${seconds} s, ${runs:-?} runs"
  else
    failed=1
    echo "fuzz_$target FAILED; its output (build/fuzz/logs/$target.log) ends:" >&2
    tail -n 40 "$build/logs/$target.log" >&2
  fi
done
exit "$failed"
