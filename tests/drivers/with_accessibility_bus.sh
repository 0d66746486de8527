#!/usr/bin/env bash
# Runs a command in a D-Bus session of its own with the desktop's accessibility bus up and
# switched on, as it is while a screen reader runs.
# Usage: with_accessibility_bus.sh COMMAND...
set -euo pipefail
if [ -z "${WITH_ACCESSIBILITY_BUS:-}" ]; then
  # The session daemon complains that it may not raise its descriptor limit; that is harmless.
  WITH_ACCESSIBILITY_BUS=1 exec dbus-run-session -- "$0" "$@" 2> >(grep -v 'fd limit' >&2)
fi
bus() { dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus "$@" >/dev/null; }
# Starts the bus, which programs look for when they start, and says that it is wanted.
bus org.a11y.Bus.GetAddress
bus org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled variant:boolean:true
"$@"
