// The window system on Qt: QApplication with the display it chose, its event loop, its message
// boxes, its palette and its image readers.
#include "vcl/backend/application.h"

#include <QAccessible>
#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QMessageBox>
#include <QPointer>

#include <new>
#include <string>
#include <utility>

#include "vcl/qt/accessible_form.h"
#include "vcl/qt/convert.h"
#include "vcl/qt/fatal.h"
#include "vcl/qt/formwidget.h"
#include "vcl/qt/windowsystem.h"

namespace {

// The application this module made, as opposed to one the program's host made before it. Not a
// static owner: when the display goes away, Qt's platform ends the program by exit(1) from
// inside the event loop, and the exit handlers would then destroy the application under windows
// that are still alive. Only StopWindowSystem, after the windows, deletes it.
QApplication* application = nullptr;

// False when there is no display to show windows on.
bool CreateQtApplication(const ProgramName& program) {
  EndFatalErrorsWithOneLine(program.Name);
  EndGLibErrorsWithOneLine();
  EndWhereTheLimitsAreTooLow();
  const std::optional<DisplayChoice> display = ChooseDisplay();
  if (!display) {
    return false;
  }
  // The program takes no command line: Qt sees only the program's name, which also becomes the
  // windows' class that the launcher names.
  // Qt aborts when its platform cannot connect, as happens when the display goes away after the
  // check: a platform that needs no display stands behind it, so that the program can end.
  static std::string name = program.Name;
  static std::string platforms = display->Platform().toStdString() + ";minimal";
  static std::string platformOption = "-platform";
  static char* argv[] = {name.data(), platformOption.data(), platforms.data(), nullptr};
  static int argc = display->Platform().isEmpty() ? 1 : 3;
  application = new QApplication(argc, argv);
  // Qt's accessibility bridge, made when it is first asked for, starts the thread of its D-Bus
  // connection: it is made here, once there is room for Qt's threads.
  EndWhereQtsThreadsCannotStart();
  QAccessible::isActive();
  QGuiApplication::setDesktopFileName(program.DesktopEntry);
  // Closing the main form ends the program even while another window shows.
  QApplication::setQuitOnLastWindowClosed(false);
  // The check's connection was still open, so the server itself refused Qt's: that is said as it
  // is, rather than that there is no display.
  if (display->Platform() == "xcb" && QGuiApplication::platformName() != "xcb") {
    EndWithOneLine("the X server answered, then refused Qt's connection to it");
  }
  // A platform that starts without a screen, as the framebuffer does without a device, has
  // nowhere to show the windows either.
  return !QGuiApplication::screens().isEmpty() &&
         (display->Platform().isEmpty() || QGuiApplication::platformName() == display->Platform());
}

QByteArray FormatOf(PictureKind kind) {
  return kind == PictureKind::Png ? "png" : "jpeg";
}

}  // namespace

bool StartWindowSystem(const ProgramName& program) {
  if (!QApplication::instance() && !CreateQtApplication(program)) {
    return false;
  }
  static PressWatcher pressWatcher;
  QApplication::instance()->installEventFilter(&pressWatcher);
  [[maybe_unused]] static const bool accessible =
      (QAccessible::installFactory(&AccessibleForm), true);
  return true;
}

void StopWindowSystem() {
  delete std::exchange(application, nullptr);
}

void RunEventLoop() {
  QApplication::exec();
}

void QuitEventLoop() {
  QCoreApplication::quit();
}

// Linux task bars show the windows' titles; the desktop file names the application.
void SetApplicationTitle(const String&) {}

void ShowMessageBox(FormWindow* owner, const String& text, const String& caption,
                    MessageIcon icon) {
  const QMessageBox::Icon shown = icon == MessageIcon::Error         ? QMessageBox::Critical
                                  : icon == MessageIcon::Information ? QMessageBox::Information
                                                                     : QMessageBox::NoIcon;
  auto* window = static_cast<FormWidget*>(owner);
  QPointer<QWidget> focus = window ? window->focusWidget() : nullptr;
  QMessageBox box(shown, ToQString(caption), ToQString(text), QMessageBox::Ok, window);
  // As written: Qt would take a text with a tag or an entity in it for rich text.
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
  if (window && window->isVisible()) {
    window->activateWindow();
    if (focus) {
      focus->setFocus(Qt::OtherFocusReason);
    }
  }
}

String ExecutablePath() {
  return FromQString(QCoreApplication::applicationFilePath());
}

TColor SchemeColor(TColor color) {
  if (!(color & 0x80000000)) {
    return color;
  }
  const QColor shown = ToQColor(color, QGuiApplication::palette());
  return RGB(shown.red(), shown.green(), shown.blue());
}

std::optional<DecodedPicture> DecodeEmbeddedPicture(std::string_view bytes, PictureKind kind,
                                                    int width, int height) {
  QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  QImageReader reader(&buffer, FormatOf(kind));
  reader.setAutoDetectImageFormat(false);
  const QSize size(width, height);
  if (reader.size() != size) {
    return std::nullopt;
  }
  QImage image;
  if (!reader.read(&image)) {
    // Qt's reader says no more when it cannot have the memory for the picture than when the
    // bytes are wrong.
    if (QImage(size, QImage::Format_RGB32).isNull()) {
      throw std::bad_alloc();
    }
    return std::nullopt;
  }
  if (image.size() != size) {
    return std::nullopt;
  }
  // The conversion leaves the image as it was when it cannot have the memory.
  image.convertTo(QImage::Format_RGB32);
  if (image.format() != QImage::Format_RGB32) {
    throw std::bad_alloc();
  }
  DecodedPicture picture{width, height, {}};
  picture.Pixels.reserve(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
    picture.Pixels.insert(picture.Pixels.end(), row, row + width);
  }
  return picture;
}
