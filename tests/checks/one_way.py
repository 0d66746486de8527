#!/usr/bin/python3
"""Checks that the class library's object files need each other one way only: a file that leaves
a symbol undefined needs the file that defines it, weakly too (a class's type information and
virtual table, which the file of its first virtual function defines), and no file may need itself
around a circle.

Usage: one_way.py NM OBJECT..."""
import subprocess
import sys


def symbols(nm, obj, *flags):
    out = subprocess.run([nm, "--format=posix", *flags, obj], check=True,
                         capture_output=True, text=True).stdout
    return [line.split() for line in out.splitlines() if line.strip()]


def main():
    nm, *objects = sys.argv[1:]
    defined_in = {}
    for obj in objects:
        for name, kind, *_ in symbols(nm, obj, "--defined-only"):
            # Global definitions: a file's own local ones answer no other file.
            if kind in "TDBRVW":
                defined_in.setdefault(name, set()).add(obj)
    needs = {obj: set() for obj in objects}
    for obj in objects:
        for name, *_ in symbols(nm, obj, "--undefined-only"):
            needs[obj] |= defined_in.get(name, set()) - {obj}

    def circle_from(start):
        path, seen = [start], set()

        def walk(obj):
            for other in sorted(needs[obj]):
                if other == start:
                    return True
                if other not in seen:
                    seen.add(other)
                    path.append(other)
                    if walk(other):
                        return True
                    path.pop()
            return False

        return path if walk(start) else None

    short = lambda obj: obj.split(".dir/")[-1].removesuffix(".obj").removesuffix(".o")
    for obj in objects:
        circle = circle_from(obj)
        if circle:
            sys.exit("a circle: " + " -> ".join(short(o) for o in circle + [obj]))
    print(f"{len(objects)} files, no circle")


main()
