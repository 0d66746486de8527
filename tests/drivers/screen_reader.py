#!/usr/bin/python3
"""Reads the running game through the desktop's accessibility bus, as a screen reader does:
the main window as a frame by its steady title, with no renames while the marquee runs; the
grid's 25 named cells before and after a pair of presses, and the renames that the presses send
with the new names; the focused cell; and the button that opens the picture.

Usage: screen_reader.py PROGRAM PICTURE (on an X display, with the accessibility bus up)"""
import os
import re
import shutil
import subprocess
import sys

import pyatspi
from gi.repository import GLib

import driving


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "picture-puzzle":
            return app
    return None


def children(node):
    return [node.getChildAtIndex(i) for i in range(node.childCount)]


def frame_named(app, name):
    for frame in children(app):
        if frame.getRole() == pyatspi.ROLE_FRAME and frame.name == name:
            return frame
    return None


def renames_during(action, seconds):
    """The (role, new name) of every rename told on the bus while action runs and for some
    seconds after."""
    return renames_until(action, lambda heard: False, seconds)


def renames_after(action, awaited):
    """The (role, new name) of every rename told on the bus after action, until awaited(heard)
    holds, and for half a second more, where a repeat would come."""
    return renames_until(action, awaited, driving.PATIENCE, then=0.5)


def renames_until(action, awaited, seconds, then=0.0):
    """The renames after action until awaited(heard) holds and then seconds more, or until
    seconds pass without it."""
    heard, timers, settling = [], {}, []

    def stop(timer):
        del timers[timer]
        pyatspi.Registry.stop()
        return False

    def listener(event):
        heard.append((event.source.getRole(), event.any_data))
        if not settling and awaited(heard):
            settling.append(True)
            timers["settled"] = GLib.timeout_add(int(then * 1000), stop, "settled")

    pyatspi.Registry.registerEventListener(listener, "object:property-change:accessible-name")
    action()
    timers["limit"] = GLib.timeout_add(int(seconds * 1000), stop, "limit")
    pyatspi.Registry.start()
    pyatspi.Registry.deregisterEventListener(listener, "object:property-change:accessible-name")
    for timer in timers.values():
        GLib.source_remove(timer)
    return heard


def main():
    program, picture = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    folder = driving.folder_with_picture(picture)
    game = subprocess.Popen([program], cwd=folder, stderr=subprocess.DEVNULL)
    try:
        app = driving.wait_for(application, "the game on the bus")
        main_window = driving.wait_for(lambda: [f for f in children(app)
                                                if f.getRole() == pyatspi.ROLE_FRAME],
                                       "a frame")[0]
        assert main_window.name == "ВОССТАНОВИ КАРТИНКУ", main_window.name
        # Eleven ticks of the marquee: the title bar moves, the name stays.
        renames = renames_during(lambda: None, 2)
        assert not [r for r in renames if r[0] == pyatspi.ROLE_FRAME], renames
        assert main_window.name == "ВОССТАНОВИ КАРТИНКУ", main_window.name

        grid = [c for c in children(main_window) if c.childCount == 25][0]
        assert grid.getRole() == pyatspi.ROLE_FILLER, grid.getRole()
        cell = lambda row, col: grid.getChildAtIndex(row * 5 + col)
        pattern = re.compile(r"^Кусочек (\d+)( выбран)?, (не )?на своём месте, "
                             r"ряд (\d), столбец (\d)$")

        def piece(row, col):
            """The cell's piece number, after checking that its name says rightly whether the
            piece is in place, and where the cell is."""
            match = pattern.match(cell(row, col).name)
            assert match, cell(row, col).name
            number = int(match.group(1))
            assert (match.group(3) is None) == (number == row * 5 + col + 1), match.group(0)
            assert (int(match.group(4)), int(match.group(5))) == (row + 1, col + 1), match.group(0)
            return number

        pieces = [[piece(r, c) for c in range(5)] for r in range(5)]
        assert sorted(sum(pieces, [])) == list(range(1, 26)), pieces

        driving.wait_for(lambda: cell(0, 0).getState().contains(pyatspi.STATE_FOCUSED),
                 "the focus on the first cell")

        def press(row, col):
            extents = cell(row, col).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            subprocess.run(["xdotool", "mousemove", str(extents.x + 40), str(extents.y + 40),
                            "click", "1"], check=True)

        # The renames come with the new names, of the picked cell and of both swapped cells.
        # Each press tells each cell's new name once.
        picked = f"Кусочек {pieces[0][0]} выбран,"
        renames = renames_after(lambda: press(0, 0),
                                lambda heard: any(r[1].startswith(picked) for r in heard))
        assert any(r[1].startswith(picked) for r in renames), renames
        assert len(renames) == len(set(renames)), renames
        def swapped(heard):
            return any(r[1].startswith(f"Кусочек {pieces[0][0]},") and r[1].endswith("столбец 2")
                       for r in heard)

        renames = renames_after(lambda: press(0, 1), swapped)
        names = [r[1] for r in renames]
        assert len(names) == len(set(names)), names
        assert f"Кусочек {pieces[0][1]}" in " ".join(names), names
        assert any(n.startswith(f"Кусочек {pieces[0][0]},") and n.endswith("столбец 2")
                   for n in names), names
        driving.wait_for(lambda: (piece(0, 0), piece(0, 1)) == (pieces[0][1], pieces[0][0]),
                 "the two cells' pieces exchanged")
        driving.wait_for(lambda: cell(0, 1).getState().contains(pyatspi.STATE_FOCUSED) and
                 not cell(0, 0).getState().contains(pyatspi.STATE_FOCUSED),
                 "the focus on the second cell pressed")

        button = [c for c in children(main_window) if c.getRole() == pyatspi.ROLE_PUSH_BUTTON][0]
        assert button.name == "Просмотреть исходную картинку", button.name
        actions = button.queryAction()
        press_action = [i for i in range(actions.nActions) if actions.getName(i) == "Press"][0]
        actions.doAction(press_action)
        source = driving.wait_for(lambda: frame_named(app, "formSource_image"), "the picture window")
        assert [c.getRole() for c in children(source)] == [pyatspi.ROLE_IMAGE], children(source)
        print("read as expected")
    finally:
        game.kill()
        game.wait()
        shutil.rmtree(folder)


main()
