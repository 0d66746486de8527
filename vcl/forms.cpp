// Forms over top-level QWidgets, and the application over QApplication.
#include "forms.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMoveEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <filesystem>
#include <string>
#include <utility>

#include "qtglue.h"
#include "windowsystem.h"

TApplication* Application = nullptr;

namespace {

// The window manager's frame around a window, as last seen on one of the program's windows:
// the best guess for a window that is not framed yet.
QMargins knownFrame;

}  // namespace

class FormWindow : public QWidget {
 public:
  explicit FormWindow(TForm& form) : form_(form) {}

  const TForm& Form() const { return form_; }

  // A press in the window makes its form the active one.
  void Pressed() {
    if (Application) {
      Application->FormActivated(form_);
    }
  }

  // What a hidden form needs before it is shown: the focus on its first control, as the
  // window's active control from the first paint on, a place on the screen, and for a tool
  // window no entry in the task bar.
  void PrepareToShow(bool offTaskbar) {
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

 protected:
  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
      fitPending_ = false;
      if (Application) {
        Application->FormActivated(form_);
      }
    }
    QWidget::changeEvent(event);
  }

  void moveEvent(QMoveEvent* event) override {
    const QMargins frame(geometry().left() - frameGeometry().left(),
                         geometry().top() - frameGeometry().top(),
                         frameGeometry().right() - geometry().right(),
                         frameGeometry().bottom() - geometry().bottom());
    if (fitPending_ && !frame.isNull()) {
      fitPending_ = false;
      knownFrame = frame;
      FitOnScreen({});
    }
    QWidget::moveEvent(event);
  }

  void showEvent(QShowEvent* event) override {
    if (form_.caption_.empty()) {
      PublishWindowTitle(*this, {});
    }
    QWidget::showEvent(event);
  }

  void closeEvent(QCloseEvent* event) override {
    event->accept();
    if (Application && Application->MainForm() == &form_) {
      QCoreApplication::quit();
    }
  }

 private:
  // Keeps the place the form asks for, unless part of the framed window would lie outside the
  // screen's available area: then moves it in just enough. extraFrame is added to the frame
  // that Qt knows of.
  void FitOnScreen(const QMargins& extraFrame) {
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

  TForm& form_;
  bool fitPending_ = false;
};

namespace {

// A form is a frame named by its caption as it stands, the empty one included, which Qt's
// window title never holds.
class FormAccessible : public QAccessibleWidget {
 public:
  explicit FormAccessible(FormWindow* window) : QAccessibleWidget(window, QAccessible::Window) {}

  QString text(QAccessible::Text type) const override {
    if (type == QAccessible::Name) {
      return ToQString(static_cast<FormWindow*>(widget())->Form().Caption());
    }
    return QAccessibleWidget::text(type);
  }
};

// Qt's own widgets have their interfaces from Qt; the library's own are made here.
QAccessibleInterface* AccessibleWidget(const QString&, QObject* object) {
  if (auto* window = dynamic_cast<FormWindow*>(object)) {
    return new FormAccessible(window);
  }
  if (QAccessibleInterface* grid = AccessibleGrid(object)) {
    return grid;
  }
  return AccessibleImage(object);
}

// A press in one of the program's windows makes its form the active one before the press is
// handled, as on the original platform, whenever the window manager's focus change arrives.
class PressWatcher : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const auto type = event->type();
    if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) &&
        watched->isWidgetType()) {
      if (auto* window = dynamic_cast<FormWindow*>(static_cast<QWidget*>(watched)->window())) {
        window->Pressed();
      }
    }
    return false;
  }
};

}  // namespace

void ShowHandlerError(const std::exception& error) {
  if (Application) {
    Application->ShowException(error);
  }
}

TForm::TForm() : TComponent(nullptr), window_(new FormWindow(*this)) {
  window_->setAutoFillBackground(true);
  ApplyFrame();
}

TForm::~TForm() {
  // The controls let go of their widgets before the window takes its children with it.
  DestroyComponents();
  delete window_;
}

String TForm::Caption() const {
  return caption_;
}
void TForm::SetCaption(const String& Caption) {
  caption_ = Caption;
  const QString title = ToQString(Caption);
  // Qt would publish the application's name for an empty title, and nothing at all for the title
  // it holds already, which it may no longer show after an empty one.
  if (Caption.empty() || window_->windowTitle() == title) {
    PublishWindowTitle(*window_, title);
  } else {
    window_->setWindowTitle(title);
  }
  Announce(window_, QAccessible::NameChanged);
}
void TForm::SetPosition(int Left, int Top) {
  window_->move(Left, Top);
}

void TForm::SetClientSize(int ClientWidth, int ClientHeight) {
  window_->resize(ClientWidth, ClientHeight);
  ApplyFrame();
}

void TForm::SetBorderStyle(TFormBorderStyle BorderStyle) {
  borderStyle_ = BorderStyle;
  ApplyFrame();
}

