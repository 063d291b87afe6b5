#!/usr/bin/env bash
# Installs what is missing, then builds and runs the whole test suite: the release build with
# warnings as errors (headless tests, the real window under Xvfb, the benchmark smoke run), the
# headless tests again under AddressSanitizer and UndefinedBehaviorSanitizer with one journey of
# the real game and a sound server, the Debian package made from that same release build, and
# the web build in a real browser.
#
# Each configuration is built once: ci (everything), sanitize (only what its tests run: the
# wedgora_headless_tests target and the game) and web (its icon tool taken from build/ci). The
# packages for all of it are installed by one scripts/deps.sh call. Each stage ends with one line
# "stage NAME: ok|FAILED, SECONDS s" (the builds add ninja's step counts); the lines are repeated
# at the end. The first failed stage ends the run.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

summary=()
started=$SECONDS
finish() {
  echo
  printf '%s\n' "${summary[@]}"
  echo "stage all: $1, $((SECONDS - started)) s"
}

# stage NAME COMMAND...: runs the command, its output also kept in a log, and prints its line.
stage() {
  local name=$1 start=$SECONDS status=0 steps=""
  shift
  echo "== $name"
  "$@" 2>&1 | tee "$logs/stage.log" || status=$?
  # Ninja's progress lines, "[N/M] Building CXX object ...": the compile steps and all steps run
  # (CMake's own check of its globs left out).
  local compiled all
  compiled=$(grep -cE '^\[[0-9]+/[0-9]+\] Building (CXX|C) object' "$logs/stage.log" || true)
  all=$(grep -E '^\[[0-9]+/[0-9]+\] ' "$logs/stage.log" |
        grep -cvE 'Re-checking globbed directories|Re-running CMake' || true)
  [ "$all" -gt 0 ] && steps=" ($compiled compile steps of $all build steps)"
  local line
  line="stage $name: $([ $status -eq 0 ] && echo ok || echo FAILED), $((SECONDS - start)) s$steps"
  summary+=("$line")
  echo "$line"
  if [ $status -ne 0 ]; then
    finish FAILED
    exit $status
  fi
}

configure_and_build() {  # CONFIGURE_PRESET BUILD_PRESET
  cmake --preset "$1" >/dev/null && cmake --build --preset "$2" -j "$jobs"
}

stage "install what is missing" scripts/deps.sh test web-test
export WEDGORA_DEPS=installed

stage "build ci" configure_and_build ci ci
stage "test ci" ctest --preset ci -j "$jobs"

# Under the sanitizers the tests without a window or a benchmark run, and one journey of the
# real game playing into a private PulseAudio server; only what they run is built.
stage "build sanitize" configure_and_build sanitize sanitize-headless
stage "test sanitize" ctest --preset sanitize-headless -j "$jobs"
stage "journey sanitize" ctest --preset sanitize-journey

# The Debian package of build/ci, checked with Debian's tools; installed with apt-get and started
# under Xvfb only with CI=true or WEDGORA_INSTALL_TEST=1.
stage "package" scripts/package-test.sh build/ci

# The web build, its icons drawn by the icon tool of build/ci; then played in headless Chromium.
stage "build web" env WEDGORA_WERROR=ON WEDGORA_NATIVE_BUILD=build/ci scripts/web.sh build
stage "test web" env WEDGORA_WEB_BUILT=1 scripts/web-test.sh

finish ok
