// The grid widget: a sunken border around the client area that the grid paints, Qt's presses,
// drags and keys handed to the grid, and the cells' focus and names told to assistive technology.
#include "vcl/qt/gridwidget.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

#include "vcl/qt/announce.h"

namespace {

// The sunken border around the client area.
constexpr int kBorder = 2;

// The sunken border, as the original platform draws it: dark above and left, light below and
// right, and within that shadow and midlight. Each line is a filled logical pixel, so that at any
// scale the border is whole; Qt's own panel draws one-device-pixel lines, which leave the rest of
// each line unpainted at scales above 1.
void DrawSunkenFrame(QPainter& painter, const QRect& rect, const QPalette& palette) {
  const int x = rect.x();
  const int y = rect.y();
  const int w = rect.width();
  const int h = rect.height();
  painter.fillRect(x, y, 1, h - 1, palette.dark());
  painter.fillRect(x, y, w - 1, 1, palette.dark());
  painter.fillRect(x, y + h - 1, w, 1, palette.light());
  painter.fillRect(x + w - 1, y, 1, h, palette.light());
  painter.fillRect(x + 1, y + 1, 1, h - 3, palette.shadow());
  painter.fillRect(x + 1, y + 1, w - 3, 1, palette.shadow());
  painter.fillRect(x + 1, y + h - 2, w - 2, 1, palette.midlight());
  painter.fillRect(x + w - 2, y + 1, 1, h - 2, palette.midlight());
}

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

}  // namespace

GridWidget::GridWidget(GridCells& cells) : cells_(cells) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

QRect GridWidget::CellInWidget(int col, int row) const {
  return cells_.CellRect(col, row).translated(kBorder, kBorder);
}

QRect GridWidget::ClientArea() const {
  return QRect(0, 0, width() - 2 * kBorder, height() - 2 * kBorder);
}

QPoint GridWidget::ClientPoint(const QMouseEvent& event) const {
  const QPointF position = event.position();
  return QPoint(static_cast<int>(std::floor(position.x())) - kBorder,
                static_cast<int>(std::floor(position.y())) - kBorder);
}

void GridWidget::InvalidateClient(const QRect& rect) {
  update(rect.translated(kBorder, kBorder));
}

void GridWidget::InvalidateCell(int col, int row) {
  update(CellInWidget(col, row));
  // The pressed cell's new name is told once the press is handled, after its focus.
  const bool pressedCell = pressing_ && col == CurrentCol() && row == CurrentRow();
  if (QAccessible::isActive() && !pressedCell) {
    AnnounceNewName(this, row * ColCount() + col, CellName(col, row));
  }
}

void GridWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  DrawSunkenFrame(painter, rect(), palette());
  painter.translate(kBorder, kBorder);
  const QRegion dirty = event->region().translated(-kBorder, -kBorder) & ClientArea();
  painter.setClipRegion(dirty);
  cells_.PaintClient(painter, dirty);
}

void GridWidget::Press(const QMouseEvent& event, bool isDouble) {
  const Qt::MouseButton button = event.button();
  if (button != Qt::LeftButton && button != Qt::RightButton && button != Qt::MiddleButton) {
    return;
  }
  const QPoint point = ClientPoint(event);
  // Outside the client area (on the border, or elsewhere while the mouse is held by the grid)
  // only a press made while the left button pressed in the grid is still down counts.
  const bool leftHeld = event.buttons() & ~button & Qt::LeftButton;
  if (!ClientArea().contains(point) && !leftHeld) {
    return;
  }
  const TShiftState shift =
      ToShiftState(event.modifiers(), event.buttons()) | (isDouble ? ssDouble : 0);
  pressing_ = true;
  cells_.ButtonPressed(ToMouseButton(button), shift, point.x(), point.y());
  pressing_ = false;
  AnnouncePressedCell();
}

void GridWidget::mouseMoveEvent(QMouseEvent* event) {
  const QPoint point = ClientPoint(*event);
  cells_.PointerMoved(ToShiftState(event->modifiers(), event->buttons()), point.x(), point.y());
}

void GridWidget::mouseReleaseEvent(QMouseEvent* event) {
  const Qt::MouseButton button = event->button();
  if (button == Qt::LeftButton || button == Qt::RightButton || button == Qt::MiddleButton) {
    cells_.ButtonReleased(ToMouseButton(button));
  }
}

void GridWidget::keyPressEvent(QKeyEvent* event) {
  const TShiftState shift = ToShiftState(event->modifiers(), Qt::NoButton);
  if (!cells_.KeyPressed(ToVirtualKey(event->key()), shift)) {
    QWidget::keyPressEvent(event);
  }
}

// The focus mark follows the window's active control, not the window's activation.
void GridWidget::FocusChanged(const QFocusEvent& event) {
  if (event.reason() != Qt::ActiveWindowFocusReason) {
    InvalidateCell(CurrentCol(), CurrentRow());
  }
  // After Qt has told of the grid itself gaining the focus, so that the cell has the last word.
  if (event.gotFocus()) {
    QMetaObject::invokeMethod(
        this, [this] { AnnounceFocusedCell(); }, Qt::QueuedConnection);
  }
}

void GridWidget::AnnounceFocusedCell() {
  if (!QAccessible::isActive() || !hasFocus() || pressing_) {
    return;
  }
  announcedIndex_ = CurrentRow() * ColCount() + CurrentCol();
  announcedName_ = CellName(CurrentCol(), CurrentRow());
  Announce(this, QAccessible::Focus, announcedIndex_);
}

// A screen reader may take the cell under the pointer for the focused one before it hears of
// the focus, and then stays silent about it: the cell's new name is what it speaks then.
void GridWidget::AnnouncePressedCell() {
  if (!QAccessible::isActive() || !hasFocus()) {
    return;
  }
  const int index = CurrentRow() * ColCount() + CurrentCol();
  const QString name = CellName(CurrentCol(), CurrentRow());
  if (index != announcedIndex_) {
    Announce(this, QAccessible::Focus, index);
  }
  if (index != announcedIndex_ || name != announcedName_) {
    AnnounceNewName(this, index, name);
  }
  announcedIndex_ = index;
  announcedName_ = name;
}

bool GridWidget::IsActiveControl() const {
  return window()->focusWidget() == this;
}
