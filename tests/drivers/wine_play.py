#!/usr/bin/python3
"""Plays the Windows game from its zip under Wine, as a player would: unpacks it, starts it in
its folder, reads the tiles off the screen and restores the picture with pairs of presses of
every button until the win box shows; reads the caption's marquee from the window's name over a
whole cycle (the empty tick empty, never the application's name); reads the whole picture's
cells from another process, as a screen reader does; opens the source window, hides it with a
press on the main window and opens it again; and starts the game once more without a picture,
where the error box comes before the window. At a display scale the windows' places and pixels
are the 96-dpi ones scaled: each edge to its nearest device pixel, within the window that holds
it.

Usage: wine_play.py ZIP GRID_READER [DPI] (on an X display with a window manager, in a Wine
prefix at DPI dots an inch, 96 unless given; GRID_READER is read-accessible-grid.exe)"""
import os
import queue
import subprocess
import sys
import tempfile
import threading
import zipfile

import driving

GRID = (112, 16)  # the grid's window in the main window's client area
BORDER = 2
PITCH = 81
TILE = 80
BUTTON = (8, 136)
DPI = int(sys.argv[3]) if len(sys.argv) > 3 else 96


def device(units):
    """An edge in 96-dpi units at the scale, rounded half up as Windows' MulDiv rounds."""
    return (units * DPI * 2 + 96) // 192


def in_grid(x, y):
    """A pixel of the grid's window, in units, in the main window's device pixels."""
    return device(GRID[0]) + device(x), device(GRID[1]) + device(y)


def on_button(x, y):
    return device(BUTTON[0]) + device(x), device(BUTTON[1]) + device(y)


def wait_for(find, what):
    return driving.wait_for(find, what, context=shown_windows)


def shown_windows():
    shown = run("xdotool", "search", "--onlyvisible", "--name", ".")
    return f"the screen shows {[run('xdotool', 'getwindowname', w) for w in shown.split()]}"


def run(*command):
    return subprocess.run(command, capture_output=True, text=True).stdout.strip()


def window_named(name):
    """The mapped X window of that name, or None."""
    found = run("xdotool", "search", "--onlyvisible", "--name", f"^{name}$").split()
    return found[0] if found else None


def window_name(window):
    return name_in(run("xprop", "-id", window, "_NET_WM_NAME"))


def name_in(line):
    """The name in a line of xprop's about _NET_WM_NAME."""
    return line.split(" = ", 1)[1].strip().strip('"') if " = " in line else ""


def main_window():
    """The game's main window: the visible one of the program's that is 535 x 446 at the scale."""
    size = f"{device(535)}x{device(446)}"
    for window in run("xdotool", "search", "--onlyvisible", "--class", "picture-puzzle").split():
        if run("xdotool", "getwindowgeometry", window).find(size) >= 0:
            return window
    return None


def screen_of(window):
    """The window's pixels as rows of (r, g, b), from a PPM of it."""
    ppm = subprocess.run(["import", "-window", window, "-depth", "8", "ppm:-"], capture_output=True).stdout
    fields, at = [], 0
    while len(fields) < 4:
        while ppm[at:at + 1].isspace():
            at += 1
        end = at
        while not ppm[end:end + 1].isspace():
            end += 1
        fields.append(ppm[at:end])
        at = end
    width, height = int(fields[1]), int(fields[2])
    data = ppm[at + 1:]
    return [[tuple(data[(y * width + x) * 3:(y * width + x) * 3 + 3]) for x in range(width)]
            for y in range(height)]


