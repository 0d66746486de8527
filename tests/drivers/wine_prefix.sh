#!/usr/bin/env bash
# Makes the Wine prefix that WINEPREFIX names, once, with the TrueType faces of Wine's own that a
# Windows system has in its Fonts folder (Tahoma for the desktop's interface face), and Wine's
# bitmap faces registered as a Russian Windows has them, in their Cyrillic sets, and at the dots
# an inch that WINE_DPI names (96 unless it does), as Windows' display scale sets them; then runs
# the command in it and ends Wine's server afterwards.
# Usage: [WINE_DPI=N] wine_prefix.sh COMMAND...
set -euo pipefail
export WINEDEBUG=-all
# Wine's menu builder would give the user's desktop menu entries and icons for whatever the
# tests install, and leave them behind after the uninstaller.
export WINEDLLOVERRIDES="winemenubuilder.exe=d${WINEDLLOVERRIDES:+;$WINEDLLOVERRIDES}"
: "${WINEPREFIX:?names the prefix}"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wineboot --init >/dev/null 2>&1
  wineserver --wait
  cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
  for face in 'MS Sans Serif=sserifer.fon' 'Small Fonts=smaller.fon' 'Courier=courer.fon'; do
    cp "/usr/share/wine/fonts/${face#*=}" "$WINEPREFIX/drive_c/windows/Fonts/"
    for key in 'Windows NT\CurrentVersion\Fonts' 'Windows\CurrentVersion\Fonts'; do
      wine reg add 'HKLM\Software\Microsoft\'"$key" /v "${face%%=*}" /d "${face#*=}" /f \
        /reg:64 >/dev/null 2>&1
    done
  done
  if [ "${WINE_DPI:-96}" != 96 ]; then
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$WINE_DPI" /f \
      >/dev/null 2>&1
  fi
  wineserver --wait
fi
# One server for every program of the command, with Wine's own services, started before them:
# a service that a program starts keeps that program's output open for as long as it runs, and
# the program's reader waits on it.
# Ended whatever follows, so that no server outlives the command and holds its output open.
trap 'wineserver --kill 2>/dev/null || true' EXIT
wineserver --persistent
wine wineboot </dev/null >/dev/null 2>&1
"$@"
