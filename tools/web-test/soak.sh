#!/usr/bin/env bash
# The 80-level autopilot soak (--soak-levels, one launch) natively and under node, alternated
# ROUNDS times (default 2) so a slow moment of the shared host falls on both. Prints each
# run's wall time and the ratio of the medians. Not part of ./test.
# Usage: tools/web-test/soak.sh [ROUNDS]   (after tools/web-build.sh and the release build)
set -euo pipefail
cd "$(dirname "$0")/../.."
rounds=${1:-2}
export ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy
native=() node=()
run() {
  local start end
  start=$(date +%s.%N)
  "$@" --soak-levels >/tmp/conedrive-soak.$$ 2>&1 || { tail -n 3 /tmp/conedrive-soak.$$; exit 1; }
  end=$(date +%s.%N)
  tail -n 2 /tmp/conedrive-soak.$$ | tr '\n' ' ' >&2
  echo "$end - $start" | bc
}
for ((i = 0; i < rounds; ++i)); do
  n=$(run build/release/conedrive); echo "native: $n s" >&2; native+=("$n")
  w=$(run node --no-experimental-fetch build/web-node/conedrive.js); echo "node: $w s" >&2; node+=("$w")
done
rm -f /tmp/conedrive-soak.$$
median() { printf '%s\n' "$@" | sort -g | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }
mn=$(median "${native[@]}") mw=$(median "${node[@]}")
echo "soak: native $mn s, node $mw s, node/native $(echo "scale=2; $mw / $mn" | bc)x"
