// The grid widget: a sunken border, 1-pixel lines after every cell, the cells painted by the
// program, the current cell's dotted focus mark; presses, drags and navigation keys.
#include "vcl/qt/gridwidget.h"

#include <QFocusEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "vcl/qt/announce.h"
#include "vcl/qt/convert.h"

namespace {

// The sunken border around the client area.
constexpr int kBorder = 2;
constexpr int kLineWidth = TDrawGrid::LineWidth;
// The grid's own colour, the system window colour.
constexpr TColor kGridColor = clWindow;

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

// The dotted mark of the focused cell, as the platform draws a focus rectangle: a checkered
// brush inverting every other pixel of the outline, those whose coordinates add up to an even
// number, along its four edges. The checks are logical pixels, whole at any scale.
void DrawFocusRect(QPainter& painter, const QRect& rect) {
  static const QBrush dots = [] {
    QImage checks(2, 2, QImage::Format_ARGB32);
    checks.fill(Qt::transparent);
    checks.setPixel(0, 0, qRgb(255, 255, 255));
    checks.setPixel(1, 1, qRgb(255, 255, 255));
    return QBrush(checks);
  }();
  painter.save();
  painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  painter.fillRect(rect.left(), rect.top(), rect.width(), 1, dots);
  painter.fillRect(rect.left(), rect.bottom(), rect.width(), 1, dots);
  painter.fillRect(rect.left(), rect.top() + 1, 1, rect.height() - 2, dots);
  painter.fillRect(rect.right(), rect.top() + 1, 1, rect.height() - 2, dots);
  painter.restore();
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

}  // namespace

GridWidget::GridWidget() {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void GridWidget::SetColCount(int colCount) {
  colCount_ = colCount;
  update();
}

void GridWidget::SetRowCount(int rowCount) {
  rowCount_ = rowCount;
  update();
}

void GridWidget::SetColWidth(int colWidth) {
  colWidth_ = colWidth;
  update();
}

void GridWidget::SetRowHeight(int rowHeight) {
  rowHeight_ = rowHeight;
  update();
}

QRect GridWidget::CellRect(int col, int row) const {
  return QRect(col * (colWidth_ + kLineWidth), row * (rowHeight_ + kLineWidth), colWidth_,
               rowHeight_);
}

QRect GridWidget::CellInWidget(int col, int row) const {
  return CellRect(col, row).translated(kBorder, kBorder);
}

QString GridWidget::CellName(int col, int row) const {
  return OnCellName ? OnCellName(col, row) : QString();
}

QRect GridWidget::ClientArea() const {
  return QRect(0, 0, width() - 2 * kBorder, height() - 2 * kBorder);
}

QPoint GridWidget::ClientPoint(const QMouseEvent& event) const {
  const QPointF position = event.position();
  return QPoint(static_cast<int>(std::floor(position.x())) - kBorder,
                static_cast<int>(std::floor(position.y())) - kBorder);
}

void GridWidget::InvalidateCell(int col, int row) {
  update(CellInWidget(col, row));
  // The pressed cell's new name is told once the press is handled, after its focus.
  const bool pressedCell = pressing_ && col == col_ && row == row_;
  if (QAccessible::isActive() && !pressedCell) {
    AnnounceNewName(this, row * colCount_ + col, CellName(col, row));
  }
}

void GridWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  DrawSunkenFrame(painter, rect(), palette());
  painter.translate(kBorder, kBorder);
  const QRegion dirty = event->region().translated(-kBorder, -kBorder) & ClientArea();
  painter.setClipRegion(dirty);
  const QColor background = ToQColor(kGridColor, palette());
  for (const QRect& part : dirty) {
    painter.fillRect(part, background);
  }
  // Lines that would vanish into a silver grid turn grey.
  const QColor silver = ToQColor(clSilver, palette());
  DrawLines(painter, background == silver ? ToQColor(clGray, palette()) : silver);
  for (int row = 0; row < rowCount_; ++row) {
    for (int col = 0; col < colCount_; ++col) {
      if (dirty.intersects(CellRect(col, row))) {
        DrawCell(painter, col, row);
      }
    }
  }
}

void GridWidget::DrawLines(QPainter& painter, const QColor& color) const {
  const int right = colCount_ * (colWidth_ + kLineWidth);
  const int bottom = rowCount_ * (rowHeight_ + kLineWidth);
  for (int col = 1; col <= colCount_; ++col) {
    painter.fillRect(col * (colWidth_ + kLineWidth) - kLineWidth, 0, kLineWidth, bottom, color);
  }
  for (int row = 1; row <= rowCount_; ++row) {
    painter.fillRect(0, row * (rowHeight_ + kLineWidth) - kLineWidth, right, kLineWidth, color);
  }
}

bool GridWidget::IsSelected(int col, int row) const {
  return col >= std::min(col_, anchorCol_) && col <= std::max(col_, anchorCol_) &&
         row >= std::min(row_, anchorRow_) && row <= std::max(row_, anchorRow_);
}

void GridWidget::DrawCell(QPainter& painter, int col, int row) {
  const QRect cell = CellRect(col, row);
  const bool selected = IsSelected(col, row);
  const bool focused = col == col_ && row == row_ && IsActiveControl();
  const TGridDrawState state = (selected ? gdSelected : 0) | (focused ? gdFocused : 0);
  painter.fillRect(cell, ToQColor(selected && !focused ? clHighlight : kGridColor, palette()));
  if (OnDrawCell) {
    painter.save();
    OnDrawCell(painter, col, row, cell, state);
    painter.restore();
  }
  if (focused) {
    DrawFocusRect(painter, cell);
  }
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
  TShiftState shift = ToShiftState(event.modifiers(), event.buttons());
  pressing_ = true;
  int col = 0;
  int row = 0;
  if (button == Qt::LeftButton && !isDouble && CellAt(point.x(), point.y(), col, row)) {
    if (shift & ssShift) {
      MoveAnchor(col, row);
    } else {
      MoveCurrent(col, row, false);
    }
    selecting_ = true;
  }
  if (isDouble) {
    shift |= ssDouble;
  }
  if (OnMouseDown) {
    OnMouseDown(ToMouseButton(button), shift, point.x(), point.y());
  }
  pressing_ = false;
  AnnouncePressedCell();
}

void GridWidget::mouseMoveEvent(QMouseEvent* event) {
  if (!selecting_ || !(event->buttons() & Qt::LeftButton)) {
    return;
  }
  const QPoint point = ClientPoint(*event);
  const int col = std::clamp(point.x() / (colWidth_ + kLineWidth), 0, colCount_ - 1);
  const int row = std::clamp(point.y() / (rowHeight_ + kLineWidth), 0, rowCount_ - 1);
  MoveAnchor(col, row);
}

void GridWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    selecting_ = false;
  }
}

