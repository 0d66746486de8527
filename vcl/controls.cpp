// Controls: what each asks of the window beneath it.
#include "controls.h"

#include "forms.h"
#include "vcl/backend/control_window.h"

TControl::TControl(TForm* AOwner) : TComponent(AOwner), owner_(AOwner) {}

TControl::~TControl() = default;

void TControl::SetNative(std::unique_ptr<ControlWindow> Native) {
  native_ = std::move(Native);
  native_->PlaceIn(*owner_);
}

void TControl::SetBounds(int Left, int Top, int Width, int Height) {
  native_->SetBounds(Left, Top, Width, Height);
}

void TControl::SetAlign(TAlign Align) {
  native_->FillClient(Align == alClient);
}

int TControl::Width() const {
  return native_->Width();
}
int TControl::Height() const {
  return native_->Height();
}

void TControl::SetAccessibleName(const String& Name) {
  native_->SetAccessibleName(Name);
}
