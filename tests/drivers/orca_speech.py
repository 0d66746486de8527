#!/usr/bin/python3
"""Plays the game as a blind player does, with the Orca screen reader at its default settings,
and checks what Orca says: its debug log's "SPEECH OUTPUT" lines are the speech. Speech goes
through speech-dispatcher's dummy module to libao's null driver, so no sound device is needed.

Usage: orca_speech.py PROGRAM PICTURE (on an X display with a window manager, with the
accessibility bus up)"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi

import driving

CELL = re.compile(r"^(Кусочек (\d+)( выбран)?, (не )?на своём месте|Пустая клетка( выбрана)?), "
                  r"ряд (\d), столбец (\d)( image)?\.?$")


# Orca itself, but with its debug log written line by line rather than in blocks, so that what it
# says can be read while it runs.
LINE_BUFFERED_ORCA = """
import builtins, runpy, sys
real_open = builtins.open
def line_buffered_open(file, mode="r", *args, **kwargs):
    if mode == "w" and not args and not kwargs:
        return real_open(file, mode, 1)
    return real_open(file, mode, *args, **kwargs)
builtins.open = line_buffered_open
sys.argv[0] = "/usr/bin/orca"
runpy.run_path("/usr/bin/orca", run_name="__main__")
"""


def fail(message):
    sys.exit("orca_speech: " + message)


class Speech:
    """What Orca has said, read from its debug log as it grows."""

    LINE = re.compile(r"SPEECH OUTPUT: '(.*)' ?\{")

    def __init__(self, log):
        self.log = log
        self.heard = 0

    def all(self):
        try:
            with open(self.log, encoding="utf-8", errors="replace") as text:
                return [m.group(1) for m in map(self.LINE.search, text) if m]
        except FileNotFoundError:
            return []

    def after(self, action, until, seconds=driving.PATIENCE):
        """Does action, then waits until what Orca says from then on satisfies until; returns
        those utterances, without the echo of the keys pressed (each ends in a space)."""
        start = len(self.all())
        action()
        deadline = time.monotonic() + seconds
        while True:
            said = [s for s in self.all()[start:] if not s.endswith(" ")]
            if until(said):
                return said
            if time.monotonic() > deadline:
                fail(f"waited for speech after {action.__doc__ or action}, heard {said}; "
                     f"before that {self.all()[max(0, start - 5):start]}")
            time.sleep(0.1)

    def quiet_for(self, seconds):
        start = len(self.all())
        time.sleep(seconds)
        return self.all()[start:]


def cells(said):
    return [m for m in map(CELL.match, said) if m]


def place(match):
    return int(match.group(6)), int(match.group(7))


def key(*keys):
    def press():
        subprocess.run(["xdotool", "key", "--delay", "100", *keys], check=True)
    press.__doc__ = " ".join(keys)
    return press


def first_is_one_cell(said):
    """The cell comes first, and alone."""
    return bool(said) and CELL.match(said[0]) and len(cells(said)) == 1


def start_speech_server(home, runtime):
    os.makedirs(os.path.join(home, ".config", "speech-dispatcher"))
    with open(os.path.join(home, ".config", "speech-dispatcher", "speechd.conf"), "w") as conf:
        conf.write(f'DefaultModule dummy\nAudioOutputMethod libao\nLogDir "{home}/speechd"\n')
    with open(os.path.join(home, ".libao"), "w") as conf:
        conf.write("default_driver=null\n")
    # In the foreground, so that it ends with the driver: a spawned one would go on as a daemon.
    server = subprocess.Popen(["speech-dispatcher", "--run-single", "--timeout", "0"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    socket = os.path.join(runtime, "speech-dispatcher", "speechd.sock")
    driving.wait_for(lambda: os.path.exists(socket), "speech-dispatcher's socket")
    return server


def game_window():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "picture-puzzle":
            for frame in app:
                if frame.getRole() == pyatspi.ROLE_FRAME and frame.name == "ВОССТАНОВИ КАРТИНКУ":
                    return frame
    return None


def press_cell(col, row):
    """A real left press at the centre of a cell, found as assistive technology sees it."""
    frame = driving.wait_for(game_window, "the game's window on the bus")
    grid = [c for c in frame if c.childCount == 25][0]
    extents = grid[row * 5 + col].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return lambda: subprocess.run(["xdotool", "mousemove", str(extents.x + 40),
                                   str(extents.y + 40), "click", "1"], check=True)


def main():
    program, picture = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    scratch = tempfile.mkdtemp()
    home, runtime = os.path.join(scratch, "home"), os.path.join(scratch, "runtime")
    os.makedirs(home)
    os.makedirs(runtime, mode=0o700)
    os.environ.update(HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                      XDG_RUNTIME_DIR=runtime, LANG="C.UTF-8")
    with_picture = driving.folder_with_picture(picture, scratch)
    without = os.path.join(scratch, "empty")
    os.makedirs(without)
    log = os.path.join(scratch, "orca.log")
    speech = Speech(log)
    running = []
    try:
        running.append(start_speech_server(home, runtime))
        speech.after(
            lambda: running.append(subprocess.Popen(
                ["/usr/bin/python3", "-c", LINE_BUFFERED_ORCA, "--debug-file=" + log],
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)),
            lambda said: "Screen reader on." in said)

        def start(folder):
            return lambda: running.append(subprocess.Popen([program], cwd=folder,
                                                           stderr=subprocess.DEVNULL))

        # At start: the window by its title, then the focused cell.
        said = speech.after(start(with_picture), lambda s: cells(s))
        assert said[0] == "ВОССТАНОВИ КАРТИНКУ frame.", said
        assert first_is_one_cell(said[1:]) and place(cells(said)[0]) == (1, 1), said
        first_piece = cells(said)[0].group(2)

        # The marquee moves the caption bar, not the name: nothing is said while nobody plays.
        idle = speech.quiet_for(3)
        assert idle == [], idle

        # Each arrow press says the one focused cell, first and alone, across rows too.
        said = speech.after(key("Right"), first_is_one_cell)
        assert place(cells(said)[0]) == (1, 2), said
        for keys, where in [("Down", (2, 2)), ("Down", (3, 2)), ("Left", (3, 1)),
                            ("Up", (2, 1)), ("Up", (1, 1))]:
            said = speech.after(key(keys), first_is_one_cell)
            assert place(cells(said)[0]) == where, (keys, said)

        # Tab reaches the button; back from it the cell is said.
        said = speech.after(key("Tab"), lambda s: s)
        assert said[0] == "Просмотреть исходную картинку push button.", said
        said = speech.after(key("shift+Tab"), first_is_one_cell)
        assert place(cells(said)[0]) == (1, 1), said

        # Orca's own left click on the focused cell picks it, and a second one lets it go.
        said = speech.after(key("KP_Divide"), cells)
        assert cells(said)[-1].group(3) == " выбран" and place(cells(said)[-1]) == (1, 1), said
        said = speech.after(key("KP_Divide"), cells)
        assert cells(said)[-1].group(3) is None and place(cells(said)[-1]) == (1, 1), said

        # A pair of mouse presses: the first is heard as a pick, the second as the swap, by the
        # focused cell's new name.
        said = speech.after(press_cell(0, 0), lambda s: any(c.group(3) for c in cells(s)))
        said = speech.after(press_cell(1, 0),
                            lambda s: any(place(c) == (1, 2) and c.group(2) == first_piece
                                          for c in cells(s)))
        assert all(c.group(3) is None for c in cells(said)), said

        # Orca's "read title" gives the whole title.
        said = speech.after(key("Insert+KP_Enter"), lambda s: s)
        assert said[0] == "ВОССТАНОВИ КАРТИНКУ", said

        # The button opens the picture, whose name is read.
        speech.after(key("Tab"), lambda s: s)
        said = speech.after(key("Return"), lambda s: any("Исходная картинка" in x for x in s))

        game = running.pop()
        game.kill()
        game.wait()

        # Without the picture: the set-up error box is read, and once it is closed the empty
        # cell that has the focus. The board was never scrambled, so the first press wins, and
        # the win box is read. Orca hears of its own click late: when the box is up by then, it
        # takes the box for where the click went and reads the box's button alone. That order
        # is Orca's, so the game is played again then.
        def won(said):
            return any("Tы выиграл!" in x for x in said)

        def box_read(said):
            return any("Cannot open file" in x for x in said)

        # Once the box's text has been heard, a later start may hear the box's button alone, by
        # the same order of Orca's: the box is up then all the same.
        for attempt in range(3):
            speech.after(start(without),
                         lambda s: box_read(s) or (attempt > 0 and "OK push button." in s))
            said = speech.after(key("Return"), cells)
            assert cells(said)[-1].group(1) == "Пустая клетка" and \
                place(cells(said)[-1]) == (1, 1), said
            said = speech.after(key("KP_Divide"), lambda s: won(s) or "OK push button." in s)
            if won(said):
                break
            game = running.pop()
            game.kill()
            game.wait()
        else:
            fail(f"the win box was never read: {said}")
        print("Orca said what a player needs")
    finally:
        # Asked to end, so that the speech server takes its module with it.
        for process in reversed(running):
            process.terminate()
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        shutil.rmtree(scratch, ignore_errors=True)


main()
