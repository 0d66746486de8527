#!/usr/bin/env bash
# The Windows installer under Wine, as an administrator runs it silently: it installs the game's
# folder into Program Files with a Start-menu shortcut and an entry among the installed
# programs, and its uninstaller, silent too, takes all of it away again.
# Usage: wine_installer.sh SETUP.EXE (in a Wine prefix)
set -euo pipefail
source "$(dirname "$0")/driving.sh"
setup=$1
drive=$WINEPREFIX/drive_c
folder="$drive/Program Files/Picture puzzle"
shortcut="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Picture puzzle.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\picture-puzzle'
fail() { echo "$*" >&2; exit 1; }
# The installer writes its entry into the 64-bit view of the registry. Where Wine's 32-bit half
# is installed, `wine reg` is the 32-bit program and reads the other view unless told.
installed_entry() { wine reg query "$key" /reg:64 "$@" >/dev/null 2>&1; }

wine "$setup" /S
for file in picture-puzzle.exe BMP.bmp LICENSE.txt uninstall.exe; do
  [ -f "$folder/$file" ] || fail "not installed: $file"
done
[ -f "$shortcut" ] || fail "no Start-menu shortcut"
installed_entry /v QuietUninstallString || fail "not among the installed programs"
installed_entry /v EstimatedSize || fail "no size among the installed programs"

wine "$folder/uninstall.exe" /S
# The uninstaller runs from a copy of itself, which goes on after the original returns.
eventually [ ! -e "$folder" ] || fail "left behind: $(ls "$folder")"
[ ! -e "$shortcut" ] || fail "the shortcut is left behind"
! installed_entry || fail "still among the installed programs"
echo "installed and uninstalled silently"
