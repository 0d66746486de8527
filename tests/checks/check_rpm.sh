#!/usr/bin/env bash
# Checks the RPM packaging. "spec": the RPM spec's version is the project's and its changelog tells
# what debian/changelog tells, entry by entry. "package": scripts/package rpm builds a source
# and a binary RPM that rpmlint finds no error in, and the binary holds the game's files.
# Usage: check_rpm.sh spec SOURCE_DIR PROJECT_VERSION | check_rpm.sh package SOURCE_DIR
set -euo pipefail
kind=$1 source=$2
spec=$source/packaging/picture-puzzle.spec
fail() { echo "$*"; exit 1; }

case $kind in
  spec)
    version=$(sed -n 's/^Version: *//p' "$spec")
    [ "$version" = "$3" ] || fail "the RPM spec says version $version, the project $3"
    # Each entry as "upstream version: text", its lines joined, from both changelogs.
    debian=$(awk '/^[a-z-]+ \(/ { if (e) print e; gsub(/[()]/, "", $2); sub(/-[0-9]+$/, "", $2)
                                  e = $2 ":"; next }
                  /^  [*] / { sub(/^  [*] /, ""); e = e " " $0; next }
                  /^    / { sub(/^ +/, ""); e = e " " $0 }
                  END { print e }' "$source/debian/changelog")
    rpm=$(sed -n '/^%changelog/,$p' "$spec" |
          awk '/^[*] / { if (e) print e; v = $NF; sub(/-[0-9]+$/, "", v); e = v ":"; next }
               /^- / { sub(/^- /, ""); e = e " " $0; next }
               /^  / { sub(/^ +/, ""); e = e " " $0 }
               END { print e }')
    [ "$debian" = "$rpm" ] || fail "the changelogs differ:"$'\n'"$debian"$'\n'"--"$'\n'"$rpm"
    ;;
  package)
    "$source/scripts/package" rpm >/dev/null
    cd "$source/build-rpm"
    version=$(sed -n 's/^Version: *//p' "$spec")
    binary=picture-puzzle-$version-1.x86_64.rpm
    [ -f "picture-puzzle-$version-1.src.rpm" ] && [ -f "$binary" ] || fail "packages: $(ls)"
    lint=$(rpmlint "$spec" ./*.rpm 2>&1) || true
    grep -q ' 0 errors' <<<"$lint" || fail "rpmlint: $lint"
    files=$(rpm -qlp "$binary" 2>/dev/null)
    for file in /usr/bin/picture-puzzle /usr/share/picture-puzzle/BMP.bmp \
      /usr/share/applications/org.picturepuzzle.PicturePuzzle.desktop \
      /usr/share/icons/hicolor/scalable/apps/org.picturepuzzle.PicturePuzzle.svg \
      /usr/share/metainfo/org.picturepuzzle.PicturePuzzle.metainfo.xml \
      /usr/share/man/man6/picture-puzzle.6.gz "/usr/share/licenses/picture-puzzle-$version/LICENSE"; do
      grep -qx "$file" <<<"$files" || fail "$file is not in the package: $files"
    done
    ;;
esac
echo "as expected"
