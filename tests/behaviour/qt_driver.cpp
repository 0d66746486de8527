// The behaviour suites' driver over Qt: QTest's mouse and key events on the widgets, what the
// screen shows of a window, and the application's modal message boxes.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "tests/behaviour/driver.h"
#include "tests/platform/qt/qt_access.h"

namespace test {

namespace {

// The left button is the default case, so a value not listed is pressed as the left one too.
Qt::MouseButton QtButton(TMouseButton button) {
  switch (button) {
    case mbRight:
      return Qt::RightButton;
    case mbMiddle:
      return Qt::MiddleButton;
    default:
      return Qt::LeftButton;
  }
}

Qt::KeyboardModifiers QtModifiers(TShiftState keys) {
  Qt::KeyboardModifiers modifiers;
  modifiers.setFlag(Qt::ShiftModifier, keys & ssShift);
  modifiers.setFlag(Qt::ControlModifier, keys & ssCtrl);
  return modifiers;
}

// Return is the main key and Enter the keypad's; Qt tells them apart. There is no default case, so
// a compiler can warn when a new Key is not handled.
Qt::Key QtKey(Key key) {
  switch (key) {
    case Key::Tab:
      return Qt::Key_Tab;
    case Key::Return:
      return Qt::Key_Return;
    case Key::Enter:
      return Qt::Key_Enter;
    case Key::Space:
      return Qt::Key_Space;
    case Key::Left:
      return Qt::Key_Left;
    case Key::Right:
      return Qt::Key_Right;
    case Key::Up:
      return Qt::Key_Up;
    case Key::Down:
      return Qt::Key_Down;
    case Key::Home:
      return Qt::Key_Home;
    case Key::End:
      return Qt::Key_End;
    case Key::PageUp:
      return Qt::Key_PageUp;
    case Key::PageDown:
      return Qt::Key_PageDown;
  }
  return Qt::Key_unknown;
}

// Icons the program is not expected to use, such as a warning's, come out as None and so fail a
// test that expects Error or Information.
MessageIcon IconOf(QMessageBox::Icon icon) {
  switch (icon) {
    case QMessageBox::Critical:
      return MessageIcon::Error;
    case QMessageBox::Information:
      return MessageIcon::Information;
    default:
      return MessageIcon::None;
  }
}

}  // namespace

bool WaitFor(const std::function<bool()>& done) {
  // Keeps handling events between the checks of done(), so the program's timers and paints go on
  // during the wait.
  return QTest::qWaitFor(done, static_cast<int>(kPatience.count()));
}

void HandleEvents() {
  QCoreApplication::processEvents();
}

bool WaitUntilShown(const TForm* form) {
  return QTest::qWaitForWindowExposed(Widget(form));
}

// QTest keeps the buttons held between a press and its release.
void Press(const TControl* control, TMouseButton button, int x, int y, TShiftState keys) {
  // QTest takes a null point for the widget's centre, and QPoint(0, 0) is null: callers must
  // choose another pixel.
  QTest::mousePress(Widget(control), QtButton(button), QtModifiers(keys), QPoint(x, y));
}

void Release(const TControl* control, TMouseButton button, int x, int y, TShiftState keys) {
  QTest::mouseRelease(Widget(control), QtButton(button), QtModifiers(keys), QPoint(x, y));
}

// Qt delivers the second press of a double click as a double-click event instead of a press.
void DoublePress(const TControl* control, TMouseButton button, int x, int y) {
  QTest::mouseDClick(Widget(control), QtButton(button), {}, QPoint(x, y));
}

void Type(const TControl* control, Key key, TShiftState keys) {
  QTest::keyClick(Widget(control), QtKey(key), QtModifiers(keys));
  // Carries out what the key left in the queue, such as repaints, before the caller looks at the
  // result.
  QCoreApplication::processEvents();
}

bool HasFocus(const TControl* control) {
  return QApplication::focusWidget() == Widget(control);
}

void Focus(const TControl* control) {
  Widget(control)->setFocus(Qt::TabFocusReason);
}

bool IsActive(const TForm* form) {
  return QApplication::activeWindow() == Widget(form);
}

// At once, as offscreen has no window manager to ask.
void Activate(const TForm* form) {
  QApplication::setActiveWindow(Widget(form));
  QCoreApplication::processEvents();
}

void DeactivateProgram() {
  QApplication::setActiveWindow(nullptr);
  QCoreApplication::processEvents();
}

void CloseByItsBox(const TForm* form) {
  Widget(form)->close();
  QCoreApplication::processEvents();
}

Pixels Seen(const TForm* form) {
  const QImage image = ScreenImage(form);
  Pixels pixels{image.width(), image.height(), {}};
  // Widened before multiplying, so that the product is not worked out in int.
  pixels.Colors.reserve(static_cast<size_t>(image.width()) * image.height());
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      // QRgb keeps red in its high colour byte and TColor in its lowest, so the parts are taken
      // out and put together again. Rows run in the outer loop, as Pixels::At expects.
      pixels.Colors.push_back(RGB(qRed(pixel), qGreen(pixel), qBlue(pixel)));
    }
  }
  return pixels;
}

