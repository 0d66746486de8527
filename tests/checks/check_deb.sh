#!/usr/bin/env bash
# Checks the Debian packaging. "package": scripts/package builds the source package and the
# binaries, lintian finds nothing in them beyond the tag docs/building.md explains, the description is
# the one debian/control gives, the files are the game's, and the program is hardened.
# "install": the package installs, the game starts from its launcher's command and keeps running,
# and the package removes without a trace.
# Usage: check_deb.sh package|install SOURCE_DIR
set -euo pipefail
source "$(dirname "$0")/../../scripts/common.sh"
kind=$1 source=$(cd "$2" && pwd)
fail() { echo "$*"; exit 1; }
version=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)
deb=$source/build-deb/picture-puzzle_${version}_amd64.deb

case $kind in
  package)
    "$source/scripts/package" >/dev/null 2>&1 || fail "scripts/package failed"
    cd "$source/build-deb"
    for file in "picture-puzzle_${version%-*}.orig.tar.gz" "picture-puzzle_$version.debian.tar.xz" \
      "picture-puzzle_$version.dsc" "picture-puzzle_${version}_amd64.changes" "$(basename "$deb")" \
      "picture-puzzle-dbgsym_${version}_amd64.deb"; do
      [ -f "$file" ] || fail "$file was not built: $(ls)"
    done
    # Debian's packaging stays beside the upstream tarball, not in it.
    if tar -tzf "picture-puzzle_${version%-*}.orig.tar.gz" | grep -q '^[^/]*/debian/'; then
      fail "the orig tarball holds debian/"
    fi

    # lintian keeps its caches in the temporary folder and leaves them there.
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    # Every tag, pedantic and informational ones included, but the one docs/building.md names.
    tags=$(TMPDIR=$scratch lintian --pedantic --info "picture-puzzle_${version}_amd64.changes" 2>&1 |
      grep -v 'running with root privileges' |
      grep -v '^I: picture-puzzle: hardening-no-fortify-functions ') || true
    [ -z "$tags" ] || fail "lintian: $tags"

    expected=$(sed -n '/^Description:/,/^$/p' "$source/debian/control" | sed 's/^Description: //')
    described=$(dpkg-deb -f "$deb" Description)
    [ "$described" = "$expected" ] ||
      fail "the description is not debian/control's:"$'\n'"$described"
    grep -q '^ *;' <<<"$described" && fail "a line of the description begins with ';'"

    files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\./, "", $6); print $6 }' | sort)
    expected=$(sort <<'EOF'
/usr/games/picture-puzzle
/usr/share/applications/org.picturepuzzle.PicturePuzzle.desktop
/usr/share/doc/picture-puzzle/changelog.Debian.gz
/usr/share/doc/picture-puzzle/copyright
/usr/share/icons/hicolor/scalable/apps/org.picturepuzzle.PicturePuzzle.svg
/usr/share/man/man6/picture-puzzle.6.gz
/usr/share/metainfo/org.picturepuzzle.PicturePuzzle.metainfo.xml
/usr/share/picture-puzzle/BMP.bmp
EOF
    )
    [ "$files" = "$expected" ] || fail "the package holds:"$'\n'"$files"

    unpacked=$scratch/unpacked
    dpkg-deb -x "$deb" "$unpacked"
    # Debian 12's own start-up files carry no control-flow marks, so no program linked there
    # can show them; docs/building.md says so.
    hardening-check --nocfprotection "$unpacked/usr/games/picture-puzzle" ||
      fail "the program is not hardened"
    ;;
  install)
    launcher=/usr/share/applications/org.picturepuzzle.PicturePuzzle.desktop
    DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -q "$deb" >/dev/null 2>&1 ||
      fail "the package does not install"
    files=$(dpkg-query -L picture-puzzle)
    command=$(sed -n 's/^Exec=//p' "$launcher")
    folder=$(sed -n 's/^Path=//p' "$launcher")
    grep -qx "$command" <<<"$files" || fail "the launcher starts $command, which is not the package's"
    grep -qx "$folder/BMP.bmp" <<<"$files" || fail "the launcher starts the game in $folder, without its picture"
    log=$(mktemp)
    (cd "$folder" && QT_QPA_PLATFORM=offscreen exec $command) 2>"$log" &
    game=$!
    sleep 3
    kill -0 "$game" 2>/dev/null || { cat "$log"; fail "the game did not keep running"; }
    kill "$game"
    wait "$game" || true
    rm -f "$log"

    DEBIAN_FRONTEND=noninteractive as_root apt-get purge -y -q picture-puzzle >/dev/null 2>&1 ||
      fail "the package does not remove"
    dpkg-query -W -f='${Status}' picture-puzzle 2>/dev/null | grep -q 'install ok' &&
      fail "the package is still installed"
    while IFS= read -r file; do
      if [ -f "$file" ]; then fail "$file is left behind"; fi
    done <<<"$files"
    ;;
esac
echo "as expected"
