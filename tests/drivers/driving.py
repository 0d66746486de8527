"""What the drivers share: waiting for what the screen or the bus shows, and a folder that holds
the game's picture."""
import os
import shutil
import sys
import tempfile
import time


# However busy the machine, a wait for what must come ends once it has, or fails after this long.
PATIENCE = 60


def wait_for(find, what, seconds=PATIENCE, context=None):
    """What find returns once it is true, asking every 50 ms; ends the driver when seconds pass
    without it, naming what never showed, and what context() tells of the screen then."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = find()
        if found:
            return found
        time.sleep(0.05)
    sys.exit(f"never seen: {what}" + (f"; {context()}" if context else ""))


def folder_with_picture(picture, parent=None):
    """A new folder in which the picture is the game's BMP.bmp."""
    folder = tempfile.mkdtemp(dir=parent)
    shutil.copy(picture, os.path.join(folder, "BMP.bmp"))
    return folder
