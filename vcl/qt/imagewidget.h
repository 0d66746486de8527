// The widget behind the image control: paints its image unscaled at its top left corner.
#pragma once

#include <QImage>
#include <QWidget>

class ImageWidget : public QWidget {
 public:
  ImageWidget();
  ~ImageWidget() override;

  // Shows image, which the widget does not own, from the next paint on.
  void SetImage(const QImage* image);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const QImage* image_ = nullptr;
};
