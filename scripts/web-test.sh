#!/usr/bin/env bash
# The browser journeys: installs what they need, steps the pacer through a simulated display,
# builds the web version, serves it on a free port of 127.0.0.1 with the server scripts/web.sh
# uses, checks what the server sends, plays the journeys in headless Chromium, audits the page
# with Lighthouse and stops the server again.
# Exits non-zero when the build or any journey fails.
# scripts/test.sh sets WEDGORA_DEPS=installed (what is needed is installed) and
# WEDGORA_WEB_BUILT=1 (it has built build-web already, with warnings as errors).
set -euo pipefail
cd "$(dirname "$0")/.."

[ "${WEDGORA_DEPS:-}" = installed ] || scripts/deps.sh web-test

node_major=$(node -p 'process.versions.node.split(".")[0]' 2>/dev/null || echo 0)
if [ "$node_major" -lt 20 ]; then
  echo "The browser journeys need Node.js 20 or later (found: $(node --version 2>/dev/null || echo none))"
  exit 1
fi
# The browser driver and Lighthouse are installed beside the web build, never into the source
# tree: the journeys, the audit and bench/web_measure.mjs load them from build-web/npm.
mkdir -p build-web/npm
cp tests/web/package.json tests/web/package-lock.json build-web/npm/
(cd build-web/npm && npm ci --no-audit --no-fund --loglevel=error)

# The pacer on a simulated display, before any browser.
node tests/web/pacer.mjs

[ "${WEDGORA_WEB_BUILT:-}" = 1 ] || WEDGORA_WERROR=ON scripts/web.sh build

server=""
log=$(mktemp)
stop() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -f "$log"
}
trap stop EXIT
trap 'exit 130' INT TERM

# Port 0: the system picks a free port, and the server says which.
python3 -u scripts/serve.py 0 build-web/site >"$log" 2>&1 &
server=$!
port=""
for _ in $(seq 100); do
  port=$(sed -n 's/^Serving HTTP on 127\.0\.0\.1 port \([0-9]*\).*/\1/p' "$log")
  [ -n "$port" ] && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$port" ]; then
  echo "The web server did not start:"
  cat "$log"
  exit 1
fi

# The server sends the gzip copies, with cache headers, and plain files to a client that
# does not take gzip.
base="http://127.0.0.1:$port"
transferred=0
for file in "" wedgora_web.js wedgora_web.wasm manifest.webmanifest; do
  headers=$(curl -sS -o /dev/null -D - -H 'Accept-Encoding: gzip' "$base/$file" | tr -d '\r')
  size=$(curl -sS -o /dev/null -w '%{size_download}' -H 'Accept-Encoding: gzip' "$base/$file")
  for wanted in 'HTTP/1.0 200' 'Content-Encoding: gzip' 'Cache-Control: no-cache'; do
    if ! grep -qi "^$wanted" <<<"$headers"; then
      echo "FAIL the server: /$file is sent without \"$wanted\""
      echo "$headers"
      exit 1
    fi
  done
  transferred=$((transferred + size))
done
plain=$(curl -sS -o /dev/null -D - "$base/wedgora_web.wasm" | tr -d '\r')
if grep -qi '^Content-Encoding' <<<"$plain" || ! grep -qi '^Content-Type: application/wasm' <<<"$plain"; then
  echo "FAIL the server: the plain wasm is sent as"
  echo "$plain"
  exit 1
fi
echo "ok   the server sends gzip with Cache-Control; page, script, wasm and manifest: $transferred bytes"

SITE="$PWD/build-web/site" timeout --kill-after=10 900 node tests/web/journeys.mjs "$base/"

# Lighthouse on a phone and on a desktop (about a minute for the two): accessibility, best
# practices and SEO at 100; see tests/web/audit.mjs for what is asserted of performance.
timeout --kill-after=10 300 node tests/web/audit.mjs "$base/"

# What the web version costs, for information: each figure beside its budget, said within or
# over, never failing the run (a short pass on a busy machine says little; the figures in the
# README come from the full run, node bench/web_measure.mjs URL). WEDGORA_WEB_BENCH=0 leaves it out.
if [ "${WEDGORA_WEB_BENCH:-1}" != 0 ]; then
  echo "The web benchmark, a short pass for information (not judged by this test):"
  timeout --kill-after=10 600 node bench/web_measure.mjs "$base/" --seconds 5 --runs 1 2>/dev/null \
    || echo "(the web benchmark did not finish)"
fi
