// The image control over its widget, and the timer over a QTimer.
#include "extctrls.h"

#include <QAccessible>
#include <QTimer>

#include "vcl/qt/accessible_image.h"
#include "vcl/qt/guard.h"
#include "vcl/qt/imagewidget.h"
#include "vcl/qt/library_access.h"

TImage::TImage(TForm* AOwner) : TControl(AOwner) {
  SetNative(std::make_unique<NativeControl>(new ImageWidget));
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
  static_cast<ImageWidget*>(LibraryAccess::Widget(*this))
      ->SetImage(&LibraryAccess::Pixels(*bitmap_));
  return bitmap_->Canvas();
}

struct TTimer::Clock {
  QTimer timer;
};

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner), clock_(std::make_unique<Clock>()) {
  QTimer& timer = clock_->timer;
  // Qt's default timers may fire up to 5 % early or late; the interval is the interval.
  timer.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer, &QTimer::timeout, [this] {
    if (OnTimer) {
      RunHandler([&] { OnTimer(this); });
    }
  });
  timer.start(1000);
}

TTimer::~TTimer() = default;

void TTimer::SetInterval(int Interval) {
  clock_->timer.setInterval(Interval);
}
