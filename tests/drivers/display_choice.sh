#!/usr/bin/env bash
# Starts the real program as a desktop session would, and reads what reaches the display server.
# Usage: display_choice.sh none PROGRAM PICTURE   (no display at all: one line and status 1)
#        display_choice.sh wayland PROGRAM PICTURE (inside on_display.sh wayland)
set -uo pipefail
source "$(dirname "$0")/driving.sh"
kind=$1 program=$(realpath "$2") picture=$(realpath "$3")
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp "$picture" "$folder/BMP.bmp"
cd "$folder"
fail() { echo "$*"; exit 1; }
stop() { kill "$1" 2>/dev/null; wait "$1" 2>/dev/null; }
on_x() { DISPLAY=$XWAYLAND_DISPLAY xdotool search --onlyvisible --pid "$1" >/dev/null 2>&1; }
different_shots() { md5sum wayland-screenshot-*.png 2>/dev/null | cut -d' ' -f1 | sort -u | wc -l; }
titles() { sed -n 's/.*xdg_toplevel@[0-9]*\.set_title("\(.*\)").*/\1/p' wayland.log; }
# The first tick's caption is a carriage return, which names the window with the empty title;
# the title grows to the whole text and shrinks back to the empty one, the cycle's end.
whole_cycle_named() {
  titles | awk '$0 == "" && !grown { started = 1 }
                $0 == "ВОССТАНОВИ КАРТИНКУ" && started { grown = 1 }
                $0 == "" && grown { found = 1 }
                END { exit !found }'
}
# One more screenshot of the screen; true once eight of them differ.
title_bar_moves() {
  weston-screenshooter
  [ "$(different_shots)" -ge 8 ]
}

case $kind in
  none)
    # No display named at all, a local display where no server listens, and a remote one.
    for display in "" ":4093" "nowhere.invalid:0"; do
      env -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM DISPLAY="$display" \
        XDG_RUNTIME_DIR="$folder" timeout 20 "$program" >out.log 2>err.log
      status=$?
      [ "$status" -eq 1 ] || fail "DISPLAY=$display: exit status $status, not 1"
      [ "$(wc -l <err.log)" -eq 1 ] || fail "DISPLAY=$display: not one line: $(cat err.log)"
      grep -q 'needs a graphical display' err.log || fail "DISPLAY=$display says: $(cat err.log)"
      [ ! -e core ] || fail "DISPLAY=$display: left a core file"
    done
    # A server that takes each connection and hangs up, as one that goes away between the check
    # and Qt's own connection: Qt says it could not connect, and the program ends with the line.
    python3 -c '
import socket
server = socket.socket(socket.AF_UNIX)
server.bind("\0/tmp/.X11-unix/X4094")
server.listen()
while True:
    server.accept()[0].close()
' &
    server=$!
    trap 'kill $server; rm -rf "$folder"' EXIT
    sleep 0.5
    # Qt's request meets the closed socket, or the closing meets Qt waiting for the answer.
    for _ in $(seq 5); do
      env -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM DISPLAY=:4094 \
        XDG_RUNTIME_DIR="$folder" timeout 20 "$program" >out.log 2>err.log
      status=$?
      [ "$status" -eq 1 ] || fail "a server that hangs up: exit status $status, not 1: $(cat err.log)"
      tail -n 1 err.log | grep -q 'needs a graphical display' ||
        fail "a server that hangs up: $(cat err.log)"
      [ ! -e core ] || fail "a server that hangs up: left a core file"
    done
    ;;
  wayland)
    # With XWayland beside the compositor the game runs on X and speaks no Wayland at all: once
    # its window shows there, it has made its choice.
    DISPLAY=$XWAYLAND_DISPLAY WAYLAND_DEBUG=1 "$program" 2>x11.log &
    game=$!
    eventually on_x "$game" || fail "no window on X: $(head -c 300 x11.log)"
    stop "$game"
    grep -q 'wl_display' x11.log && fail "ran on Wayland although an X server answers"
    grep -q 'xcb' x11.log && fail "$(cat x11.log)"
    # Without one it runs natively. Over a whole cycle of the marquee (55 ticks of 180 ms, the
    # empty caption the last) the compositor gets the empty caption as it is, never the
    # application's name, and no control character; the title bar that the game draws, since
    # the compositor leaves it to the client, follows the caption: screenshots a little apart
    # differ, where a frozen one gives one picture.
    env -u DISPLAY WAYLAND_DEBUG=1 "$program" 2>wayland.log &
    game=$!
    eventually grep -q 'xdg_toplevel@[0-9]*\.set_title("ВОССТАНОВИ КАРТИНКУ")' wayland.log ||
      fail "no title from the layout: $(grep -m 3 set_title wayland.log)"
    eventually title_bar_moves || fail "the title bar stood still: $(different_shots) different screenshots"
    eventually whole_cycle_named || fail "no whole cycle of the marquee: $(titles | tail -n 5)"
    stop "$game"
    grep 'set_title' wayland.log | grep -q 'picture-puzzle' && fail "the application's name showed"
    grep 'set_title' wayland.log | grep -q $'[\x01-\x1f]' && fail "a control character in a title"
    ;;
esac
echo "as expected"
