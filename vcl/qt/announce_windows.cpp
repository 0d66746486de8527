// A renamed object told of through Windows UI Automation, whose bridge in Qt reads the new name
// from the object itself.
#include "vcl/qt/announce.h"

void AnnounceNewName(QObject* widget, int child, const QString&) {
  Announce(widget, QAccessible::NameChanged, child);
}
