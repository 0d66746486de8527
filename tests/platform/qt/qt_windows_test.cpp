// What only Qt's windows have: the grid's frame drawn at every display scale, the repaints a
// press makes, and the source window as a fixed window that the main window's widget owns.
#include <gtest/gtest.h>
#include <qdrawutil.h>

#include <QImage>
#include <QPainter>

#include "tests/behaviour/program.h"
#include "tests/platform/qt/qt_access.h"
#include "tests/platform/qt/repainted_pixels.h"

namespace {

using namespace test;

using QtWindows = Program;

// The grid drawn at a display scale, into an image that starts out a colour no frame has.
QImage GridAtScale(QWidget* grid, qreal scale) {
  QImage image(grid->size() * scale, QImage::Format_RGB32);
  image.setDevicePixelRatio(scale);
  image.fill(Qt::magenta);
  grid->render(&image);
  return image;
}

// The sunken frame is the platform's at scale 1, and at every other scale each of its logical
// pixels is filled whole with its colour: no device pixel of it is left unpainted or darker.
TEST_F(QtWindows, TheGridsSunkenFrameIsWholeAtEveryScale) {
  Start();
  QWidget* grid = Widget(Grid());
  QImage panel(grid->size(), QImage::Format_RGB32);
  panel.fill(Qt::magenta);
  {
    QPainter painter(&panel);
    qDrawWinPanel(&painter, panel.rect(), grid->palette(), true);
  }
  const QImage atOne = GridAtScale(grid, 1);
  const int w = grid->width();
  const int h = grid->height();
  auto inFrame = [&](int x, int y) { return x < 2 || y < 2 || x >= w - 2 || y >= h - 2; };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (inFrame(x, y)) {
        ASSERT_EQ(atOne.pixel(x, y), panel.pixel(x, y)) << "at " << x << ", " << y;
      }
    }
  }
  for (const qreal scale : {1.25, 1.5, 1.75, 2.0, 3.0}) {
    const QImage scaled = GridAtScale(grid, scale);
    // The logical pixel that a device pixel belongs to: a logical edge falls on the device
    // pixel edge it rounds to.
    auto logical = [scale](int device) {
      int pixel = static_cast<int>(device / scale);
      while (qRound((pixel + 1) * scale) <= device) {
        ++pixel;
      }
      while (pixel > 0 && qRound(pixel * scale) > device) {
        --pixel;
      }
      return pixel;
    };
    for (int dy = 0; dy < scaled.height(); ++dy) {
      for (int dx = 0; dx < scaled.width(); ++dx) {
        const int x = logical(dx);
        const int y = logical(dy);
        if (x < w && y < h && inFrame(x, y)) {
          ASSERT_EQ(scaled.pixel(dx, dy), atOne.pixel(x, y))
              << "at scale " << scale << ", device pixel " << dx << ", " << dy;
        }
      }
    }
  }
}

TEST_F(QtWindows, APressRepaintsOnlyWhatItChanged) {
  Start();
  RepaintedPixels repainted(Widget(Grid()));
  repainted.Take();
  Click(mbRight, CellCentre(3, 3));
  EXPECT_EQ(repainted.Take(), 0) << "a first press changes nothing";
  Click(mbRight, CellCentre(4, 1));
  EXPECT_EQ(repainted.Take(), 2 * TileSize * TileSize) << "the two exchanged cells";
  Click(mbLeft, CellCentre(2, 2));
  EXPECT_EQ(repainted.Take(), 2 * (4 * TileSize - 4)) << "the focus mark's old and new outline";
}

TEST_F(QtWindows, TheSourceWindowIsAFixedWindowThatBelongsToTheMainWindow) {
  Start();
  QWidget* window = Widget(formSource_image);
  EXPECT_EQ(window->parentWidget(), Widget(Form1));
  EXPECT_EQ(window->minimumSize(), window->maximumSize());
}

}  // namespace
