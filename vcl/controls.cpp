// Controls: what each asks of the window beneath it.
#include "controls.h"

#include "forms.h"

// AOwner must not be null, although TComponent accepts that, because its window is needed at once.
// The owner will delete the control, so it has to come from new.
TControl::TControl(TForm* AOwner, std::unique_ptr<ControlWindow> Window)
    : TComponent(AOwner), window_(std::move(Window)) {
  window_->PlaceIn(AOwner->Handle());
}

TControl::~TControl() = default;

void TControl::SetBounds(int Left, int Top, int Width, int Height) {
  window_->SetBounds(Left, Top, Width, Height);
}

void TControl::SetAlign(TAlign Align) {
  // Every alignment other than alClient turns the filling off.
  window_->FillClient(Align == alClient);
}

int TControl::Width() const {
  return window_->Width();
}
int TControl::Height() const {
  return window_->Height();
}

void TControl::SetAccessibleName(const String& Name) {
  window_->SetAccessibleName(Name);
}
