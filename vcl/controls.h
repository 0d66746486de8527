// Controls: components with a place on a form.
#pragma once

#include <memory>

#include "classes.h"
#include "sysutils.h"
#include "uitypes.h"
#include "vcl/backend/control_window.h"

class TForm;

enum TAlign { alNone, alClient };

class TControl : public TComponent {
 public:
  ~TControl() override;

  void SetBounds(int Left, int Top, int Width, int Height);
  // alClient: the control fills its form's client area, now and when the form is resized.
  void SetAlign(TAlign Align);
  int Width() const;
  int Height() const;
  // What assistive technology calls the control.
  void SetAccessibleName(const String& Name);

  // The window beneath, as the window system gives it.
  ControlWindow& Handle() const { return *window_; }

 protected:
  // Places Window on the owner, which shows it from now on, in the tab order after those placed
  // before it.
  TControl(TForm* AOwner, std::unique_ptr<ControlWindow> Window);

 private:
  std::unique_ptr<ControlWindow> window_;
};
