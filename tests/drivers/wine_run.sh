#!/usr/bin/env bash
# Runs a Windows test program under Wine, as CTest's emulator. Now and then a Wine process ends
# at its start without a word: a run that printed nothing at all gets one more try. A run that
# said anything stands as it ended, so a failed assertion fails.
# Usage: wine_run.sh PROGRAM [ARGUMENT...] (in a Wine prefix)
set -uo pipefail
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# Into files: Wine's own processes may keep a pipe open long after the program has ended.
for try in 1 2; do
  wine "$@" >"$scratch/out" 2>"$scratch/err"
  status=$?
  if [ -s "$scratch/out" ] || [ -s "$scratch/err" ]; then
    cat "$scratch/out"
    cat "$scratch/err" >&2
    exit "$status"
  fi
  echo "wine_run.sh: $1 ended at its start without output (status $status), try $try" >&2
done
exit 1
