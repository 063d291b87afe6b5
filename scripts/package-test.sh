#!/usr/bin/env bash
# Packages a built tree as a Debian package and checks it the way Debian does: the control fields
# (the dependencies as dpkg-shlibdeps reads them off the binary), the games layout, a binary
# without a .comment section, lintian, the desktop entry, the AppStream metadata and the manual
# page. The package is made twice, a few seconds apart, and the two must be the same bytes (every
# time in it is SOURCE_DATE_EPOCH: the changelog's date unless it is set). Also checks that a
# plain cmake --install keeps the game in bin/.
#
# Usage: scripts/package-test.sh [BUILD_DIR]   (default build/ci, the Release build that
# scripts/test.sh has already built; configured and built here only if it is missing)
#
# The package is installed system-wide only when asked: with CI=true or WEDGORA_INSTALL_TEST=1 it
# is installed with apt-get, the installed game is started under Xvfb (the start_up journey) and
# the package is removed again. Elsewhere the system is left alone.
set -euo pipefail
cd "$(dirname "$0")/.."
[ "${WEDGORA_DEPS:-}" = installed ] || scripts/deps.sh test
build=${1:-build/ci}

if [ ! -f "$build/CMakeCache.txt" ]; then
  [ "$build" = build/ci ] || { echo "$build is not a configured build tree" >&2; exit 2; }
  cmake --preset ci >/dev/null
fi
cmake --build "$build" --target wedgora wedgora_docs -j 2

work=$(mktemp -d)
cleanup() { rm -rf "$work"; }
trap cleanup EXIT

# Every failed check is one line: the file, the check, what is wrong. All checks run.
failures=()
checks=0
fail() { failures+=("$1: $2: $3"); }
check() { checks=$((checks + 1)); }

# A plain install keeps the game in bin/, on the user's PATH for ~/.local and /usr/local.
stage=$work/stage
cmake --install "$build" --prefix "$stage/usr" >/dev/null
for f in bin/wedgora share/man/man6/wedgora.6.gz share/applications/wedgora.desktop \
         share/metainfo/example.wedgora.Wedgora.metainfo.xml \
         share/icons/hicolor/{48x48,64x64,128x128,256x256}/apps/wedgora.png; do
  check
  [ -f "$stage/usr/$f" ] || fail "cmake --install" "staged layout" "lacks usr/$f"
done
check
[ ! -e "$stage/usr/games" ] || fail "cmake --install" "staged layout" "has usr/games, which is the package's"

(cd "$build" && rm -f wedgora_*.deb && cpack -G DEB >/dev/null)
deb=$(ls "$build"/wedgora_*.deb)
version=$(dpkg-deb --field "$deb" Version)

# Reproducible: made again, the package is the same bytes.
sleep 1  # a second later, so that a time taken from the clock would differ
(cd "$build" && cpack -G DEB -B "$work/again" >/dev/null)
check
cmp -s "$deb" "$work/again/$(basename "$deb")" ||
  fail "$deb" "made twice" "the two packages differ"
echo "package: $(sha256sum "$deb" | cut -d' ' -f1)  $(basename "$deb"), made twice:" \
     "$(sha256sum "$work/again/$(basename "$deb")" | cut -d' ' -f1)"
rm -rf "$work/again"

# Control fields.
info=$(dpkg-deb --info "$deb")
# The dependencies carry the versions dpkg-shlibdeps finds (SDL's is at least 2.26).
for field in "Package: wedgora" "Section: games" "Depends: .*libsdl2-2\.0-0 (>= 2\.2[6-9]" \
             "Depends: .*libc6 (>= " "Maintainer: "; do
  check
  grep -q "^ $field" <<<"$info" || fail "$deb" "control fields" "lacks '$field'"
done

# The games layout: the binary in /usr/games and nowhere else, the manual page, the documents.
contents=$(dpkg-deb --contents "$deb" | awk '{print $6}')
for f in ./usr/games/wedgora ./usr/share/man/man6/wedgora.6.gz \
         ./usr/share/doc/wedgora/copyright ./usr/share/doc/wedgora/changelog.gz \
         ./usr/share/applications/wedgora.desktop \
         ./usr/share/metainfo/example.wedgora.Wedgora.metainfo.xml \
         ./usr/share/icons/hicolor/{48x48,64x64,128x128,256x256}/apps/wedgora.png; do
  check
  grep -qx "$f" <<<"$contents" || fail "$deb" "contents" "lacks $f"
done
check
! grep -q '^\./usr/bin/' <<<"$contents" || fail "$deb" "contents" "has usr/bin/, games go to usr/games"

root=$work/root
dpkg-deb --extract "$deb" "$root"

