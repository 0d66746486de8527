#!/usr/bin/python3
"""Reads the running game through the desktop's accessibility bus, as a screen reader does:
the main window as a frame, the grid's 25 named cells before and after a pair of presses, the
focused cell, and the button that opens the picture.

Usage: screen_reader.py PROGRAM PICTURE (on an X display, with the accessibility bus up)"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi


def wait_for(find, what, seconds=10):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = find()
        if found:
            return found
        time.sleep(0.05)
    sys.exit(f"never seen: {what}")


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


def main():
    program, picture = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    folder = tempfile.mkdtemp()
    shutil.copy(picture, os.path.join(folder, "BMP.bmp"))
    game = subprocess.Popen([program], cwd=folder, stderr=subprocess.DEVNULL)
    try:
        app = wait_for(application, "the game on the bus")
        main_window = wait_for(lambda: [f for f in children(app)
                                        if f.getRole() == pyatspi.ROLE_FRAME], "a frame")[0]
        # The caption as it stands: the layout's, or the marquee's, which is always the end of
        # its text.
        assert main_window.name == "ВОССТАНОВИ КАРТИНКУ" or \
            "\r\r     ВОССТАНОВИ КАРТИНКУ\r".endswith(main_window.name), main_window.name

        table = [c for c in children(main_window) if c.getRole() == pyatspi.ROLE_TABLE][0]
        grid = table.queryTable()
        assert (grid.nRows, grid.nColumns) == (5, 5), (grid.nRows, grid.nColumns)
        cell = lambda row, col: grid.getAccessibleAt(row, col)
        pattern = re.compile(r"^Кусочек (\d+), (не )?на своём месте$")

        def piece(row, col):
            """The cell's piece number, after checking that its name says rightly whether the
            piece is in place."""
            match = pattern.match(cell(row, col).name)
            assert match, cell(row, col).name
            number = int(match.group(1))
            assert (match.group(2) is None) == (number == row * 5 + col + 1), match.group(0)
            return number

        pieces = [[piece(r, c) for c in range(5)] for r in range(5)]
        assert sorted(sum(pieces, [])) == list(range(1, 26)), pieces

        wait_for(lambda: cell(0, 0).getState().contains(pyatspi.STATE_FOCUSED),
                 "the focus on the first cell")

        def press(row, col):
            extents = cell(row, col).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            subprocess.run(["xdotool", "mousemove", str(extents.x + 40), str(extents.y + 40),
                            "click", "1"], check=True)

        press(0, 0)
        press(0, 1)
        wait_for(lambda: (piece(0, 0), piece(0, 1)) == (pieces[0][1], pieces[0][0]),
                 "the two cells' pieces exchanged")
        wait_for(lambda: cell(0, 1).getState().contains(pyatspi.STATE_FOCUSED) and
                 not cell(0, 0).getState().contains(pyatspi.STATE_FOCUSED),
                 "the focus on the second cell pressed")

        button = [c for c in children(main_window) if c.getRole() == pyatspi.ROLE_PUSH_BUTTON][0]
        assert button.name == "Просмотреть исходную картинку", button.name
        actions = button.queryAction()
        press_action = [i for i in range(actions.nActions) if actions.getName(i) == "Press"][0]
        actions.doAction(press_action)
        source = wait_for(lambda: frame_named(app, "formSource_image"), "the picture window")
        assert [c.getRole() for c in children(source)] == [pyatspi.ROLE_IMAGE], children(source)
        print("read as expected")
    finally:
        game.kill()
        game.wait()
        shutil.rmtree(folder)


main()
