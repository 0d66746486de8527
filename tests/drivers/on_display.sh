#!/usr/bin/env bash
# Runs a command on a display server of its own: "x11" is Xvfb with the openbox window manager,
# "x11-large" the same on a screen of 2560 x 1600, as a laptop's that runs at a high scale,
# "x11-two-monitors" the same with two monitors side by side, LEFT and RIGHT, of 1280 x 1024
# each, "wayland" is weston's headless compositor with XWayland beside it. The command finds the
# server's process in DISPLAY_SERVER.
# Usage: on_display.sh x11|x11-large|x11-two-monitors|wayland COMMAND...
set -euo pipefail
kind=$1
shift
scratch=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "on_display.sh: $*" >&2; exit 1; }
source "$(dirname "$0")/driving.sh"
source "$(dirname "$0")/xvfb.sh"

case $kind in
  x11 | x11-large | x11-two-monitors)
    size=1280x1024
    [ "$kind" != x11-large ] || size=2560x1600
    [ "$kind" != x11-two-monitors ] || size=2560x1024
    xvfb_pids=()
    # A server that never resets: each client that checks on it (xprop here, the tests' own
    # probes) would otherwise reset it when it leaves, and could drop a connection being made.
    start_xvfb display "$size" "$scratch" -noreset
    pids+=("${xvfb_pids[@]}")
    export DISPLAY=:$display DISPLAY_SERVER=${xvfb_pids[0]}
    # A configuration of its own that openbox can read: with none it puts up a window of its own
    # to complain, which could take the focus from the program under test.
    echo '<openbox_config xmlns="http://openbox.org/3.4/rc"/>' >"$scratch/rc.xml"
    openbox --config-file "$scratch/rc.xml" >"$scratch/openbox.log" 2>&1 &
    openbox=$!
    pids+=("$openbox")
    # openbox is ready once it owns the window manager's selection; one that has ended never is.
    openbox_ready() {
      kill -0 "$openbox" 2>/dev/null || fail "openbox ended: $(tail -n 5 "$scratch/openbox.log")"
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
    }
    eventually openbox_ready || fail "openbox did not start: $(tail -n 5 "$scratch/openbox.log")"
    if [ "$kind" = x11-two-monitors ]; then
      xrandr --setmonitor LEFT 1280/340x1024/270+0+0 none
      xrandr --setmonitor RIGHT 1280/340x1024/270+1280+0 none
    fi
    export QT_QPA_PLATFORM=xcb
    ;;
  wayland)
    export XDG_RUNTIME_DIR=$scratch
    chmod 700 "$scratch"
    # Drawn by pixman, and with the screenshooter allowed, so that tests can look at the screen.
    weston --backend=headless-backend.so --use-pixman --debug --socket=wayland-test --xwayland \
      --idle-time=0 >"$scratch/weston.log" 2>&1 &
    pids+=($!)
    export DISPLAY_SERVER=$!
    eventually sh -c "[ -S '$scratch/wayland-test' ] &&
      grep -q 'xserver listening on display' '$scratch/weston.log'" ||
      fail "weston did not start: $(tail -n 5 "$scratch/weston.log")"
    export WAYLAND_DISPLAY=wayland-test
    export XWAYLAND_DISPLAY=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$scratch/weston.log" | head -n 1)
    unset DISPLAY QT_QPA_PLATFORM
    ;;
  *)
    echo "usage: $0 x11|x11-large|x11-two-monitors|wayland COMMAND..." >&2
    exit 2
    ;;
esac
"$@"
