#!/usr/bin/python3
"""Checks that a Windows program starts on Windows 7: it imports no call that came with a later
Windows, nor a DLL that Windows 7 does not have. A program that wants such a call finds it at
run time, where the system has it.

Usage: windows_imports.py OBJDUMP PROGRAM.exe"""
import subprocess
import sys

# Calls of Windows 8, 8.1 and 10 that a program of this kind might reach for.
NEWER = set("""
GetDpiForWindow GetDpiForSystem AdjustWindowRectExForDpi GetSystemMetricsForDpi
SystemParametersInfoForDpi EnableNonClientDpiScaling SetThreadDpiAwarenessContext
GetThreadDpiAwarenessContext GetWindowDpiAwarenessContext SetProcessDpiAwarenessContext
GetAwarenessFromDpiAwarenessContext AreDpiAwarenessContextsEqual GetDpiFromDpiAwarenessContext
LogicalToPhysicalPointForPerMonitorDPI PhysicalToLogicalPointForPerMonitorDPI
GetDpiForMonitor SetProcessDpiAwareness GetProcessDpiAwareness GetScaleFactorForMonitor
GetSystemTimePreciseAsFileTime CreateFile2 GetCurrentThreadStackLimits SetThreadDescription
GetPointerType GetPointerInfo EnableMouseInPointer
""".split())
# DLLs that came after Windows 7.
NEWER_DLLS = {"shcore.dll", "api-ms-win-shcore-scaling-l1-1-1.dll"}


def main():
    objdump, program = sys.argv[1:3]
    dump = subprocess.run([objdump, "-p", program], check=True, capture_output=True,
                          text=True).stdout
    dlls, calls = [], []
    for line in dump.splitlines():
        fields = line.split()
        if line.strip().startswith("DLL Name:"):
            dlls.append(fields[-1])
        elif len(fields) == 3 and fields[0].isalnum() and fields[1].isdigit():
            calls.append(fields[2])
    faults = [f"imports {call}" for call in calls if call in NEWER]
    faults += [f"needs {dll}" for dll in dlls if dll.lower() in NEWER_DLLS or
               dll.lower().startswith("api-ms-win-")]
    for fault in faults:
        print(fault)
    if faults:
        sys.exit(f"{program} would not start on Windows 7")
    if not calls:
        sys.exit(f"no imports read from {program}")
    print(f"{len(calls)} calls from {', '.join(dlls)}, none newer than Windows 7")


main()
