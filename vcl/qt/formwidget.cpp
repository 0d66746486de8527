// The form's window: caption, placement on the screen, activation, closing.
#include "vcl/qt/formwidget.h"

#include <QCloseEvent>
#include <QMoveEvent>
#include <QScreen>
#include <QWindow>

#include "vcl/qt/convert.h"
#include "vcl/qt/titlebar.h"
#include "vcl/qt/windowsystem.h"

namespace {

// The window manager's frame around a window, as last seen on one of the program's windows:
// the best guess for a window that is not framed yet.
QMargins knownFrame;

}  // namespace

std::unique_ptr<FormWindow> MakeFormWindow(FormEvents& events) {
  return std::make_unique<FormWidget>(events);
}

FormWidget::FormWidget(FormEvents& events) : events_(&events), client_(new ClientArea(this)) {
  setAutoFillBackground(true);
  PlaceTitleBarAndClient();
}

// Hidden while it is still a form's window, so that it hides as one; the form is going, so it
// hears nothing of that.
FormWidget::~FormWidget() {
  events_ = nullptr;
  hide();
}

void FormWidget::setVisible(bool visible) {
  if (visible || isHidden()) {
    QWidget::setVisible(visible);
    return;
  }
  HideWindow(*this, [this] { QWidget::setVisible(false); });
}

void FormWidget::SetCaption(const String& caption) {
  caption_ = ToQString(caption);
  SetWindowTitle(*this, Title());
  if (titleBar_) {
    titleBar_->update();
  }
}

void FormWidget::SetTitleBar(TitleBarKind kind) {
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

void FormWidget::SetClientSize(int width, int height) {
  DropSizeConstraints();
  resize(width, height + TitleBarHeight());
  // Before the window shows, which is when it hears of its size, the controls have their sizes.
  PlaceTitleBarAndClient();
}

int FormWidget::TitleBarHeight() const {
  return titleBar_ ? titleBar_->height() : 0;
}

void FormWidget::PlaceTitleBarAndClient() {
  const int top = TitleBarHeight();
  if (titleBar_) {
    titleBar_->setGeometry(0, 0, width(), top);
  }
  client_->setGeometry(0, top, width(), height() - top);
}

void FormWidget::DropSizeConstraints() {
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void FormWidget::KeepAccessibleName() {
  setAccessibleName(Title());
}

QString FormWidget::Title() const {
  QString title = caption_;
  title.removeIf([](QChar character) { return character.category() == QChar::Other_Control; });
  return title;
}

void FormWidget::SetFrame(FrameKind kind, FormWindow* owner) {
  frame_ = kind;
  const Qt::WindowFlags fixedFrame = Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                     Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  switch (kind) {
    case FrameKind::Sizeable:
      setWindowFlags(Qt::Window);
      SetTitleBar(TitleBarKind::Desktop);
      return;
    case FrameKind::Dialog:
      setWindowFlags(Qt::Window | fixedFrame);
      SetTitleBar(TitleBarKind::Dialog);
      break;
    case FrameKind::Tool:
      setParent(owner ? static_cast<FormWidget*>(owner) : nullptr, ToolWindowType() | fixedFrame);
      SetTitleBar(TitleBarKind::Tool);
      break;
  }
  setFixedSize(size());
}

void FormWidget::SetColor(TColor color) {
  QPalette colours = palette();
  colours.setColor(QPalette::Window, ToQColor(color, colours));
  setPalette(colours);
}

void FormWidget::SetFont(const TFont& font) {
  setFont(ToQFont(font));
}

void FormWidget::Show() {
  if (!isVisible()) {
    PrepareToShow();
  }
  show();
  raise();
  activateWindow();
}

void FormWidget::PrepareToShow() {
  if (!focusWidget()) {
    focusNextPrevChild(true);
  }
  placed_ = FittedOnScreen(QRect(pos(), size().grownBy(knownFrame)));
  move(placed_);
  if (frame_ == FrameKind::Tool) {
    SkipTaskbar(*this);
  }
  // The real frame is known only once the window manager has put it up.
  fitPending_ = true;
}

void FormWidget::Activated() {
  if (events_) {
    events_->Activated();
  }
}

void FormWidget::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
    Activated();
  }
  QWidget::changeEvent(event);
}

void FormWidget::moveEvent(QMoveEvent* event) {
  const QMargins frame(
      geometry().left() - frameGeometry().left(), geometry().top() - frameGeometry().top(),
      frameGeometry().right() - geometry().right(), frameGeometry().bottom() - geometry().bottom());
  // In the middle of the window manager's framing Qt may take the window for being anywhere,
  // the screen's corner included: the frame is where the display server has it, or else where
  // the window was placed.
  if (fitPending_ && !frame.isNull()) {
    fitPending_ = false;
    knownFrame = frame;
    const QRect outer = ServerFrameGeometry(*this).value_or(QRect(placed_, size().grownBy(frame)));
    const QPoint fitted = FittedOnScreen(outer);
    if (fitted != outer.topLeft()) {
      move(fitted);
    }
  }
  QWidget::moveEvent(event);
}

void FormWidget::resizeEvent(QResizeEvent* event) {
  PlaceTitleBarAndClient();
  QWidget::resizeEvent(event);
}

void FormWidget::showEvent(QShowEvent* event) {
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
void FormWidget::RenewFixedSize() {
  if (minimumSize() != maximumSize()) {
    return;
  }
  const QSize fixed = size();
  DropSizeConstraints();
  setFixedSize(fixed);
  windowHandle()->resize(fixed);
}

void FormWidget::closeEvent(QCloseEvent* event) {
  event->accept();
  if (events_) {
    events_->Closed();
  }
}

QPoint FormWidget::FittedOnScreen(const QRect& outer) const {
  // A window on no screen, once the last one has gone, has nothing to fit.
  if (!screen()) {
    return outer.topLeft();
  }
  return ToQRect(FromQRect(outer).MovedInto(FromQRect(screen()->availableGeometry()))).topLeft();
}

bool PressWatcher::eventFilter(QObject* watched, QEvent* event) {
  const auto type = event->type();
  if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) &&
      watched->isWidgetType()) {
    if (auto* window = dynamic_cast<FormWidget*>(static_cast<QWidget*>(watched)->window())) {
      window->Activated();
    }
  }
  return false;
}
