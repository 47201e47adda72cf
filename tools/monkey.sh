#!/usr/bin/env bash
# Random play in the test build: N actions (default 100000) from seed SEED (default 1).
#   tools/monkey.sh [N] [SEED]
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
[ -f build/test/build.ninja ] || cmake --preset test >/dev/null
cmake --build --preset test
export ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy MONKEY_ACTIONS="${1:-100000}" MONKEY_SEED="${2:-1}"
exec build/test/tests/conedrive_tests --gtest_filter='Monkey.*'
