# What the shell drivers share, as driving.py does for the Python ones. Sourced.

# Runs the check every 0.1 s until it passes, or says no after two minutes: however busy the
# machine, what must come has come by then, and the wait ends as soon as it has.
eventually() {
  for _ in $(seq 1200); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
