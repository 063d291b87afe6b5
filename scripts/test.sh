#!/usr/bin/env bash
# Installs what is missing, then builds and runs the whole test suite: the release build with
# warnings as errors (headless tests, the real window under Xvfb, the benchmark smoke run), the
# headless tests again under AddressSanitizer and UndefinedBehaviorSanitizer, the Debian package
# made from that same release build, and the web build in a real browser. Each configuration is
# built once.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
jobs=$(nproc)

cmake --preset ci >/dev/null
cmake --build --preset ci -j "$jobs"
ctest --preset ci -j "$jobs"

cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j "$jobs"
ctest --preset sanitize -j "$jobs" -LE 'e2e|bench'

# The Debian package of build/ci, checked with Debian's tools; installed with apt-get and started
# under Xvfb only with CI=true or WEDGORA_INSTALL_TEST=1.
scripts/package-test.sh build/ci

# The web build, played in headless Chromium.
scripts/web-test.sh
