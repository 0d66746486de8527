# Starts a virtual X server, sourced by the drivers and the benchmark.
# start_xvfb VARIABLE WIDTHxHEIGHT SCRATCH [OPTION...] starts Xvfb of that size on a display it picks
# itself and names once it listens, sets VARIABLE to the display's number and adds the server's
# process to the array xvfb_pids, whose owner stops it; SCRATCH is a folder for its pipe and log,
# and the options are the server's.
start_xvfb() {
  local pipe=$3/xvfb-$1
  mkfifo "$pipe"
  Xvfb -displayfd 3 -screen 0 "${2}x24" -nolisten tcp "${@:4}" 3>"$pipe" 2>"$pipe.log" &
  xvfb_pids+=($!)
  read -r -t 120 "$1" <"$pipe" || { echo "Xvfb did not start: $(tail -n 5 "$pipe.log")" >&2; exit 1; }
}
