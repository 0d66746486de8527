// The widget behind the image control: paints its pixels unscaled at its top left corner.
#pragma once

#include <QWidget>

#include <functional>

#include "vcl/qt/widgetcontrol.h"

class ImageWidget : public QWidget, public WidgetControl<ImageWindow> {
 public:
  ImageWidget();

  void ShowPixels(std::function<PixelView()> pixels) override { pixels_ = std::move(pixels); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::function<PixelView()> pixels_;
};
