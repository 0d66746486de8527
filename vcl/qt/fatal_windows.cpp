// On Windows, Qt is built without GLib, and the system raises nothing that would abort the
// program; the stack's size is set when the program is linked, the handles a process may hold are
// not limited that low, and no Qt thread is waited for at start.
#include "vcl/qt/fatal.h"

void EndPlatformFatalErrorsWithOneLine() {}

void EndWhereTheLimitsAreTooLow() {}

void EndWhereQtsThreadsCannotStart() {}