# The binary carries no compiler notes (lintian: binary-has-unneeded-section).
check
! readelf -S "$root/usr/games/wedgora" | grep -q '\.comment' ||
  fail "$(basename "$deb"):/usr/games/wedgora" "readelf -S" "has a .comment section"
man=$root/usr/share/man/man6/wedgora.6.gz
changelog=$root/usr/share/doc/wedgora/changelog.gz
# A file of the package, named for a failure: the package, then the file's installed path.
in_deb() { echo "$(basename "$deb"):${1#"$root"}"; }

# Compressed reproducibly: byte for byte what gzip -9n makes of the sources.
for pair in "data/wedgora.6:$man" "data/debian/changelog:$changelog"; do
  check
  cmp -s <(gzip -9n <"${pair%%:*}") "${pair#*:}" ||
    fail "$(in_deb "${pair#*:}")" "gzip -9n" "differs from gzip -9n of ${pair%%:*}"
done
check
zcat "$changelog" | head -n 1 | grep -q "^wedgora ($version) " ||
  fail "$(in_deb "$changelog")" "changelog version" "the first entry is not version $version"

# Debian's package checker: no error and no warning, and no overrides to hide one.
check
lintian_log=$work/lintian.txt
if ! lintian --fail-on error,warning --display-info --color never "$deb" >"$lintian_log" 2>&1; then
  fail "$deb" "lintian --fail-on error,warning" "$(grep -E '^[EW]: ' "$lintian_log" | paste -sd ';')"
fi
grep -E '^[A-Z]: ' "$lintian_log" || true

# The desktop entry and the AppStream metadata, as installed.
desktop=$root/usr/share/applications/wedgora.desktop
check
out=$(desktop-file-validate "$desktop" 2>&1) && [ -z "$out" ] ||
  fail "$(in_deb "$desktop")" "desktop-file-validate" "$(paste -sd ';' <<<"$out")"
metainfo=$root/usr/share/metainfo/example.wedgora.Wedgora.metainfo.xml
check
out=$(appstreamcli validate --pedantic --no-net --no-color "$metainfo" 2>&1) &&
  ! grep -qE '^[EW]: ' <<<"$out" ||
  fail "$(in_deb "$metainfo")" "appstreamcli validate --pedantic --no-net" "$(grep -E '^[EW]: ' <<<"$out" | paste -sd ';')"

# The manual page renders at 80 columns without a single warning.
check
page=$(MANWIDTH=80 man --warnings -l "$man" 2>"$work/man.err") || true
[ ! -s "$work/man.err" ] ||
  fail "$(in_deb "$man")" "MANWIDTH=80 man --warnings" "$(paste -sd ';' "$work/man.err")"
# Every key the README's controls table names is explained in the manual page's CONTROLS.
controls=$(awk '/^CONTROLS/ {on = 1; next} /^[A-Z]/ {on = 0} on' <<<"$page")
keys=$(awk '/^### Controls/ {on = 1; next} /^#/ {on = 0} on && /^\| / {split($0, c, "|"); print c[2]}' \
         README.md | grep -oE '\b(F[0-9]+|Esc|Space|Enter|Alt\+Enter|Ctrl\+[A-Z]|Tab|[A-Z])\b' |
       sort -u)
for key in $keys; do
  check
  grep -qE "(^|[^[:alnum:]+])${key//+/\\+}([^[:alnum:]+]|$)" <<<"$controls" ||
    fail "$(in_deb "$man")" "README controls" "the CONTROLS section does not name $key"
done

# Installed for real only when asked: apt-get, the start_up journey, apt-get remove.
if [ "${CI:-}" = true ] || [ "${WEDGORA_INSTALL_TEST:-}" = 1 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "./$deb" >/dev/null
  remove() { DEBIAN_FRONTEND=noninteractive $sudo apt-get remove -y -qq wedgora >/dev/null; }
  trap 'remove; cleanup' EXIT
  check
  [ "$(man -w wedgora 2>/dev/null)" = /usr/share/man/man6/wedgora.6.gz ] ||
    fail /usr/share/man/man6/wedgora.6.gz "man -w wedgora" "the installed manual page is not found"
  check
  python3 tests/e2e/journeys.py /usr/games/wedgora --only start_up ||
    fail /usr/games/wedgora "start_up journey" "the installed game did not start"
else
  echo "package: not installed (set WEDGORA_INSTALL_TEST=1 to install it and start it)"
fi

for f in "${failures[@]}"; do echo "FAILED $f"; done
echo "package: $((checks - ${#failures[@]})) passed, ${#failures[@]} failed"
[ ${#failures[@]} -eq 0 ]
