// The grid widget: Qt's presses, drags, keys and paints handed to the grid, and the cells' focus
// and names told to assistive technology.
#include "vcl/qt/gridwidget.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

#include "vcl/qt/accessible_grid.h"
#include "vcl/qt/announce.h"
#include "vcl/qt/painter.h"

namespace {

// Any button other than right and middle comes out as left, so callers ask IsGridButton first: a
// back button would otherwise act as a left press.
TMouseButton ToMouseButton(Qt::MouseButton button) {
  switch (button) {
    case Qt::RightButton:
      return mbRight;
    case Qt::MiddleButton:
      return mbMiddle;
    default:
      return mbLeft;
  }
}

// Flags add up: a left press with Shift held gives ssShift | ssLeft. Key presses pass
// Qt::NoButton, so they carry modifiers only.
TShiftState ToShiftState(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
  TShiftState shift = 0;
  shift |= modifiers & Qt::ShiftModifier ? ssShift : 0;
  shift |= modifiers & Qt::ControlModifier ? ssCtrl : 0;
  shift |= modifiers & Qt::AltModifier ? ssAlt : 0;
  shift |= buttons & Qt::LeftButton ? ssLeft : 0;
  shift |= buttons & Qt::RightButton ? ssRight : 0;
  shift |= buttons & Qt::MiddleButton ? ssMiddle : 0;
  return shift;
}

// Keys without a case become 0, which keyPressEvent still hands to the grid.
Word ToVirtualKey(int key) {
  switch (key) {
    case Qt::Key_PageUp:
      return vkPrior;
    case Qt::Key_PageDown:
      return vkNext;
    case Qt::Key_End:
      return vkEnd;
    case Qt::Key_Home:
      return vkHome;
    case Qt::Key_Left:
      return vkLeft;
    case Qt::Key_Up:
      return vkUp;
    case Qt::Key_Right:
      return vkRight;
    case Qt::Key_Down:
      return vkDown;
    default:
      return 0;
  }
}

// A position in whole pixels: a fraction of one, as a scaled screen gives, lies in the pixel.
QPoint PixelAt(const QMouseEvent& event) {
  const QPointF position = event.position();
  // Floor, not the cast alone, which rounds towards zero: -0.5, just outside the left edge in a
  // drag, must give -1 and not pixel 0.
  return QPoint(static_cast<int>(std::floor(position.x())),
                static_cast<int>(std::floor(position.y())));
}

bool IsGridButton(Qt::MouseButton button) {
  return button == Qt::LeftButton || button == Qt::RightButton || button == Qt::MiddleButton;
}

// Qt asks this for objects of every class; null leaves the others to the remaining factories.
QAccessibleInterface* AccessibleOf(const QString&, QObject* object) {
  auto* grid = dynamic_cast<GridWidget*>(object);
  return grid ? MakeAccessibleGrid(grid, grid->Content()) : nullptr;
}

}  // namespace

std::unique_ptr<GridWindow> MakeGridWindow(GridContent& content) {
  // The static's initialiser runs once, so the factory is installed once however many grids are
  // made.
  [[maybe_unused]] static const bool accessible =
      (QAccessible::installFactory(&AccessibleOf), true);
  return std::make_unique<GridWidget>(content);
}

GridWidget::GridWidget(GridContent& content)
    : WidgetControl(static_cast<QWidget&>(*this)), content_(content) {
  setFocusPolicy(Qt::StrongFocus);
  // Qt no longer clears the background before a paint, so the grid has to cover every pixel of the
  // dirty parts itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void GridWidget::TellFocused(int col, int row) {
  if (QAccessible::isActive()) {
    // Cells are numbered row by row: with 7 columns, column 3 of row 2 is 2 * 7 + 3 = 17.
    Announce(this, QAccessible::Focus, IndexOf(col, row));
  }
}

void GridWidget::TellRenamed(int col, int row) {
  if (QAccessible::isActive()) {
    // The name is read from the content here, so the content must hold the new one before this
    // call.
    AnnounceNewName(this, IndexOf(col, row), ToQString(content_.CellName(col, row)));
  }
}

void GridWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  QtPainter drawing(painter, palette());
  std::vector<TRect> dirty;
  for (const QRect& part : event->region()) {
    // QRect's right and bottom are the last pixels inside, while these bounds lie one past them: a
    // part 10 wide at 0 has right() 9 and is passed as 0 to 10.
    dirty.push_back({part.left(), part.top(), part.right() + 1, part.bottom() + 1});
  }
  content_.Paint(drawing, dirty);
}

void GridWidget::Press(const QMouseEvent& event, bool isDouble) {
  if (!IsGridButton(event.button())) {
    return;
  }
  const QPoint point = PixelAt(event);
  const TShiftState shift =
      ToShiftState(event.modifiers(), event.buttons()) | (isDouble ? ssDouble : 0);
  content_.MouseDown(ToMouseButton(event.button()), shift, point.x(), point.y());
}

void GridWidget::mouseMoveEvent(QMouseEvent* event) {
  const QPoint point = PixelAt(*event);
  content_.MouseMove(ToShiftState(event->modifiers(), event->buttons()), point.x(), point.y());
}

void GridWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (IsGridButton(event->button())) {
    content_.MouseUp(ToMouseButton(event->button()));
  }
}

void GridWidget::keyPressEvent(QKeyEvent* event) {
  const TShiftState shift = ToShiftState(event->modifiers(), Qt::NoButton);
  if (!content_.KeyDown(ToVirtualKey(event->key()), shift)) {
    // The base class ignores the key, so that it travels on to the parent widget.
    QWidget::keyPressEvent(event);
  }
}

void GridWidget::FocusChanged(const QFocusEvent& event) {
  // True when the whole window gained or lost activation, false when the focus moved for another
  // reason.
  content_.FocusChanged(event.reason() == Qt::ActiveWindowFocusReason);
  // After Qt has told of the grid itself gaining the focus, so that the cell has the last word.
  if (event.gotFocus()) {
    // Queued with this as context, the call is dropped if the widget is destroyed first. The focus
    // may have moved on again by the time it runs.
    QMetaObject::invokeMethod(
        this, [this] { content_.AfterFocusGained(); }, Qt::QueuedConnection);
  }
}
