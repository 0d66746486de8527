// Forms over their windows, and the application over the window system.
#include "forms.h"

#include <cstdio>
#include <utility>

#include "vcl/backend/application.h"
#include "vcl/guard.h"

TApplication* Application = nullptr;

namespace {

// The program's active form: it stays so while another program has the focus.
TForm* activeForm = nullptr;

MessageIcon IconOf(int flags) {
  switch (flags & 0xF0) {
    case MB_ICONERROR:
      return MessageIcon::Error;
    case MB_ICONINFORMATION:
      return MessageIcon::Information;
    default:
      return MessageIcon::None;
  }
}

// What a file's name is without its folder, on either kind of system.
String FileNameOf(const String& path) {
  const size_t slash = path.find_last_of(u"/\\");
  return slash == String::npos ? path : path.substr(slash + 1);
}

}  // namespace

TForm::TForm() : TComponent(nullptr), window_(MakeFormWindow(*this)) {
  ApplyFrame();
}

TForm::~TForm() {
  if (activeForm == this) {
    activeForm = nullptr;
  }
  // The controls let go of their windows before the form's window takes its children with it.
  DestroyComponents();
  window_.reset();
}

void TForm::SetCaption(const String& Caption) {
  caption_ = Caption;
  window_->SetCaption(Caption);
}

void TForm::SetPosition(int Left, int Top) {
  window_->SetPosition(Left, Top);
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
  window_->SetColor(Color);
}

void TForm::SetFont(const TFont& Font) {
  window_->SetFont(Font);
}

bool TForm::Visible() const {
  return window_->Visible();
}

void TForm::Show() {
  window_->Show();
}

void TForm::Close() {
  window_->Close();
}

void TForm::ApplyFrame() {
  switch (borderStyle_) {
    case bsSizeable:
      window_->SetFrame(FrameKind::Sizeable, nullptr);
      return;
    case bsDialog:
      window_->SetFrame(FrameKind::Dialog, nullptr);
      return;
    case bsToolWindow: {
      TForm* owner = Application ? Application->MainForm() : nullptr;
      window_->SetFrame(FrameKind::Tool, owner ? &owner->Handle() : nullptr);
      return;
    }
  }
}

// Tells the form that was the program's active one, if another, that it is no longer.
void TForm::Activated() {
  if (!Application) {
    return;
  }
  TForm* previous = std::exchange(activeForm, this);
  if (previous && previous != this && previous->OnDeactivate) {
    RunHandler([&] { previous->OnDeactivate(previous); });
  }
}

void TForm::Closed() {
  if (Application && Application->MainForm() == this) {
    QuitEventLoop();
  }
}

TApplication::TApplication(ProgramName Program) : program_(Program) {
  Application = this;
  SetErrorDisplay([](const std::exception& error) {
    if (Application) {
      Application->ShowException(error);
    }
  });
}

TApplication::~TApplication() {
  activeForm = nullptr;
  // Newest first, so that no form outlives one it was created after.
  while (!forms_.empty()) {
    forms_.pop_back();
  }
  StopWindowSystem();
  SetErrorDisplay(nullptr);
  Application = nullptr;
}

void TApplication::Initialize() {
  if (!StartWindowSystem(program_)) {
    std::fprintf(stderr, "%s needs a graphical display: start it from a desktop session.\n",
                 program_.Name);
    ExitCode = 1;
    terminated_ = true;
    return;
  }
  SetApplicationTitle(Title());
}

void TApplication::Adopt(std::unique_ptr<TForm> form) {
  TForm& adopted = *form;
  forms_.push_back(std::move(form));
  // The caption from the form's layout.
  adopted.Handle().KeepAccessibleName();
  if (adopted.OnCreate) {
    RunHandler([&] { adopted.OnCreate(&adopted); });
  }
}

void TApplication::Run() {
  TForm* main = MainForm();
  if (main && !terminated_) {
    main->Show();
    RunEventLoop();
  }
}

int TApplication::MessageBox(const String& Text, const String& Caption, int Flags) {
  TForm* owner = activeForm && activeForm->Visible() ? activeForm : MainForm();
  ShowMessageBox(owner ? &owner->Handle() : nullptr, Text, Caption, IconOf(Flags));
  return IDOK;
}

String TApplication::Title() const {
  const String name = FileNameOf(ExecutablePath());
  const String base = name.substr(0, name.find(u'.'));
  String title = AnsiLowerCase(base);
  if (!title.empty()) {
    title.front() = base.front();
  }
  return title;
}

void TApplication::ShowException(const std::exception& E) {
  const auto* own = dynamic_cast<const Exception*>(&E);
  String text = own ? own->Message() : FromUtf8(E.what());
  if (!text.empty() && text.back() > u'.') {
    text += u'.';
  }
  MessageBox(text, Title(), MB_OK | MB_ICONERROR);
}