def picture_tiles(path):
    """For each of the 25 tiles, a few of its pixels as the 24-bit bottom-up BMP holds them."""
    data = open(path, "rb").read()
    offset = int.from_bytes(data[10:14], "little")
    width = int.from_bytes(data[18:22], "little")
    height = int.from_bytes(data[22:26], "little")
    row = (width * 3 + 3) // 4 * 4

    def pixel(x, y):
        at = offset + (height - 1 - y) * row + x * 3
        return (data[at + 2], data[at + 1], data[at])

    return [signature(lambda x, y, k=k: pixel(k % 5 * TILE + x, k // 5 * TILE + y))
            for k in range(25)]


def signature(pixel):
    return tuple(pixel(x, y) for x in (5, 40, 75) for y in (5, 40, 75))


def board_on_screen(window, tiles):
    """The tile each cell shows, or None while a cell shows none of the picture's."""
    shown = screen_of(window)
    board = []
    for cell in range(25):
        left, top = BORDER + cell % 5 * PITCH, BORDER + cell // 5 * PITCH

        def pixel(x, y):
            column, row = in_grid(left + x, top + y)
            return shown[row][column]

        seen = signature(pixel)
        if seen not in tiles:
            return None
        board.append(tiles.index(seen))
    return board


def press(window, cell, button):
    x, y = in_grid(BORDER + cell % 5 * PITCH + 40, BORDER + cell // 5 * PITCH + 40)
    subprocess.run(["xdotool", "mousemove", "--window", window, str(x), str(y), "click",
                    str(button)], check=True)


def start(folder):
    return subprocess.Popen(["wine", "picture-puzzle.exe"], cwd=folder,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def dismiss(box):
    """Closes a message box with its default button, as Enter does."""
    subprocess.run(["xdotool", "windowactivate", "--sync", box], capture_output=True)
    subprocess.run(["xdotool", "key", "Return"], check=True)


def end(game):
    game.kill()
    game.wait()
    wait_for(lambda: not main_window(), "the game's end")


def play(folder, tiles):
    game = start(folder)
    window = wait_for(main_window, "the main window")
    board = wait_for(lambda: board_on_screen(window, tiles), "the picture's tiles in every cell")
    if board == list(range(25)):
        sys.exit("the board starts solved")
    buttons = iter([1, 2, 3] * 50)
    for cell in range(25):
        if board[cell] == cell:
            continue
        other = board.index(cell)
        press(window, cell, next(buttons))
        press(window, other, next(buttons))
        board[cell], board[other] = board[other], board[cell]
        if board == list(range(25)):
            break
        wait_for(lambda: board_on_screen(window, tiles) == board, f"cells {cell} and {other} swapped")
        if window_named(r"\*\*\*"):
            sys.exit("the win box shows before the picture is whole")
    box = wait_for(lambda: window_named(r"\*\*\*"), "the win box")
    dismiss(box)
    wait_for(lambda: not window_named(r"\*\*\*"), "the win box closing")
    if wait_for(lambda: board_on_screen(window, tiles), "the board after the win") != list(range(25)):
        sys.exit("the picture on the screen is not whole after the win")
    print("played to the win box")
    return game, window


def marquee(window):
    """The window's names over a whole cycle, as they change: the first tick's carriage return
    names it with the empty name, the name grows to the whole title and shrinks back to it."""
    spy = subprocess.Popen(["xprop", "-spy", "-id", window, "_NET_WM_NAME"],
                           stdout=subprocess.PIPE, text=True)
    lines = queue.Queue()
    threading.Thread(target=lambda: [lines.put(line) for line in spy.stdout], daemon=True).start()
    names, grown = [], False
    try:
        while not (grown and names[-1] == ""):
            try:
                name = name_in(lines.get(timeout=driving.PATIENCE))
            except queue.Empty:
                sys.exit(f"no whole cycle of the marquee: {names}")
            names.append(name)
            grown = grown or ("" in names and name.strip() == "ВОССТАНОВИ КАРТИНКУ")
    finally:
        spy.kill()
        spy.wait()
    if any("picture-puzzle" in name.lower() for name in names):
        sys.exit("the application's name shows in the title")
    print(f"marquee: {len(names)} names over a cycle, the empty one among them")


ROLE_GRAPHIC = 40
STATE_FOCUSED = 0x4


def accessible_grid(reader, scratch):
    """The grid's 25 cells as another process reads them: graphics named by their pieces and
    places, every piece in place after the win, the current one alone focused."""
    output = os.path.join(scratch, "grid.txt")
    subprocess.run(["wine", reader, output], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   check=True)
    *cells, focus = open(output, encoding="utf-8").read().splitlines()
    if len(cells) != 25:
        sys.exit(f"the grid has {len(cells)} cells for another process: {cells}")
    focused = []
    for cell, line in enumerate(cells):
        child, role, state, name = line.split(" ", 3)
        expected = f"Кусочек {cell + 1}, на своём месте, ряд {cell // 5 + 1}, столбец {cell % 5 + 1}"
        if int(role) != ROLE_GRAPHIC or name != expected:
            sys.exit(f"cell {child} reads {line!r}, not a graphic named {expected!r}")
        if int(state) & STATE_FOCUSED:
            focused.append(child)
    if focused != [focus.split()[1]]:
        sys.exit(f"focused cells {focused}, the grid's focus {focus!r}")
    print("the grid's cells read from another process, the current one focused")


def source_window(window):
    subprocess.run(["xdotool", "mousemove", "--window", window, *map(str, on_button(48, 32)),
                    "click", "1"], check=True)
    wait_for(lambda: window_named("formSource_image"), "the source window")
    subprocess.run(["xdotool", "mousemove", "--window", window, str(device(50)),
                    str(device(400)), "click", "1"], check=True)
    wait_for(lambda: not window_named("formSource_image"), "the source window hiding")
    subprocess.run(["xdotool", "mousemove", "--window", window, *map(str, on_button(48, 32)),
                    "click", "1"], check=True)
    wait_for(lambda: window_named("formSource_image"), "the source window again")
    print("the source window shows, hides and shows again")


def without_picture(folder):
    os.remove(os.path.join(folder, "BMP.bmp"))
    game = start(folder)
    box = wait_for(lambda: window_named("Picture-puzzle"), "the error box")
    if main_window():
        sys.exit("the main window shows before the error box is closed")
    dismiss(box)
    wait_for(main_window, "the main window after the error box")
    end(game)
    print("without a picture: the error box, then the window")


def main():
    archive, reader = sys.argv[1:3]
    print(f"at {DPI} dots an inch")
    with tempfile.TemporaryDirectory() as scratch:
        zipfile.ZipFile(archive).extractall(scratch)
        (folder,) = [os.path.join(scratch, name) for name in os.listdir(scratch)]
        tiles = picture_tiles(os.path.join(folder, "BMP.bmp"))
        game, window = play(folder, tiles)
        marquee(window)
        accessible_grid(reader, scratch)
        source_window(window)
        end(game)
        without_picture(folder)


main()
