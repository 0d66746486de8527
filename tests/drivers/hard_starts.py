#!/usr/bin/env python3
"""Starts the real program on every platform Qt offers and under low limits of memory, stack and
descriptors, and checks that each start ends in its window or in one line on standard error and
status 1: never a crash, an abort, a core file or a hang.

Usage: hard_starts.py PROGRAM PICTURE (on an X display with a window manager)"""
import os
import resource
import shutil
import subprocess
import sys
import time

import driving

program, picture = os.path.realpath(sys.argv[1]), os.path.realpath(sys.argv[2])
WINDOW, LINE, EITHER = "the window", "one line and status 1", "the window or one line"
MB, KB = 1 << 20, 1 << 10

# (what is tried, the platform, the limits, what the start must end in, what the line says)
CASES = [
    ("offscreen", "offscreen", {}, WINDOW, None),
    ("minimal", "minimal", {}, WINDOW, None),
    ("framebuffer without a device", "linuxfb", {}, LINE, "needs a graphical display"),
    ("EGL without a display device", "eglfs", {}, LINE, "picture-puzzle stops: "),
    ("an unknown platform", "garbage", {}, LINE, "picture-puzzle stops: "),
    ("X11", None, {}, WINDOW, None),
    ("a stack of 64 KB", None, {resource.RLIMIT_STACK: 64 * KB}, LINE, "the stack is limited"),
    ("a stack of 128 KB", None, {resource.RLIMIT_STACK: 128 * KB}, LINE, "the stack is limited"),
] + [
    (f"{megabytes} MB of address space", None, {resource.RLIMIT_AS: megabytes * MB}, EITHER, None)
    for megabytes in (100, 105, 110, 115, 150, 200, 250, 300)
] + [
    (f"{count} descriptors", None, {resource.RLIMIT_NOFILE: count}, LINE, "open files")
    for count in (8, 9, 10, 11, 12, 31)
] + [
    ("32 descriptors", None, {resource.RLIMIT_NOFILE: 32}, WINDOW, None),
]


def limited(limits):
    def apply():
        # Where the program crashed, the core file would show it.
        resource.setrlimit(resource.RLIMIT_CORE, (resource.RLIM_INFINITY, resource.RLIM_INFINITY))
        for kind, value in limits.items():
            resource.setrlimit(kind, (value, value))
    return apply


def window_of(pid):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                           capture_output=True, text=True).stdout.split()
    return found[0] if found else None


def name_of(window):
    return subprocess.run(["xprop", "-id", window, "WM_NAME"], capture_output=True,
                          text=True).stdout


def answers(window):
    """Whether the event loop runs: the marquee renames the main window every 180 ms."""
    first = name_of(window)
    deadline = time.monotonic() + driving.PATIENCE
    while time.monotonic() < deadline:
        if name_of(window) != first:
            return True
        time.sleep(0.1)
    return False


def outcome(name, platform, limits, folder):
    """What the start ended in: WINDOW, or LINE with the line, or why it is neither."""
    env = dict(os.environ)
    env.pop("QT_QPA_PLATFORM", None)
    if platform:
        env["QT_QPA_PLATFORM"] = platform
    errors = os.path.join(folder, "errors.log")
    with open(errors, "w") as log:
        game = subprocess.Popen([program], cwd=folder, env=env, stdout=subprocess.DEVNULL,
                                stderr=log, preexec_fn=limited(limits))
    started = time.monotonic()
    deadline = started + driving.PATIENCE
    try:
        while time.monotonic() < deadline:
            if game.poll() is not None:
                break
            # The offscreen and minimal platforms show their windows to nobody: still running
            # after a while is all there is to see.
            if platform in ("offscreen", "minimal") and time.monotonic() > started + 3:
                return WINDOW, None
            window = None if platform else window_of(game.pid)
            if window:
                return (WINDOW, None) if answers(window) else ("a window that does not answer", None)
            time.sleep(0.1)
        else:
            return "a hang", None
    finally:
        if game.poll() is None:
            game.kill()
        game.wait()
    if os.path.exists(os.path.join(folder, "core")):
        return f"a core file (status {game.returncode})", None
    if game.returncode != 1:
        return f"status {game.returncode}", None
    with open(errors, errors="replace") as log:
        lines = [line.rstrip("\n") for line in log]
    ours = [line for line in lines if line.startswith("picture-puzzle ")]
    if len(ours) != 1 or lines[-1] != ours[0]:
        return f"not one line of its own: {lines}", None
    return LINE, ours[0]


def main():
    failures = []
    for name, platform, limits, expected, said in CASES:
        folder = driving.folder_with_picture(picture)
        try:
            ended, line = outcome(name, platform, limits, folder)
        finally:
            shutil.rmtree(folder)
        print(f"{name}: {ended}" + (f": {line}" if line else ""))
        if ended not in (WINDOW, LINE) or (expected != EITHER and ended != expected):
            failures.append(f"{name}: {ended}, not {expected}")
        elif said and said not in line:
            failures.append(f"{name}: says {line!r}, not {said!r}")
    if failures:
        sys.exit("\n".join(failures))


main()