void TForm::SetColor(TColor Color) {
  QPalette palette = window_->palette();
  palette.setColor(QPalette::Window, ToQColor(Color, palette));
  window_->setPalette(palette);
}

void TForm::SetFont(const TFont& Font) {
  window_->setFont(ToQFont(Font));
}

bool TForm::Visible() const {
  return window_->isVisible();
}

void TForm::Show() {
  if (!window_->isVisible()) {
    window_->PrepareToShow(borderStyle_ == bsToolWindow);
  }
  window_->show();
  window_->raise();
  window_->activateWindow();
}

void TForm::Close() {
  window_->close();
}

QWidget* TForm::Handle() const {
  return window_;
}

void TForm::ApplyFrame() {
  const Qt::WindowFlags fixedFrame = Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                     Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  switch (borderStyle_) {
    case bsSizeable:
      window_->setWindowFlags(Qt::Window);
      window_->setMinimumSize(0, 0);
      window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
      return;
    case bsDialog:
      window_->setWindowFlags(Qt::Window | fixedFrame);
      break;
    case bsToolWindow: {
      // A dialog that belongs to the main window, not a utility window: some window managers
      // hide those while the program is inactive, and this one must stay.
      TForm* owner = Application ? Application->MainForm() : nullptr;
      window_->setParent(owner ? owner->window_ : nullptr, Qt::Dialog | fixedFrame);
      break;
    }
  }
  window_->setFixedSize(window_->size());
}

TApplication::TApplication() {
  Application = this;
}

TApplication::~TApplication() {
  activeForm_ = nullptr;
  // Newest first, so that no form outlives one it was created after.
  while (!forms_.empty()) {
    forms_.pop_back();
  }
  Application = nullptr;
}

void TApplication::Initialize() {
  if (!pressWatcher_) {
    pressWatcher_ = std::make_unique<PressWatcher>();
  }
  if (!QApplication::instance()) {
    CreateQtApplication();
  }
  QApplication::instance()->installEventFilter(pressWatcher_.get());
  // After Qt's own factory, so that it is asked first.
  [[maybe_unused]] static const bool accessible =
      (QAccessible::installFactory(&AccessibleWidget), true);
}

void TApplication::CreateQtApplication() {
  // The program takes no command line: Qt sees only the program's name, which also becomes the
  // windows' class that the launcher names.
  static std::string name = "picture-puzzle";
  static std::string platform = ChooseDisplayPlatform().toStdString();
  static std::string platformOption = "-platform";
  static char* argv[] = {name.data(), platformOption.data(), platform.data(), nullptr};
  static int argc = platform.empty() ? 1 : 3;
  qtApplication_ = std::make_unique<QApplication>(argc, argv);
  QGuiApplication::setDesktopFileName("org.picturepuzzle.PicturePuzzle");
  // Closing the main form ends the program even while another window shows.
  QApplication::setQuitOnLastWindowClosed(false);
}

void TApplication::Adopt(std::unique_ptr<TForm> form) {
  TForm& adopted = *form;
  forms_.push_back(std::move(form));
  if (adopted.OnCreate) {
    RunHandler([&] { adopted.OnCreate(&adopted); });
  }
}

void TApplication::FormActivated(TForm& form) {
  TForm* previous = std::exchange(activeForm_, &form);
  if (previous && previous != &form && previous->OnDeactivate) {
    RunHandler([&] { previous->OnDeactivate(previous); });
  }
}

void TApplication::Run() {
  if (TForm* main = MainForm()) {
    main->Show();
    QApplication::exec();
  }
}

int TApplication::MessageBox(const String& Text, const String& Caption, int Flags) {
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  switch (Flags & 0xF0) {
    case MB_ICONERROR:
      icon = QMessageBox::Critical;
      break;
    case MB_ICONINFORMATION:
      icon = QMessageBox::Information;
      break;
  }
  TForm* owner = activeForm_ && activeForm_->Visible() ? activeForm_ : MainForm();
  QPointer<QWidget> focus = owner ? owner->window_->focusWidget() : nullptr;
  QMessageBox box(icon, ToQString(Caption), ToQString(Text), QMessageBox::Ok,
                  owner ? owner->window_ : nullptr);
  // As written: Qt would take a text with a tag or an entity in it for rich text.
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
  if (owner && owner->Visible()) {
    owner->window_->activateWindow();
    if (focus) {
      focus->setFocus(Qt::OtherFocusReason);
    }
  }
  return IDOK;
}

String TApplication::Title() const {
  std::error_code error;
  const std::string file = std::filesystem::read_symlink("/proc/self/exe", error).filename();
  const QString base = QString::fromLocal8Bit(file).section(u'.', 0, 0);
  return FromQString(base.left(1) + base.mid(1).toLower());
}

void TApplication::ShowException(const std::exception& E) {
  const auto* own = dynamic_cast<const Exception*>(&E);
  String text = own ? own->Message() : FromUtf8(E.what());
  if (!text.empty() && text.back() > u'.') {
    text += u'.';
  }
  MessageBox(text, Title(), MB_OK | MB_ICONERROR);
}
