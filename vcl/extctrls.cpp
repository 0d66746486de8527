// The image control over its widget, and the timer over a QTimer.
#include "extctrls.h"

#include <QAccessible>
#include <QTimer>

#include "vcl/qt/accessible_image.h"
#include "vcl/qt/guard.h"
#include "vcl/qt/imagewidget.h"

TImage::TImage(TForm* AOwner) : TControl(AOwner, new ImageWidget) {
  [[maybe_unused]] static const bool accessible =
      (QAccessible::installFactory(&AccessibleImage), true);
}

TImage::~TImage() = default;

TCanvas& TImage::Canvas() {
  if (!bitmap_) {
    bitmap_ = std::make_unique<TBitmap>();
    bitmap_->SetWidth(Width());
    bitmap_->SetHeight(Height());
  }
  // The caller is about to draw: show the result once it is done.
  static_cast<ImageWidget*>(Handle())->SetImage(&bitmap_->Pixels());
  return bitmap_->Canvas();
}

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner), timer_(std::make_unique<QTimer>()) {
  // Qt's default timers may fire up to 5 % early or late; the interval is the interval.
  timer_->setTimerType(Qt::PreciseTimer);
  QObject::connect(timer_.get(), &QTimer::timeout, [this] {
    if (OnTimer) {
      RunHandler([&] { OnTimer(this); });
    }
  });
  timer_->start(1000);
}

TTimer::~TTimer() = default;

void TTimer::SetInterval(int Interval) {
  timer_->setInterval(Interval);
}
