#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing Wedgora need (only the missing
# ones), for one or more purposes at once: one apt-get call for all of them.
# Usage: scripts/deps.sh [play|test|web|web-test]...   (play when none is named)
# scripts/test.sh installs for test and web-test once and sets WEDGORA_DEPS=installed, which the
# scripts it calls take as done; each of them, run alone, installs what it needs itself.
set -euo pipefail

packages=()
for purpose in "${@:-play}"; do
  case "$purpose" in
    play) packages+=(g++ cmake ninja-build pkg-config libsdl2-dev libx11-dev libpng-dev dpkg-dev) ;;
    test)
      packages+=(g++ cmake ninja-build pkg-config libsdl2-dev libpng-dev libgtest-dev
                 libbenchmark-dev clang-format xvfb xdotool imagemagick x11-utils x11-xkb-utils
                 libx11-dev valgrind openbox lintian desktop-file-utils appstream man-db dpkg-dev)
      ;;
    web) packages+=(emscripten cmake ninja-build g++ libpng-dev) ;;  # g++ and libpng: the icon tool
    web-test) packages+=(emscripten chromium cmake ninja-build g++ libpng-dev curl) ;;
    *) echo "usage: scripts/deps.sh [play|test|web|web-test]..." >&2; exit 2 ;;
  esac
done

missing=()
for p in $(printf '%s\n' "${packages[@]}" | sort -u); do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo=sudo
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
