#!/usr/bin/env bash
# Tests the web version. `node`: every scenario of tests/scenarios runs under node against
# build/web-node and must pass or fail as it does natively (output that differs while the
# verdict agrees is listed). `browser`: headless Chromium plays build/web (tools/web-test/
# browser.mjs); screenshots in build/web-test/shots/. Both without an argument.
set -euo pipefail
cd "$(dirname "$0")/.."
what=${1:-all}
out=build/web-test
tools/web-build.sh >/dev/null
mkdir -p "$out"
status=0

if [ "$what" = all ] || [ "$what" = node ]; then
  [ -f build/release/build.ninja ] || cmake --preset release >/dev/null
  cmake --build --preset release --target conedrive >/dev/null
  rm -rf "$out/native" "$out/node" && mkdir -p "$out/native" "$out/node"
  export ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy out
  # One line per scenario: name, native exit code, node exit code.
  one() {
    local scn=$1 name n w
    name=$(basename "$scn" .scn)
    n=0; build/release/conedrive --headless --script "$scn" >"$out/native/$name.txt" 2>/dev/null || n=$?
    w=0; node --no-experimental-fetch build/web-node/conedrive.js --headless --script "$scn" \
      >"$out/node/$name.txt" 2>/dev/null || w=$?
    echo "$name $n $w"
  }
  export -f one
  start=$(date +%s)
  ls tests/scenarios/*.scn | xargs -P "$(nproc)" -I{} bash -c 'one {}' | sort >"$out/node.txt"
  total=$(wc -l <"$out/node.txt")
  verdicts=$(awk '($2 == 0) != ($3 == 0)' "$out/node.txt")
  outputs=$(awk '($2 == 0) == ($3 == 0) {print $1}' "$out/node.txt" | while read -r name; do
    cmp -s "$out/native/$name.txt" "$out/node/$name.txt" || echo "$name"
  done)
  echo "web-test: $total scenarios under node in $(($(date +%s) - start)) s"
  if [ -n "$outputs" ]; then
    echo "web-test: same verdict, other output (diff $out/native/NAME.txt $out/node/NAME.txt):"
    echo "$outputs" | sed 's/^/  /'
  fi
  if [ -n "$verdicts" ]; then
    echo "web-test: FAIL: these pass in one build and fail in the other (name, native, node):"
    echo "$verdicts" | sed 's/^/  /'
    status=1
  else
    echo "web-test: every scenario has the same verdict natively and under node"
  fi
fi

if [ "$what" = all ] || [ "$what" = browser ]; then
  # The harness is ours: puppeteer-core from npm at the locked version, driving Debian's chromium.
  command -v chromium >/dev/null || {
    if [ "$(id -u)" -eq 0 ]; then
      DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends chromium >/dev/null
    else
      sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends chromium >/dev/null
    fi
  }
  [ -d tools/web-test/node_modules/puppeteer-core ] ||
    (cd tools/web-test && npm ci --no-audit --no-fund >/dev/null)
  rm -rf "$out/shots"
  node tools/web-test/browser.mjs build/web "$out/shots" || status=1
fi
exit $status
