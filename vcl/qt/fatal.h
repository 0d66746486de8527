// The last resort: an error that would abort the program, raised by Qt, by the C++ run time or
// by the libraries beneath Qt, ends it with one line on standard error and status 1, as a missing
// display does, rather than with an abort and a core file.
#pragma once

// Qt's and the run time's, from now on, for the rest of the program, whose name starts the line.
void EndFatalErrorsWithOneLine(const char* programName);

// Writes the first line of reason after the program's name and ends the program with status 1,
// without running anything more of it.
[[noreturn]] void EndWithOneLine(const char* reason);

// What GLib, beneath Qt, raises, from now on.
void EndGLibErrorsWithOneLine();
// Ends the program with one line where the process's limits leave Qt too small a stack or too
// few descriptors to start, rather than let it overflow the stack or show its texts as boxes.
void EndWhereTheLimitsAreTooLow();
// Ends the program with one line where the address space has no room left for the stacks of
// Qt's threads, rather than let Qt wait for ever on a thread that could not start.
void EndWhereQtsThreadsCannotStart();
