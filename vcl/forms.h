// Forms, the application object and its message boxes.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "classes.h"
#include "graphics.h"
#include "sysutils.h"
#include "vcl/backend/application.h"
#include "vcl/backend/form_window.h"

enum TFormBorderStyle { bsSizeable, bsDialog, bsToolWindow };

constexpr int MB_OK = 0x00;
constexpr int MB_ICONERROR = 0x10;
constexpr int MB_ICONINFORMATION = 0x40;
constexpr int IDOK = 1;

// A top-level window. Its constructor sets the layout and binds the handlers; it is hidden
// until shown.
class TForm : public TComponent, private FormEvents {
 public:
  TForm();
  ~TForm() override;

  String Caption() const { return caption_; }
  void SetCaption(const String& Caption);
  // The position of the window's outer top left corner on the screen.
  void SetPosition(int Left, int Top);
  void SetClientSize(int ClientWidth, int ClientHeight);
  void SetBorderStyle(TFormBorderStyle BorderStyle);
  void SetColor(TColor Color);
  void SetFont(const TFont& Font);

  bool Visible() const;
  void Show();
  // The main form's closing ends the program; any other form is only hidden.
  void Close();

  std::function<void(TObject* Sender)> OnCreate;
  // The focus has passed from this form to another of the program's windows. Another program
  // taking the focus does not count; the form loses it when the player comes back elsewhere.
  std::function<void(TObject* Sender)> OnDeactivate;

  // The window beneath, as the window system gives it: what controls are placed in, and what
  // owns a message box.
  FormWindow& Handle() const { return *window_; }

 private:
  void Activated() override;
  void Closed() override;
  void ApplyFrame();

  std::unique_ptr<FormWindow> window_;
  String caption_;
  TFormBorderStyle borderStyle_ = bsSizeable;
};

class TApplication {
 public:
  explicit TApplication(ProgramName Program);
  ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  // Without a display to show windows on, says so and ends the program with ExitCode 1: forms
  // are not created and Run returns at once.
  void Initialize();
  bool Terminated() const { return terminated_; }
  // Creates a form, sets Reference to it and runs its OnCreate; the first form created is the
  // main form.
  template <class TFormClass>
  void CreateForm(TFormClass*& Reference) {
    if (terminated_) {
      return;
    }
    auto form = std::make_unique<TFormClass>();
    Reference = form.get();
    Adopt(std::move(form));
  }
  // Shows the main form and handles events until it is closed.
  void Run();

  // A modal box over the whole application, owned by the program's active form; paint and timer
  // events go on while it is open, and that form has its activation and focus back afterwards.
  int MessageBox(const String& Text, const String& Caption, int Flags);
  // The executable's name without its folder and anything from its first full stop on, with
  // every letter after the first in lower case.
  String Title() const;
  // The default display of an error that a handler let through.
  void ShowException(const std::exception& E);

  TForm* MainForm() const { return forms_.empty() ? nullptr : forms_.front().get(); }

 private:
  void Adopt(std::unique_ptr<TForm> form);

  ProgramName program_;
  bool terminated_ = false;
  std::vector<std::unique_ptr<TForm>> forms_;
};

// The one application object; set while a TApplication exists.
extern TApplication* Application;
