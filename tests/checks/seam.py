#!/usr/bin/python3
"""Checks the class library's layers by their includes: a component (a file directly in vcl/)
includes the C++ standard library, other components and the interfaces in vcl/backend/, and no
toolkit, window system or other system header; an interface includes no component but the plain
values (types, uitypes, sysutils); a back-end (vcl/qt/, vcl/win32/) includes no component either;
POSIX's files and texts (vcl/posix/) include its own headers, no toolkit and no window system;
Windows' stay with the Win32 back-end, the one folder that includes Windows' headers.

Usage: seam.py VCL_FOLDER"""
import pathlib
import re
import sys

STANDARD = set("""
algorithm any array atomic barrier bit bitset cassert cctype cerrno cfenv cfloat charconv chrono
cinttypes climits clocale cmath codecvt compare complex concepts condition_variable coroutine
csetjmp csignal cstdarg cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar cwctype deque
exception execution filesystem format forward_list fstream functional future initializer_list
iomanip ios iosfwd iostream istream iterator latch limits list locale map memory memory_resource
mutex new numbers numeric optional ostream queue random ranges ratio regex scoped_allocator
semaphore set shared_mutex source_location span sstream stack stdexcept stop_token streambuf
string string_view syncstream system_error thread tuple type_traits typeindex typeinfo
unordered_map unordered_set utility valarray variant vector version
""".split())
# What the components and the back-ends both speak: plain values, no behaviour of a component.
VOCABULARY = {"vcl/types.h", "vcl/uitypes.h", "vcl/sysutils.h"}
# What the operating system's part may include beside the standard library.
SYSTEM = {"posix": {"fcntl.h", "sys/stat.h", "unistd.h"}}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)


def includes(path):
    for bracket, name in INCLUDE.findall(path.read_text(encoding="utf-8")):
        if bracket == '"' and "/" not in name:
            name = f"vcl/{name}"  # a component's sibling, named from its own folder
        yield bracket, name


def layer(name):
    parts = name.split("/")
    if parts[0] != "vcl":
        return None
    return "component" if len(parts) == 2 else parts[1]


def faults(vcl):
    for path in sorted(vcl.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        here = layer(path.relative_to(vcl.parent).as_posix())
        for bracket, name in includes(path):
            there = layer(name)
            if here == "component":
                allowed = (bracket == "<" and name in STANDARD) or there in ("component", "backend")
            elif here in SYSTEM:
                allowed = (bracket == "<" and name in STANDARD | SYSTEM[here]) or \
                    there == "backend" or name in VOCABULARY
            elif here == "backend":
                allowed = (bracket == "<" and name in STANDARD) or there == "backend" or \
                    name in VOCABULARY
            else:
                allowed = there is None or there == here or there == "backend" or \
                    name in VOCABULARY
            if not allowed:
                closing = ">" if bracket == "<" else '"'
                yield f"{path.relative_to(vcl.parent)} includes {bracket}{name}{closing}"


def main():
    vcl = pathlib.Path(sys.argv[1]).resolve()
    found = list(faults(vcl))
    for fault in found:
        print(fault)
    if found:
        sys.exit(f"{len(found)} includes cross the class library's seam")
    print("components free of any toolkit, back-ends beneath the seam only")


main()
