#!/usr/bin/env bash
# Ends the display server under the running game, as a logout does: on X11 by SIGTERM and SIGKILL,
# during play, under the set-up's error box and under the win box; natively on Wayland during play
# and under the error box. Each time the game must end with status 1, never by a signal.
# Usage: display_ends.sh PROGRAM PICTURE
#        display_ends.sh --case x11|wayland SIGNAL none|error|win PROGRAM PICTURE
#          (one case, inside on_display.sh, which names the server's process in DISPLAY_SERVER)
set -uo pipefail
drivers=$(dirname "$(realpath "$0")")
source "$drivers/driving.sh"
fail() { echo "$*"; exit 1; }

if [ "$1" != --case ]; then
  for case in "x11 TERM none" "x11 KILL none" "x11 TERM error" "x11 KILL error" "x11 TERM win" \
              "x11 KILL win" "wayland TERM none" "wayland KILL none" "wayland TERM error"; do
    read -r kind signal box <<<"$case"
    "$drivers/on_display.sh" "$kind" "$0" --case "$kind" "$signal" "$box" "$1" "$2" ||
      fail "the $kind server ended by SIG$signal with the box '$box' up"
  done
  echo "the game ended with status 1 each time"
  exit 0
fi

kind=$2 signal=$3 box=$4 program=$(realpath "$5") picture=$(realpath "$6")
folder=$(mktemp -d)
trap 'kill "$game" 2>/dev/null; rm -rf "$folder"' EXIT
# The error box comes up where the folder has no picture.
[ "$box" = error ] || [ "$box" = win ] || cp "$picture" "$folder/BMP.bmp"
cd "$folder"
ulimit -c unlimited
x_window() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }
game_window() { xdotool search --onlyvisible --pid "$game" 2>/dev/null | head -n 1; }
shows() { [ -n "$("$@")" ]; }
hidden() { [ -z "$("$@")" ]; }
# The caption of the set-up's error box is the application's title, the program's file name up
# to its first full stop with all but its first letter in lower case; the win box's is "***".
name=$(basename "$program")
name=${name%%.*}
title=${name:0:1}$(tr '[:upper:]' '[:lower:]' <<<"${name:1}")
box_up() {
  case $kind in
    x11) shows x_window "^$1\$" ;;
    wayland) grep -qF "set_title(\"$1\")" wayland.log ;;
  esac
}
if [ "$kind" = wayland ]; then
  env -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client "$program" 2>wayland.log &
else
  "$program" 2>err.log &
fi
game=$!
case $box in
  none)
    if [ "$kind" = x11 ]; then
      eventually shows game_window || fail "no window: $(cat err.log)"
    else
      eventually grep -q 'set_title("ВОССТАНОВИ КАРТИНКУ")' wayland.log || fail "no window"
    fi
    ;;
  error)
    eventually box_up "$title" || fail "no error box"
    ;;
  win)
    # With no picture the board stays in order, so the first press on the grid wins.
    eventually box_up "$title" || fail "no error box"
    xdotool key Return
    eventually hidden x_window "^$title\$" || fail "the error box stayed"
    eventually shows game_window || fail "no main window"
    # Over the grid's first cell.
    xdotool mousemove --window "$(game_window)" 150 50 click 1
    eventually box_up '\*\*\*' || fail "no win box"
    ;;
esac
kill -"$signal" "$DISPLAY_SERVER"
wait "$game"
status=$?
game=
[ "$status" -eq 1 ] || fail "status $status, not 1: $(tail -n 3 err.log wayland.log 2>/dev/null | grep -v '^ *\[')"
[ -z "$(ls core* 2>/dev/null)" ] || fail "a core file"
