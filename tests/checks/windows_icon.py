#!/usr/bin/python3
"""Checks the icon in a Windows program's resources: each size that Windows asks for, the small
ones as bitmaps, which Windows 7 reads, and the 256-pixel one as PNG, which Windows reads from
Vista on and which takes a tenth of its bitmap's room.

Usage: windows_icon.py PROGRAM.exe (with icoutils' wrestool)"""
import struct
import subprocess
import sys

SIZES = [16, 20, 24, 32, 40, 48, 64, 256]
PNG = b"\x89PNG\r\n\x1a\n"


def main():
    icon = subprocess.run(["wrestool", "-x", "--type=14", sys.argv[1]], check=True,
                          capture_output=True).stdout
    reserved, kind, count = struct.unpack_from("<HHH", icon)
    if (reserved, kind) != (0, 1):
        sys.exit("no icon among the program's resources")
    found, faults = [], []
    for index in range(count):
        width, _, _, _, _, _, size, offset = struct.unpack_from("<BBBBHHII", icon, 6 + 16 * index)
        width = width or 256
        found.append(width)
        png = icon[offset:offset + len(PNG)] == PNG
        if png != (width == 256):
            faults.append(f"the {width}-pixel image is {'PNG' if png else 'a bitmap'}")
    if sorted(found) != SIZES:
        faults.append(f"sizes {sorted(found)}, not {SIZES}")
    for fault in faults:
        print(fault)
    if faults:
        sys.exit("the icon is not as Windows 7 and later read it")
    print(f"{count} images, the 256-pixel one PNG, the others bitmaps")


main()
