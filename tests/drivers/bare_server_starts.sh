#!/usr/bin/env bash
# Starts the program many times, back to back, on an X server that has no other client: such a
# server resets whenever its last client leaves, and must not do so between the program's check
# for a display and Qt's own connection. Every start must reach the event loop; none may end in
# Qt's abort. Usage: bare_server_starts.sh PROGRAM PICTURE
set -uo pipefail
program=$(realpath "$1") picture=$(realpath "$2")
scratch=$(mktemp -d)
xvfb_pids=()
trap 'kill "${xvfb_pids[@]}" 2>/dev/null; wait 2>/dev/null; rm -rf "$scratch"' EXIT
source "$(dirname "$0")/xvfb.sh"
start_xvfb number 1280x1024 "$scratch"
cp "$picture" "$scratch/BMP.bmp"
cd "$scratch"
export DISPLAY=:$number
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
for start in $(seq 40); do
  timeout -s TERM 0.4 "$program" 2>err.log
  status=$?
  # 124: still running when stopped, as it should be.
  if [ "$status" -ne 124 ]; then
    echo "start $start ended with status $status: $(head -c 300 err.log)"
    exit 1
  fi
done
echo "40 starts, none ended by itself"