String Title(const TForm* form) {
  return Widget(form)->windowTitle().toStdU16String();
}

Place PlaceOf(const TForm* form) {
  const QWidget* window = Widget(form);
  // For a top-level widget, x() and y() include the window's frame while width() and height()
  // leave it out, which is just what Place asks for.
  return {window->x(), window->y(), window->width(), window->height()};
}

TRect BoundsOf(const TControl* control) {
  const QRect bounds = Widget(control)->geometry();
  // QRect's right() is the last pixel inside: for a control at 112 that is 410 wide it gives 521,
  // and 1 more makes the exclusive edge 522.
  return {bounds.left(), bounds.top(), bounds.right() + 1, bounds.bottom() + 1};
}

// Polls for the active modal box from a timer, which the box's own event loop runs.
struct BoxCatcher::Watch {
  std::function<void()> whileOpen;
  std::vector<SeenBox> seen;
  QTimer timer;
  // Set while a box is being dealt with. whileOpen may handle events itself, and the timer would
  // then poll again, note the same box twice and start whileOpen inside itself.
  bool busy = false;

  void Poll() {
    // Null when no modal widget is open or when it is not a message box; the poll then waits for
    // the next tick.
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (busy || !box || !box->isVisible()) {
      return;
    }
    busy = true;
    // Either may be missing; the box then counts as not owned by the main form, and Widget is not
    // called.
    const TForm* main = Application ? Application->MainForm() : nullptr;
    // The values follow the order of SeenBox's fields. The buttons must equal Ok exactly, so a
    // second button makes OkOnly false. Only PlainText rules out that Qt reads tags in the text as
    // formatting.
    seen.push_back({box->windowTitle().toStdU16String(), box->text().toStdU16String(),
                    IconOf(box->icon()), box->standardButtons() == QMessageBox::Ok,
                    main && box->parentWidget() == Widget(main),
                    box->textFormat() == Qt::PlainText});
    if (whileOpen) {
      whileOpen();
    }
    // Ends the box's event loop, so the program's call returns. It comes last, as the box may be
    // gone afterwards, and it needs the box to have an OK button.
    box->button(QMessageBox::Ok)->click();
    busy = false;
  }
};

BoxCatcher::BoxCatcher(std::function<void()> whileOpen) : watch_(std::make_unique<Watch>()) {
  watch_->whileOpen = std::move(whileOpen);
  // The plain pointer stays valid: the Watch is on the heap, and the timer that calls the function
  // is part of it, so both end together.
  QObject::connect(&watch_->timer, &QTimer::timeout, [watch = watch_.get()] { watch->Poll(); });
  watch_->timer.start(1);
}

// Defined here, where Watch is complete; unique_ptr could not delete it from the header's forward
// declaration.
BoxCatcher::~BoxCatcher() = default;

const std::vector<SeenBox>& BoxCatcher::Seen() const {
  return watch_->seen;
}

}  // namespace test
