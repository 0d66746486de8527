// A renamed object told of on the desktop's accessibility bus, as AT-SPI defines the event.
#include "vcl/qt/announce.h"

#include <QtGui/private/qspiaccessiblebridge_p.h>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>

// Resolves the widget's child to its accessible interface, whose id gives the object path, and
// emits the signal over the bridge's own connection. Nothing is sent while accessibility is
// inactive, without a bridge, or when the index yields no child.
void AnnounceNewName(QObject* widget, int child, const QString& name) {
  if (!QAccessible::isActive()) {
    return;
  }
  QSpiAccessibleBridge* bridge = QSpiAccessibleBridge::instance();
  QAccessibleInterface* parent = QAccessible::queryAccessibleInterface(widget);
  QAccessibleInterface* renamed = parent ? parent->child(child) : nullptr;
  if (!bridge || !renamed) {
    return;
  }
  const QDBusConnection bus = bridge->dBusConnection();
  // The objects' paths as Qt's bridge names them.
  const QString path =
      "/org/a11y/atspi/accessible/" + QString::number(QAccessible::uniqueId(renamed));
  // The application's bus name and root path travel as one structure, not as two separate
  // arguments.
  QDBusArgument application;
  application.beginStructure();
  application << bus.baseService() << QDBusObjectPath("/org/a11y/atspi/accessible/root");
  application.endStructure();
  QDBusMessage event =
      QDBusMessage::createSignal(path, "org.a11y.atspi.Event.Object", "PropertyChange");
  // Listeners decode these by position and type, so the two zeros, which carry nothing here, must
  // stay.
  event << QString("accessible-name") << 0 << 0 << QVariant::fromValue(QDBusVariant(name))
        << QVariant::fromValue(application);
  bus.send(event);
}
