#!/usr/bin/env python3
"""Presses two cells in turn, 300 presses a second, and times the game's event loop meanwhile by
the marquee, which renames the main window every 180 ms: the largest gap between two names,
less the interval, is the longest the loop stalled. Run on an X server (on_display.sh x11), with
the accessibility bus on or off. Resident memory must not build up either.

With the accessibility bus on, a listener reads each focus and name event's cell, its name
and its state, as a screen reader does.

Usage: press_burst.py PROGRAM PICTURE PRESSES MAX_STALL_MS
"""
import ctypes
import os
import shutil
import subprocess
import sys
import threading
import time

import driving

program, picture, presses, max_stall_ms = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
MARQUEE_MS = 180
PRESSES_A_SECOND = 300
# What the allocator may keep of the presses' passing work.
MAX_GROWTH_KB = 2048

xlib = ctypes.CDLL("libX11.so.6")
xtest = ctypes.CDLL("libXtst.so.6")
xlib.XOpenDisplay.restype = ctypes.c_void_p
xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
xlib.XFlush.argtypes = [ctypes.c_void_p]
xtest.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                       ctypes.c_ulong]
xtest.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                       ctypes.c_ulong]


LISTENER = """
import pyatspi

def read(event):
    try:
        event.source.name, event.source.getRole(), event.source.getState().getStates()
    except Exception:
        pass

for kind in ("focus:", "object:state-changed:focused", "object:property-change:accessible-name"):
    pyatspi.Registry.registerEventListener(read, kind)
print("listening", flush=True)
pyatspi.Registry.start()
"""


def window_of(game):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(game.pid)],
                           capture_output=True, text=True).stdout.split()
    return found[0] if found else None


def geometry(window):
    out = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window],
                         capture_output=True, text=True, check=True).stdout
    values = dict(line.split("=") for line in out.split())
    return int(values["X"]), int(values["Y"])


def resident_kb(game):
    with open(f"/proc/{game.pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def watch_names(window, times, stop):
    spy = subprocess.Popen(["xprop", "-spy", "-id", window, "WM_NAME"], stdout=subprocess.PIPE,
                           text=True)
    for _ in spy.stdout:
        times.append(time.monotonic())
        if stop.is_set():
            break
    spy.kill()


def main():
    folder = driving.folder_with_picture(picture)
    game = subprocess.Popen([os.path.realpath(program)], cwd=folder, stderr=subprocess.DEVNULL)
    listener = None
    if os.environ.get("WITH_ACCESSIBILITY_BUS"):
        listener = subprocess.Popen(["/usr/bin/python3", "-c", LISTENER], stdout=subprocess.PIPE,
                                    stderr=subprocess.DEVNULL, text=True)
    try:
        if listener and listener.stdout.readline() != "listening\n":
            sys.exit("the listener never listened")
        window = driving.wait_for(lambda: window_of(game), "the game's window")
        left, top = geometry(window)
        # Two cells of the grid, which lies right of the button.
        cells = [(left + 150, top + 60), (left + 250, top + 140)]
        display = xlib.XOpenDisplay(None)
        times, stop = [], threading.Event()
        watcher = threading.Thread(target=watch_names, args=(window, times, stop))
        watcher.start()
        # The marquee has renamed the window twice: the game's loop runs, and the watcher hears.
        driving.wait_for(lambda: len(times) >= 3, "the marquee's renames")
        before = resident_kb(game)
        start = time.monotonic()
        for press in range(presses):
            x, y = cells[press % 2]
            xtest.XTestFakeMotionEvent(display, -1, x, y, 0)
            xtest.XTestFakeButtonEvent(display, 1, 1, 0)
            xtest.XTestFakeButtonEvent(display, 1, 0, 0)
            xlib.XFlush(display)
            # Paced against the clock, so that a slow step does not slow the rest.
            delay = start + (press + 1) / PRESSES_A_SECOND - time.monotonic()
            if delay > 0:
                time.sleep(delay)
        end = time.monotonic()
        # Once the marquee has renamed the window twice after the last press, the loop has
        # handled the presses.
        driving.wait_for(lambda: len([t for t in times if t > end]) >= 2, "the marquee after the presses")
        after = resident_kb(game)
        stop.set()
        watcher.join(timeout=5)
        if game.poll() is not None:
            sys.exit(f"the game ended with status {game.returncode} during the presses")
        during = [t for t in times if start <= t <= end + 1]
        gaps = [b - a for a, b in zip(during, during[1:])]
        if len(gaps) < (end - start) * 1000 / MARQUEE_MS / 2:
            sys.exit(f"the marquee ticked {len(gaps)} times in {end - start:.1f} s")
        stall = max(gaps) * 1000 - MARQUEE_MS
        print(f"{presses} presses in {end - start:.1f} s; largest stall {stall:.0f} ms; "
              f"resident memory {before} kB before, {after} kB after")
        if stall > max_stall_ms:
            sys.exit(f"the event loop stalled for {stall:.0f} ms, more than {max_stall_ms} ms")
        if after - before > MAX_GROWTH_KB:
            sys.exit(f"resident memory grew by {after - before} kB over the presses")
    finally:
        if listener:
            listener.kill()
        game.kill()
        game.wait()
        shutil.rmtree(folder)


main()
