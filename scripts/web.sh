#!/usr/bin/env bash
# Builds the web version of Wedgora with Debian's emscripten and serves it on 127.0.0.1.
# Usage: scripts/web.sh [PORT]   build, then serve http://127.0.0.1:PORT/ (8000) until Ctrl-C
#        scripts/web.sh build    build only: the page ends up in build-web/site
# The icons are drawn by the game's own icon tool, a native program: taken from the native build
# WEDGORA_NATIVE_BUILD names (scripts/test.sh names build/ci, which has it already), else built
# in build-icons. The server (scripts/serve.py) sends the gzip copies made here, with cache
# headers.
# WEDGORA_WERROR=ON makes warnings errors (the test command sets it).
set -euo pipefail
cd "$(dirname "$0")/.."

[ "${WEDGORA_DEPS:-}" = installed ] || scripts/deps.sh web

# Debian's emcc runs its JavaScript tools with the machine's Node.js, which finds the packaged
# acorn only through NODE_PATH.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DWEDGORA_TESTS=OFF \
  -DWEDGORA_BENCHMARKS=OFF ${WEDGORA_WERROR:+-DWEDGORA_WERROR=$WEDGORA_WERROR} >/dev/null
cmake --build build-web -j 2

# The icons of the page and its manifest, drawn by the game itself.
native=${WEDGORA_NATIVE_BUILD:-build-icons}
if [ ! -f "$native/CMakeCache.txt" ]; then
  cmake -S . -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=Release -DWEDGORA_TESTS=OFF \
    -DWEDGORA_BENCHMARKS=OFF >/dev/null
fi
cmake --build "$native" -j 2 --target wedgora_icon
icons=$(mktemp -d)
trap 'rm -rf "$icons"' EXIT
"$native/tools/wedgora_icon" "$icons"
mkdir -p build-web/site/icons
cp "$icons"/wedgora-{48,192,512}.png "$icons"/wedgora-maskable-512.png build-web/site/icons/
rm -rf "$icons"
trap - EXIT
# The manifest's screenshots: the game's own pictures, as the README shows them.
mkdir -p build-web/site/screenshots
cp docs/title.png docs/play.png build-web/site/screenshots/

# The service worker is named after the build: a digest of every file it keeps (see
# web/service_worker.js for the update rule).
build=$(cd build-web/site && cat index.html wedgora_web.js wedgora_web.wasm manifest.webmanifest \
  icons/wedgora-{48,192,512}.png | sha256sum | cut -c1-16)
sed -i "s/^const BUILD = .*/const BUILD = '$build';/" build-web/site/service_worker.js
grep -q "^const BUILD = '$build';" build-web/site/service_worker.js

# Compressed copies for the server; the PNG files are compressed already.
for f in build-web/site/*.html build-web/site/*.js build-web/site/*.wasm \
         build-web/site/*.webmanifest; do
  gzip -9 -n -k -f "$f"
done

[ "${1:-}" = build ] && exit 0
port="${1:-8000}"
echo "Wedgora is served at http://127.0.0.1:$port/ (Ctrl-C stops the server)"
exec python3 scripts/serve.py "$port" build-web/site
