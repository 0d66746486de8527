// The Windows desktop beneath Qt's windows platform, where the original platform's facts hold
// but for one: Qt names a window with an empty title after the application.
#include "vcl/qt/windowsystem.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QWidget>

#include "vcl/qt/convert.h"
#include "vcl/win32/window.h"

namespace {

// Once Qt has made the window, its text is written here: Qt would put the application's name
// in an empty one, and skip a title it holds already though the window shows another.
bool WriteNativeTitle(QWidget& window, const QString& title) {
  if (!window.testAttribute(Qt::WA_WState_Created) ||
      QGuiApplication::platformName() != "windows") {
    return false;
  }
  WriteWindowText(static_cast<std::uintptr_t>(window.winId()),
                  reinterpret_cast<const char16_t*>(title.utf16()));
  return true;
}

}  // namespace

std::optional<DisplayChoice> ChooseDisplay() {
  return DisplayChoice(QString());
}

// Qt draws no bitmap face, and the classic interface font is one: its TrueType successor stands
// in, or where that is missing too, as on some Wine prefixes, the desktop's interface face rather
// than Qt's own fallback, a serif one.
QFont DesktopFont() {
  static const QFont font = [] {
    for (const QString family : {ToQString(DesktopFontName), QString("Microsoft Sans Serif")}) {
      if (QFontDatabase::isScalable(family)) {
        return QFont(family);
      }
    }
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  }();
  return font;
}

void SetWindowTitle(QWidget& window, const QString& title) {
  if (!WriteNativeTitle(window, title)) {
    window.setWindowTitle(title);
  }
}

Qt::WindowType ToolWindowType() {
  return Qt::Tool;
}

bool ClientDrawsTitleBars() {
  return false;
}

void RepublishTitle(QWidget& window, const QString& title) {
  WriteNativeTitle(window, title);
}

// An owned window never has an entry of its own in the task bar.
void SkipTaskbar(QWidget&) {}

void HideWindow(QWidget&, const std::function<void()>& hide) {
  hide();
}
