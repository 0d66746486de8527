// Controls: components with a place on a form.
#pragma once

#include <memory>

#include "classes.h"
#include "sysutils.h"
#include "uitypes.h"

class TForm;
// The window beneath, which only the class library's own code sees.
class ControlWindow;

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

 protected:
  explicit TControl(TForm* AOwner);
  // Places the window beneath on the owner, which shows it from now on, in the tab order after
  // those placed before it. Called once, by the constructor.
  void SetNative(std::unique_ptr<ControlWindow> Native);

 private:
  friend struct LibraryAccess;

  TForm* owner_;
  std::unique_ptr<ControlWindow> native_;
};
