#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing Wedgora need (only the missing
# ones), for one or more purposes at once: one apt-get call for all of them.
# Usage: scripts/deps.sh [play|test|web|web-test]...   (play when none is named)
#        scripts/deps.sh --size PURPOSE...   what they cost a fresh machine, installing nothing:
#        apt-get's plan for a system with no package at all, less the base system's packages
#        (priority required and important), summed from the sizes apt-cache shows.
# scripts/test.sh installs for test and web-test once and sets WEDGORA_DEPS=installed, which the
# scripts it calls take as done; each of them, run alone, installs what it needs itself.
set -euo pipefail

size=false
if [ "${1:-}" = --size ]; then
  size=true
  shift
fi
packages=()
for purpose in "${@:-play}"; do
  case "$purpose" in
    play) packages+=(g++ cmake ninja-build pkg-config libsdl2-dev libx11-dev libpng-dev dpkg-dev) ;;
    test)
      packages+=(g++ cmake ninja-build pkg-config libsdl2-dev libpng-dev libgtest-dev
                 libbenchmark-dev clang-format xvfb xdotool imagemagick x11-utils x11-xkb-utils
                 libx11-dev valgrind openbox lintian desktop-file-utils appstream man-db dpkg-dev
                 pulseaudio pulseaudio-utils)  # pulseaudio: a private sound server for the journeys
      ;;
    web) packages+=(emscripten cmake ninja-build g++ libpng-dev) ;;  # g++ and libpng: the icon tool
    web-test) packages+=(emscripten chromium cmake ninja-build g++ libpng-dev curl) ;;
    *) echo "usage: scripts/deps.sh [play|test|web|web-test]..." >&2; exit 2 ;;
  esac
done

if $size; then
  plan=$(apt-get -o Dir::State::status=/dev/null --simulate --no-install-recommends install \
           "${packages[@]}" | awk '/^Inst /{print $2}' | sort -u)
  # shellcheck disable=SC2086
  apt-cache show --no-all-versions $plan |
    awk '/^Package:/ {priority = ""} /^Priority:/ {priority = $2}
         /^Size:/ {bytes = $2} /^Installed-Size:/ {kib = $2}
         /^$/ && priority != "required" && priority != "important" && kib != "" {
           n++; download += bytes; installed += kib; kib = "" }
         END { printf "%d packages: %.0f MB to download, %.0f MB installed\n",
                      n, download / 1e6, installed * 1024 / 1e6 }'
  exit 0
fi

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
