#!/usr/bin/env bash
# Runs a test program as a user without privileges: as itself when it is one, and as nobody when
# it is root, from a copy in a folder of its own, since the build tree may be closed to others.
#
# Usage: unprivileged.sh PROGRAM [ARGUMENT...]
set -euo pipefail
program=$1
shift
if [ "$(id -u)" != 0 ]; then
  exec "$program" "$@"
fi
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp "$program" "$folder/"
chmod 755 "$folder"
cd "$folder"
setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME="$folder" \
  "./$(basename "$program")" "$@"
