// The image control over its window, and the timer over the window system's.
#include "extctrls.h"

#include "vcl/guard.h"

TImage::TImage(TForm* AOwner) : TControl(AOwner, MakeImageWindow()) {}

TImage::~TImage() = default;

TCanvas& TImage::Canvas() {
  if (!bitmap_) {
    bitmap_ = std::make_unique<TBitmap>();
    bitmap_->SetWidth(Width());
    bitmap_->SetHeight(Height());
    static_cast<ImageWindow&>(Handle()).ShowPixels([this] { return bitmap_->Pixels(); });
  }
  // The caller is about to draw: show the result once it is done.
  Handle().InvalidateRect({0, 0, Width(), Height()});
  return bitmap_->Canvas();
}

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner), clock_(MakeTimer(*this)) {}

TTimer::~TTimer() = default;

void TTimer::SetInterval(int Interval) {
  clock_->SetInterval(Interval);
}

void TTimer::Tick() {
  if (OnTimer) {
    RunHandler([&] { OnTimer(this); });
  }
}
