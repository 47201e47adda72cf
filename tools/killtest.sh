#!/usr/bin/env bash
# Kills the game with SIGKILL at a random moment of play, ROUNDS times on one data folder,
# the first launch included. After each kill: the store passes SQLite's integrity check,
# holds every write the game had reported as done (a write it had only begun may or may
# not be there), nothing was moved aside as damaged, and settings.json parses.
# With --within, every kill lands in the first MS milliseconds of a launch (the first start,
# the store's creation, the first writes) and no timing run is needed.
# With --damage, each launch finds one row of the store holding a value no int holds, so that
# every start salvages the store and kills land in the salvage too: the other rows must all
# come through, and the store is then moved aside as damaged on purpose.
#   tools/killtest.sh [--no-build] [--within MS] [--damage] [ROUNDS] [SEED]
# CONEDRIVE_GAME names another build of the game to kill (with its content beside it).
set -euo pipefail
cd "$(dirname "$0")/.."
build=1
if [ "${1:-}" = "--no-build" ]; then build=0; shift; fi
within_ms=
if [ "${1:-}" = "--within" ]; then within_ms=$2; shift 2; fi
damage=0
if [ "${1:-}" = "--damage" ]; then damage=1; shift; fi
bad_key=killtest.bad
rounds=${1:-1000}
RANDOM=${2:-1}
if [ $build -eq 1 ]; then
  tools/deps.sh
  [ -f build/test/build.ninja ] || cmake --preset test >/dev/null
  cmake --build --preset test --target conedrive
fi
game=${CONEDRIVE_GAME:-build/test/conedrive}
script=tools/killtest.scn
export ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy
# The leak checker would report what a killed process still held.
export ASAN_OPTIONS=detect_leaks=0

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data=$work/data
: >"$work/expected"

# One full run tells how long play lasts; kills land anywhere in it.
if [ -n "$within_ms" ]; then
  run_ms=$within_ms
else
  start=$(date +%s%N)
  "$game" --headless --script "$script" --data-dir "$work/timing" >/dev/null 2>&1 || true
  run_ms=$((($(date +%s%N) - start) / 1000000))
fi

fail() {
  echo "killtest: round $1: $2" >&2
  echo "killtest: data folder kept in $work/kept" >&2
  cp -r "$data" "$work/kept" 2>/dev/null || true
  trap - EXIT
  exit 1
}

reported=0
during_write=0
for ((round = 1; round <= rounds; round++)); do
  delay_ms=$(((RANDOM * 32768 + RANDOM) % (run_ms + 1)))
  if [ $damage -eq 1 ] && [ -s "$data/prefs.sqlite3" ]; then
    sqlite3 "$data/prefs.sqlite3" \
      "INSERT OR REPLACE INTO prefs VALUES('$bad_key', 9999999999)" 2>/dev/null || true
  fi
  "$game" --headless --script "$script" --data-dir "$data" --report-writes \
    >"$work/out" 2>/dev/null &
  pid=$!
  sleep "$(printf '%d.%03d' $((delay_ms / 1000)) $((delay_ms % 1000)))"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true

  if [ $damage -eq 1 ]; then
    rm -f "$data"/prefs.sqlite3.damaged-*
  elif compgen -G "$data/*.damaged-*" >/dev/null; then
    fail $round "a file was moved aside as damaged: $(ls "$data")"
  fi
  if compgen -G "$data/*.broken-*" >/dev/null; then
    fail $round "a file was moved aside as damaged: $(ls "$data")"
  fi
  if [ -e "$data/settings.json" ] && ! jq empty "$data/settings.json" 2>/dev/null; then
    fail $round "settings.json does not parse: $(head -c 200 "$data/settings.json")"
  fi

  # The store is read from a copy: SQLite's shell would otherwise recover the WAL for the
  # game, and the next round would not start from what the kill left.
  : >"$work/stored"
  # A kill after a salvage was complete leaves it to be put in place at the next start.
  store=prefs.sqlite3
  [ ! -e "$data/prefs.sqlite3.salvage" ] || store=prefs.sqlite3.salvage
  if [ -e "$data/$store" ]; then
    rm -rf "$work/copy" && mkdir "$work/copy"
    for f in "$data/$store" "$data/$store-wal"; do
      [ ! -e "$f" ] || cp "$f" "$work/copy/prefs.sqlite3${f#"$data/$store"}"
    done
    check=$(sqlite3 "$work/copy/prefs.sqlite3" "PRAGMA integrity_check" 2>&1 || true)
    [ "$check" = "ok" ] || fail $round "the store fails its integrity check: $check"
    # A kill while the store is first made may leave it without its table, and so empty.
    tables=$(sqlite3 "$work/copy/prefs.sqlite3" "SELECT count(*) FROM sqlite_master WHERE name = 'prefs'")
    if [ "$tables" = 1 ]; then
      sqlite3 -separator ' ' "$work/copy/prefs.sqlite3" "SELECT key, value FROM prefs" \
        >"$work/stored" 2>&1 || fail $round "the store cannot be read: $(cat "$work/stored")"
    fi
  fi

  result=$(awk -v expected="$work/expected" -v stored="$work/stored" -v bad="$bad_key" '
    BEGIN {
      while ((getline line < expected) > 0) { split(line, f, " "); want[f[1]] = f[2] }
    }
    $1 == "saving" { pending_key = $2; pending_value = $3; next }
    $1 == "saved" && $2 == bad { next }
    $1 == "saved" { want[$2] = $3; pending_key = ""; done++; next }
    END {
      while ((getline line < stored) > 0) { split(line, f, " "); got[f[1]] = f[2] }
      for (k in want) if (!(k in got)) got[k] = "(none)"
      delete got[bad]
      for (k in got) {
        if (k == pending_key && got[k] == pending_value) continue
        w = (k in want) ? want[k] : "(none)"
        if (got[k] != w) { print "lost " k ": reported " w ", stored " got[k]; exit }
      }
      print "ok " done + 0 " " (pending_key != "")
    }' "$work/out")
  case "$result" in
    ok*) ;;
    *) fail $round "$result" ;;
  esac
  read -r _ done pending <<<"$result"
  reported=$((reported + done))
  during_write=$((during_write + pending))
  cp "$work/stored" "$work/expected"
done
echo "killtest: $rounds kills over ${run_ms} ms of play, $reported reported writes all kept," \
  "$during_write kills during a write, store and settings sound"
