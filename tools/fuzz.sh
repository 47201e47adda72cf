#!/usr/bin/env bash
# Runs every libFuzzer target for SECONDS each (default 600) from its seeds in
# tests/fuzz/corpus, in the fuzzing build (build/fuzz). New inputs go to a scratch corpus;
# a crash leaves its input in build/fuzz/crashes and ends the run with an error.
#   tools/fuzz.sh [--no-build] [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
build=1
if [ "${1:-}" = "--no-build" ]; then build=0; shift; fi
seconds=${1:-600}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(settings ad_config level scenario store)
if [ $build -eq 1 ]; then
  tools/deps.sh
  [ -f build/fuzz/build.ninja ] || cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz
fi
mkdir -p build/fuzz/crashes
failed=0
for t in "${targets[@]}"; do
  scratch=$(mktemp -d)
  log=build/fuzz/$t-$$.log
  # The leak checker would blame SQLite's and SDL's process-wide caches on the input.
  if ASAN_OPTIONS=detect_leaks=0 build/fuzz/tests/fuzz/fuzz_$t "$scratch" "tests/fuzz/corpus/$t" \
      -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
      -artifact_prefix=build/fuzz/crashes/"$t"- -print_final_stats=1 \
      >"$log" 2>&1; then
    echo "fuzz $t: $(grep -ao 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$') runs in ${seconds}s, no crash"
    rm -f "$log"
  else
    echo "fuzz $t: FAILED, see $log" >&2
    tail -30 "$log" >&2
    failed=$((failed + 1))
  fi
  rm -rf "$scratch"
done
[ $failed -eq 0 ]
