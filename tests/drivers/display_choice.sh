#!/usr/bin/env bash
# Starts the real program as a desktop session would, and reads what reaches the display server.
# Usage: display_choice.sh none PROGRAM PICTURE   (no display at all: one line and status 1)
#        display_choice.sh wayland PROGRAM PICTURE (inside on_display.sh wayland)
set -uo pipefail
kind=$1 program=$(realpath "$2") picture=$(realpath "$3")
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp "$picture" "$folder/BMP.bmp"
cd "$folder"
fail() { echo "$*"; exit 1; }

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
    # With XWayland beside the compositor the game runs on X and speaks no Wayland at all.
    DISPLAY=$XWAYLAND_DISPLAY WAYLAND_DEBUG=1 timeout 3 "$program" 2>x11.log
    grep -q 'wl_display' x11.log && fail "ran on Wayland although an X server answers"
    grep -q 'xcb' x11.log && fail "$(cat x11.log)"
    # Without one it runs natively. Over a whole cycle of the marquee (55 ticks of 180 ms) the
    # compositor gets the empty caption as it is, never the application's name, and no control
    # character; the title bar that the game draws, since the compositor leaves it to the client,
    # follows the caption: screenshots a little apart all differ, where a frozen one gives one
    # picture.
    env -u DISPLAY WAYLAND_DEBUG=1 timeout 11.5 "$program" 2>wayland.log &
    game=$!
    sleep 1
    for _ in $(seq 12); do weston-screenshooter; sleep 0.7; done
    wait $game
    grep -q 'xdg_toplevel@[0-9]*\.set_title("ВОССТАНОВИ КАРТИНКУ")' wayland.log ||
      fail "no title from the layout: $(grep -m 3 set_title wayland.log)"
    grep -q 'xdg_toplevel@[0-9]*\.set_title("")' wayland.log || fail "the empty caption never came"
    grep 'set_title' wayland.log | grep -q 'picture-puzzle' && fail "the application's name showed"
    grep 'set_title' wayland.log | grep -q $'[\x01-\x1f]' && fail "a control character in a title"
    shots=$(ls wayland-screenshot-*.png | wc -l)
    [ "$shots" -eq 12 ] || fail "$shots screenshots, not 12"
    different=$(md5sum wayland-screenshot-*.png | cut -d' ' -f1 | sort -u | wc -l)
    [ "$different" -ge 8 ] || fail "the title bar stood still: $different different screenshots of 12"
    ;;
esac
echo "as expected"
