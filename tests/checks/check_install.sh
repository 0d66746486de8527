#!/usr/bin/env bash
# Installs the build into a scratch root and checks what lands there: the program, its picture,
# and a launcher, icon and metainfo that validate and point at each other.
# Usage: check_install.sh BUILD_DIR SOURCE_DIR PREFIX APP_ID
set -euo pipefail
build=$1 source=$2 prefix=$3 id=$4
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR=$root cmake --install "$build" >/dev/null
here=$root$prefix

expected=(
  bin/picture-puzzle
  share/picture-puzzle/BMP.bmp
  share/applications/$id.desktop
  share/icons/hicolor/scalable/apps/$id.svg
  share/metainfo/$id.metainfo.xml
  share/man/man6/picture-puzzle.6.gz
  share/doc/picture-puzzle/LICENSE
)
actual=$(cd "$here" && find . -type f | sed 's|^\./||' | sort)
if [ "$actual" != "$(printf '%s\n' "${expected[@]}" | sort)" ]; then
  echo "installed files differ from the expected ones:"; echo "$actual"; exit 1
fi
[ -x "$here/bin/picture-puzzle" ] || { echo "the program is not executable"; exit 1; }
cmp "$here/share/picture-puzzle/BMP.bmp" "$source/data/BMP.bmp"

launcher=$here/share/applications/$id.desktop
desktop-file-validate "$launcher"
grep -qx "Path=$prefix/share/picture-puzzle" "$launcher" || { echo "Path= is not the picture's folder"; exit 1; }
grep -qx "Exec=$prefix/bin/picture-puzzle" "$launcher" || { echo "Exec= is not the program"; exit 1; }
grep -qx "Icon=$id" "$launcher" || { echo "Icon= is not the installed icon"; exit 1; }
# Pedantic, but for the upper case in the reverse-DNS id, which the desktop file's name needs.
appstreamcli validate --no-net --pedantic "$here/share/metainfo/$id.metainfo.xml" |
  grep -E '^[EWIP]:' | grep -v 'cid-contains-uppercase-letter' && {
  echo "the metainfo does not validate"; exit 1; }
man -l "$here/share/man/man6/picture-puzzle.6.gz" >/dev/null 2>"$root/man.log" && [ ! -s "$root/man.log" ] ||
  { echo "the manual page does not format"; cat "$root/man.log"; exit 1; }
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$here/share/metainfo/$id.metainfo.xml"
echo "installed as expected"