void GridWidget::keyPressEvent(QKeyEvent* event) {
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  const int lastCol = colCount_ - 1;
  const int lastRow = rowCount_ - 1;
  int col = col_;
  int row = row_;
  // Every cell is always in view, so a page is the whole grid.
  switch (event->key()) {
    case Qt::Key_Left:
      col = ctrl ? 0 : col - 1;
      break;
    case Qt::Key_Right:
      col = ctrl ? lastCol : col + 1;
      break;
    case Qt::Key_Up:
      row -= 1;
      break;
    case Qt::Key_Down:
      row += 1;
      break;
    case Qt::Key_Home:
      col = 0;
      row = ctrl ? 0 : row;
      break;
    case Qt::Key_End:
      col = lastCol;
      row = ctrl ? lastRow : row;
      break;
    case Qt::Key_PageUp:
      row = 0;
      break;
    case Qt::Key_PageDown:
      row = lastRow;
      break;
    default:
      QWidget::keyPressEvent(event);
      return;
  }
  MoveCurrent(std::clamp(col, 0, lastCol), std::clamp(row, 0, lastRow),
              event->modifiers() & Qt::ShiftModifier);
}

// The focus mark follows the window's active control, not the window's activation.
void GridWidget::FocusChanged(const QFocusEvent& event) {
  if (event.reason() != Qt::ActiveWindowFocusReason) {
    InvalidateCell(col_, row_);
  }
  // After Qt has told of the grid itself gaining the focus, so that the cell has the last word.
  if (event.gotFocus()) {
    QMetaObject::invokeMethod(
        this, [this] { AnnounceFocusedCell(); }, Qt::QueuedConnection);
  }
}

bool GridWidget::CellAt(int x, int y, int& col, int& row) const {
  if (x < 0 || y < 0) {
    return false;
  }
  col = x / (colWidth_ + kLineWidth);
  row = y / (rowHeight_ + kLineWidth);
  return col < colCount_ && row < rowCount_;
}

void GridWidget::MoveCurrent(int col, int row, bool extend) {
  if (col == col_ && row == row_ && (extend || (col == anchorCol_ && row == anchorRow_))) {
    return;
  }
  // From one focused cell to another only the focus mark moves: the cells' backgrounds stay.
  const bool onlyTheMarkMoves =
      !extend && col_ == anchorCol_ && row_ == anchorRow_ && IsActiveControl();
  const auto invalidate =
      onlyTheMarkMoves ? &GridWidget::InvalidateFocusMark : &GridWidget::InvalidateSelection;
  (this->*invalidate)();
  col_ = col;
  row_ = row;
  if (!extend) {
    anchorCol_ = col;
    anchorRow_ = row;
  }
  (this->*invalidate)();
  AnnounceFocusedCell();
}

void GridWidget::AnnounceFocusedCell() {
  if (!QAccessible::isActive() || !hasFocus() || pressing_) {
    return;
  }
  announcedIndex_ = row_ * colCount_ + col_;
  announcedName_ = CellName(col_, row_);
  Announce(this, QAccessible::Focus, announcedIndex_);
}

// A screen reader may take the cell under the pointer for the focused one before it hears of
// the focus, and then stays silent about it: the cell's new name is what it speaks then.
void GridWidget::AnnouncePressedCell() {
  if (!QAccessible::isActive() || !hasFocus()) {
    return;
  }
  const int index = row_ * colCount_ + col_;
  const QString name = CellName(col_, row_);
  if (index != announcedIndex_) {
    Announce(this, QAccessible::Focus, index);
  }
  if (index != announcedIndex_ || name != announcedName_) {
    AnnounceNewName(this, index, name);
  }
  announcedIndex_ = index;
  announcedName_ = name;
}

void GridWidget::InvalidateFocusMark() {
  const QRect cell = CellInWidget(col_, row_);
  update(cell.left(), cell.top(), cell.width(), 1);
  update(cell.left(), cell.bottom(), cell.width(), 1);
  update(cell.left(), cell.top(), 1, cell.height());
  update(cell.right(), cell.top(), 1, cell.height());
}

void GridWidget::MoveAnchor(int col, int row) {
  if (col == anchorCol_ && row == anchorRow_) {
    return;
  }
  InvalidateSelection();
  anchorCol_ = col;
  anchorRow_ = row;
  InvalidateSelection();
}

void GridWidget::InvalidateSelection() {
  const QRect first = CellRect(std::min(col_, anchorCol_), std::min(row_, anchorRow_));
  const QRect last = CellRect(std::max(col_, anchorCol_), std::max(row_, anchorRow_));
  update(first.united(last).translated(kBorder, kBorder));
}

bool GridWidget::IsActiveControl() const {
  return window()->focusWidget() == this;
}
