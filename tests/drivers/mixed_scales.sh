#!/usr/bin/env bash
# Moves both windows of the real program between two monitors of the scales 1 and 2, as on a
# desktop that scales each screen on its own: on each, a window keeps its logical size, so that
# it holds the whole board at twice the device pixels on the second.
# Usage: mixed_scales.sh PROGRAM PICTURE (inside on_display.sh x11-two-monitors)
set -uo pipefail
source "$(dirname "$0")/driving.sh"
program=$(realpath "$1") picture=$(realpath "$2")
folder=$(mktemp -d)
cp "$picture" "$folder/BMP.bmp"
cd "$folder"
fail() { echo "$*"; exit 1; }

QT_SCREEN_SCALE_FACTORS="LEFT=1;RIGHT=2" "$program" 2>/dev/null &
game=$!
trap 'kill $game 2>/dev/null; rm -rf "$folder"' EXIT

# The program's windows that the window manager manages, not Qt's native child windows.
windows() {
  for window in $(xdotool search --onlyvisible --pid "$game" 2>/dev/null); do
    xprop -id "$window" WM_STATE | grep -q 'window state' && echo "$window"
  done
}
size() { xwininfo -id "$1" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'; }
has_size() { [ "$(size "$1")" = "$2" ]; }
main_shows() { main=$(windows | head -n 1); [ -n "$main" ]; }
source_shows() { source=$(windows | grep -vx "$main" | head -n 1); [ -n "$source" ]; }
# Moves the window and waits for it to take the size it should have there.
moves_to() {
  local window=$1 x=$2 expected=$3
  xdotool windowmove "$window" "$x" 100
  eventually has_size "$window" "$expected" ||
    fail "window $window at x $x is $(size "$window"), not $expected"
}

main_size=535x446 source_size=392x366
eventually main_shows || fail "the main window never showed"
eventually has_size "$main" "$main_size" ||
  fail "the main window is $(size "$main") on the first monitor"

# The button that opens the source window lies left of the grid, halfway down.
eval "$(xdotool getwindowgeometry --shell "$main")"
xdotool mousemove $((X + 50)) $((Y + 160)) click 1
eventually source_shows || fail "the source window never showed"
eventually has_size "$source" "$source_size" ||
  fail "the source window is $(size "$source") on the first monitor"
double() { awk -Fx '{ print 2 * $1 "x" 2 * $2 }' <<<"$1"; }

moves_to "$main" 1400 "$(double "$main_size")"
moves_to "$source" 1500 "$(double "$source_size")"
moves_to "$main" 100 "$main_size"
moves_to "$source" 700 "$source_size"
echo "both windows keep their logical size on either monitor"
