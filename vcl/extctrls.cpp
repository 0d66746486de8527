// The image control over a QWidget that paints its bitmap unscaled at its top left corner, and
// the timer over a QTimer.
#include "extctrls.h"

#include <QAccessibleWidget>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include "qtglue.h"

class ImageWidget : public QWidget {
 public:
  const QImage* image = nullptr;

 protected:
  void paintEvent(QPaintEvent*) override {
    if (image) {
      QPainter(this).drawImage(0, 0, *image);
    }
  }
};

QAccessibleInterface* AccessibleImage(QObject* object) {
  auto* widget = dynamic_cast<ImageWidget*>(object);
  return widget ? new QAccessibleWidget(widget, QAccessible::Graphic) : nullptr;
}

TImage::TImage(TForm* AOwner) : TControl(AOwner, new ImageWidget) {}

TImage::~TImage() = default;

TCanvas& TImage::Canvas() {
  if (!bitmap_) {
    bitmap_ = std::make_unique<TBitmap>();
    bitmap_->SetWidth(Width());
    bitmap_->SetHeight(Height());
    static_cast<ImageWidget*>(Handle())->image = bitmap_->image_.get();
  }
  // The caller is about to draw: show the result once it is done.
  Handle()->update();
  return bitmap_->Canvas();
}

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner), timer_(std::make_unique<QTimer>()) {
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
