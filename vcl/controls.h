// Controls: components with a place on a form, and the mouse's buttons and shift keys.
#pragma once

#include "classes.h"
#include "sysutils.h"

class QWidget;
class TForm;

enum TAlign { alNone, alClient };

enum TMouseButton { mbLeft, mbRight, mbMiddle };

using TShiftState = unsigned;
constexpr TShiftState ssShift = 1 << 0;
constexpr TShiftState ssAlt = 1 << 1;
constexpr TShiftState ssCtrl = 1 << 2;
constexpr TShiftState ssLeft = 1 << 3;
constexpr TShiftState ssRight = 1 << 4;
constexpr TShiftState ssMiddle = 1 << 5;
constexpr TShiftState ssDouble = 1 << 6;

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
  // Takes widget over and places it on AOwner. The tab order is the order of creation.
  TControl(TForm* AOwner, QWidget* widget);

  QWidget* Handle() const { return widget_; }

 private:
  friend struct TestAccess;

  QWidget* widget_;
};
