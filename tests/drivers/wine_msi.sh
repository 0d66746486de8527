#!/usr/bin/env bash
# A Windows Installer package under Wine, as an administrator deploys it silently: msiexec puts
# the game's folder into the Program Files of its processor, a Start-menu shortcut and an entry
# among the installed programs with the package's version; removed as silently, it leaves
# nothing of them.
# Usage: wine_msi.sh PACKAGE.msi x64|x86 VERSION (in a 64-bit Wine prefix)
set -euo pipefail
source "$(dirname "$0")/driving.sh"
package=$1 arch=$2 version=$3
drive=$WINEPREFIX/drive_c
folder="$drive/Program Files/Picture puzzle" view=/reg:64
[ "$arch" = x64 ] || { folder="$drive/Program Files (x86)/Picture puzzle"; view=/reg:32; }
user=$(id -un)
# For all users, as on Windows; Wine's msiexec puts a package's shortcut in the installing
# user's Start menu instead.
shortcuts=("$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Picture puzzle.lnk"
  "$drive/users/$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Picture puzzle.lnk")
uninstall='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
fail() { echo "$*" >&2; exit 1; }
# The package's entry among the installed programs, by its name.
entry() { wine reg query "$uninstall" /s "$view" 2>/dev/null | grep -A20 'DisplayName.*Picture puzzle'; }
shortcut() { for link in "${shortcuts[@]}"; do [ ! -f "$link" ] || return 0; done; return 1; }

wine msiexec /i "$(winepath -w "$package")" /qn || fail "msiexec /i failed: $?"
for file in picture-puzzle.exe BMP.bmp LICENSE.txt; do
  [ -f "$folder/$file" ] || fail "not installed: $folder/$file"
done
shortcut || fail "no Start-menu shortcut"
entry | grep -q "DisplayVersion.*$version" || fail "not among the installed programs at $version"

wine msiexec /x "$(winepath -w "$package")" /qn || fail "msiexec /x failed: $?"
eventually [ ! -e "$folder" ] || fail "left behind: $(ls "$folder")"
! shortcut || fail "the shortcut is left behind"
! entry >/dev/null || fail "still among the installed programs"
echo "$arch package installed and removed silently"
