// Forms over their Qt windows, and the application over QApplication.
#include "forms.h"

#include <QAccessible>
#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>

#include <cstdio>
#include <string>
#include <utility>

#include "vcl/qt/accessible_form.h"
#include "vcl/qt/convert.h"
#include "vcl/qt/fatal.h"
#include "vcl/qt/formwindow.h"
#include "vcl/qt/guard.h"
#include "vcl/qt/library_access.h"
#include "vcl/qt/windowsystem.h"

TApplication* Application = nullptr;

struct TApplication::QtParts {
  std::unique_ptr<QApplication> application;
  std::unique_ptr<PressWatcher> pressWatcher;
};

FormWindow* LibraryAccess::Window(const TForm& form) {
  return form.window_;
}

TForm::TForm() : TComponent(nullptr), window_(new FormWindow) {
  window_->OnActivated = [this] {
    if (Application) {
      Application->FormActivated(*this);
    }
  };
  window_->OnClosed = [this] {
    if (Application && Application->MainForm() == this) {
      QCoreApplication::quit();
    }
  };
  ApplyFrame();
}

TForm::~TForm() {
  // The controls let go of their widgets before the window takes its children with it.
  DestroyComponents();
  delete window_;
}

String TForm::Caption() const {
  return FromQString(window_->Caption());
}
void TForm::SetCaption(const String& Caption) {
  window_->SetCaption(ToQString(Caption));
}
void TForm::SetPosition(int Left, int Top) {
  window_->move(Left, Top);
}

void TForm::SetClientSize(int ClientWidth, int ClientHeight) {
  window_->SetClientSize(ClientWidth, ClientHeight);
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

void TForm::ApplyFrame() {
  // Windows gives a fixed window a thin border of its own only when asked.
  const Qt::WindowFlags fixedFrame = Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                     Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                                     Qt::MSWindowsFixedSizeDialogHint;
  switch (borderStyle_) {
    case bsSizeable:
      window_->setWindowFlags(Qt::Window);
      window_->SetTitleBar(FormWindow::TitleBarKind::Desktop);
      return;
    case bsDialog:
      window_->setWindowFlags(Qt::Window | fixedFrame);
      window_->SetTitleBar(FormWindow::TitleBarKind::Dialog);
      break;
    case bsToolWindow: {
      TForm* owner = Application ? Application->MainForm() : nullptr;
      window_->setParent(owner ? owner->window_ : nullptr, ToolWindowType() | fixedFrame);
      window_->SetTitleBar(FormWindow::TitleBarKind::Tool);
      break;
    }
  }
  window_->setFixedSize(window_->size());
}

TApplication::TApplication() : qt_(std::make_unique<QtParts>()) {
  Application = this;
  SetErrorDisplay([](const std::exception& error) {
    if (Application) {
      Application->ShowException(error);
    }
  });
}

TApplication::~TApplication() {
  activeForm_ = nullptr;
  // Newest first, so that no form outlives one it was created after.
  while (!forms_.empty()) {
    forms_.pop_back();
  }
  SetErrorDisplay(nullptr);
  Application = nullptr;
}

void TApplication::Initialize() {
  if (!QApplication::instance() && !CreateQtApplication()) {
    std::fputs("picture-puzzle needs a graphical display: start it from a desktop session.\n",
               stderr);
    ExitCode = 1;
    terminated_ = true;
    return;
  }
  if (!qt_->pressWatcher) {
    qt_->pressWatcher = std::make_unique<PressWatcher>();
  }
  QApplication::instance()->installEventFilter(qt_->pressWatcher.get());
  [[maybe_unused]] static const bool accessible =
      (QAccessible::installFactory(&AccessibleForm), true);
}

bool TApplication::CreateQtApplication() {
  EndFatalErrorsWithOneLine();
  EndPlatformFatalErrorsWithOneLine();
  EndWhereTheLimitsAreTooLow();
  const std::optional<DisplayChoice> display = ChooseDisplay();
  if (!display) {
    return false;
  }
  // The program takes no command line: Qt sees only the program's name, which also becomes the
  // windows' class that the launcher names.
  // Qt aborts when its platform cannot connect, as happens when the display goes away after the
  // check: a platform that needs no display stands behind it, so that the program can end.
  static std::string name = "picture-puzzle";
  static std::string platforms = display->Platform().toStdString() + ";minimal";
  static std::string platformOption = "-platform";
  static char* argv[] = {name.data(), platformOption.data(), platforms.data(), nullptr};
  static int argc = display->Platform().isEmpty() ? 1 : 3;
  qt_->application = std::make_unique<QApplication>(argc, argv);
  // Qt's accessibility bridge, made when it is first asked for, starts the thread of its D-Bus
  // connection: it is made here, once there is room for Qt's threads.
  EndWhereQtsThreadsCannotStart();
  QAccessible::isActive();
  QGuiApplication::setDesktopFileName("org.picturepuzzle.PicturePuzzle");
  // Closing the main form ends the program even while another window shows.
  QApplication::setQuitOnLastWindowClosed(false);
  // A platform that starts without a screen, as the framebuffer does without a device, has
  // nowhere to show the windows either.
  return !QGuiApplication::screens().isEmpty() &&
         (display->Platform().isEmpty() || QGuiApplication::platformName() == display->Platform());
}

void TApplication::Adopt(std::unique_ptr<TForm> form) {
  TForm& adopted = *form;
  forms_.push_back(std::move(form));
  // The caption from the form's layout.
  adopted.window_->KeepAccessibleName();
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
  TForm* main = MainForm();
  if (main && !terminated_) {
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
  const QString base =
      QFileInfo(QCoreApplication::applicationFilePath()).fileName().section(u'.', 0, 0);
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
