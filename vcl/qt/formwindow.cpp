// The form's window: caption, placement on the screen, activation, closing.
#include "vcl/qt/formwindow.h"

#include <QCloseEvent>
#include <QMoveEvent>
#include <QScreen>
#include <QWindow>

#include "vcl/qt/titlebar.h"
#include "vcl/qt/windowsystem.h"

namespace {

// The window manager's frame around a window, as last seen on one of the program's windows:
// the best guess for a window that is not framed yet.
QMargins knownFrame;

}  // namespace

FormWindow::FormWindow() : client_(new ClientArea(this)) {
  setAutoFillBackground(true);
  PlaceTitleBarAndClient();
}

// Hidden while it is still a form's window, so that it hides as one; the form is going, so it
// hears nothing of that.
FormWindow::~FormWindow() {
  OnActivated = nullptr;
  OnClosed = nullptr;
  hide();
}

void FormWindow::setVisible(bool visible) {
  if (visible || isHidden()) {
    QWidget::setVisible(visible);
    return;
  }
  HideWindow(*this, [this] { QWidget::setVisible(false); });
}

void FormWindow::SetCaption(const QString& caption) {
  caption_ = caption;
  SetWindowTitle(*this, Title());
  if (titleBar_) {
    titleBar_->update();
  }
}

void FormWindow::SetTitleBar(TitleBarKind kind) {
  const bool own = kind != TitleBarKind::Desktop && ClientDrawsTitleBars();
  const QSize client = client_->size();
  delete titleBar_;
  titleBar_ = own ? new TitleBar(this, kind == TitleBarKind::Tool) : nullptr;
  if (own) {
    // First among the window's children, as it is on the screen.
    titleBar_->stackUnder(client_);
    // Qt drops the hint beside a title or a close box, which its own title bar would draw.
    setWindowFlags((windowFlags() & Qt::WindowType_Mask) | Qt::FramelessWindowHint);
  }
  SetClientSize(client.width(), client.height());
}

void FormWindow::SetClientSize(int width, int height) {
  DropSizeConstraints();
  resize(width, height + TitleBarHeight());
  // Before the window shows, which is when it hears of its size, the controls have their sizes.
  PlaceTitleBarAndClient();
}

int FormWindow::TitleBarHeight() const {
  return titleBar_ ? titleBar_->height() : 0;
}

void FormWindow::PlaceTitleBarAndClient() {
  const int top = TitleBarHeight();
  if (titleBar_) {
    titleBar_->setGeometry(0, 0, width(), top);
  }
  client_->setGeometry(0, top, width(), height() - top);
}

void FormWindow::DropSizeConstraints() {
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void FormWindow::KeepAccessibleName() {
  setAccessibleName(Title());
}

QString FormWindow::Title() const {
  QString title = caption_;
  title.removeIf([](QChar character) { return character.category() == QChar::Other_Control; });
  return title;
}

void FormWindow::PrepareToShow(bool offTaskbar) {
  if (!focusWidget()) {
    focusNextPrevChild(true);
  }
  if (offTaskbar) {
    SkipTaskbar(*this);
  }
  FitOnScreen(knownFrame);
  // The real frame is known only once the window manager has put it up.
  fitPending_ = true;
}

void FormWindow::Activated() {
  if (OnActivated) {
    OnActivated();
  }
}

void FormWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
    fitPending_ = false;
    Activated();
  }
  QWidget::changeEvent(event);
}

void FormWindow::moveEvent(QMoveEvent* event) {
  const QMargins frame(
      geometry().left() - frameGeometry().left(), geometry().top() - frameGeometry().top(),
      frameGeometry().right() - geometry().right(), frameGeometry().bottom() - geometry().bottom());
  if (fitPending_ && !frame.isNull()) {
    fitPending_ = false;
    knownFrame = frame;
    FitOnScreen({});
  }
  QWidget::moveEvent(event);
}

void FormWindow::resizeEvent(QResizeEvent* event) {
  PlaceTitleBarAndClient();
  QWidget::resizeEvent(event);
}

void FormWindow::showEvent(QShowEvent* event) {
  RepublishTitle(*this, Title());
  if (!screenWatched_) {
    screenWatched_ = true;
    connect(windowHandle(), &QWindow::screenChanged, this, [this] { RenewFixedSize(); });
  }
  QWidget::showEvent(event);
}

// Qt keeps a window of fixed size at its device size on a screen of another scale, so that the
// content, drawn at the new scale, would be cut off: the size and the window manager's hints are
// given again, for the new screen.
void FormWindow::RenewFixedSize() {
  if (minimumSize() != maximumSize()) {
    return;
  }
  const QSize fixed = size();
  DropSizeConstraints();
  setFixedSize(fixed);
  windowHandle()->resize(fixed);
}

void FormWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  if (OnClosed) {
    OnClosed();
  }
}

void FormWindow::FitOnScreen(const QMargins& extraFrame) {
  // A window on no screen, once the last one has gone, has nothing to fit.
  if (!screen()) {
    return;
  }
  const QRect available = screen()->availableGeometry();
  const QRect frame = frameGeometry().marginsAdded(extraFrame);
  QPoint shift;
  if (frame.right() > available.right()) {
    shift.rx() = available.right() - frame.right();
  }
  if (frame.left() + shift.x() < available.left()) {
    shift.rx() = available.left() - frame.left();
  }
  if (frame.bottom() > available.bottom()) {
    shift.ry() = available.bottom() - frame.bottom();
  }
  if (frame.top() + shift.y() < available.top()) {
    shift.ry() = available.top() - frame.top();
  }
  if (!shift.isNull()) {
    move(pos() + shift);
  }
}

bool PressWatcher::eventFilter(QObject* watched, QEvent* event) {
  const auto type = event->type();
  if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) &&
      watched->isWidgetType()) {
    if (auto* window = dynamic_cast<FormWindow*>(static_cast<QWidget*>(watched)->window())) {
      window->Activated();
    }
  }
  return false;
}
