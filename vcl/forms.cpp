// Forms over top-level QWidgets, and the application over QApplication.
#include "forms.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMessageBox>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>

#include "qtglue.h"

TApplication* Application = nullptr;

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  const auto cookie =
      xcb_intern_atom(connection, false, static_cast<std::uint16_t>(std::strlen(name)), name);
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return atom;
}

// Qt never leaves a title empty: it puts the application's name there. A caption that is meant
// to be empty has the window's name cleared on the X server behind Qt's back.
void ClearWindowName(QWidget& window) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  // The offscreen platform answers too, without a connection.
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection || !window.testAttribute(Qt::WA_WState_Created)) {
    return;
  }
  static const xcb_atom_t netWmName = Atom(connection, "_NET_WM_NAME");
  static const xcb_atom_t utf8String = Atom(connection, "UTF8_STRING");
  const auto id = static_cast<xcb_window_t>(window.winId());
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, netWmName, utf8String, 8, 0, nullptr);
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                      0, nullptr);
  xcb_flush(connection);
}

}  // namespace

class FormWindow : public QWidget {
 public:
  explicit FormWindow(TForm& form) : form_(form) {}

 protected:
  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && Application) {
      Application->FormActivated(form_);
    }
    QWidget::changeEvent(event);
  }

  void showEvent(QShowEvent* event) override {
    if (windowTitle().isEmpty()) {
      ClearWindowName(*this);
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
  TForm& form_;
};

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
  return FromQString(window_->windowTitle());
}
void TForm::SetCaption(const String& Caption) {
  window_->setWindowTitle(ToQString(Caption));
  if (Caption.empty()) {
    ClearWindowName(*window_);
  }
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
    case bsToolWindow:
      window_->setWindowFlags(Qt::Tool | fixedFrame);
      break;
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
  if (QApplication::instance()) {
    return;
  }
  // The program takes no command line: Qt sees only the program's name, which also becomes the
  // windows' class that the launcher names.
  static std::string name = "picture-puzzle";
  static char* argv[] = {name.data(), nullptr};
  static int argc = 1;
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
  QMessageBox box(icon, ToQString(Caption), ToQString(Text), QMessageBox::Ok,
                  QApplication::activeWindow());
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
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
