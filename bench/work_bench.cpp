// The work behind single events, in process and offscreen: the cells painted and the time spent
// for press pairs, for a full repaint of the grid and for the set-up's cut of the picture.
// Run from the folder that holds BMP.bmp.
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <cstdio>

#include "core/tiles.h"
#include "tests/behaviour/driver.h"
#include "tests/platform/qt/qt_access.h"
#include "tests/platform/qt/repainted_pixels.h"
#include "ui/Unit1.h"
#include "ui/source_bmp.h"

namespace {

int cellsPainted = 0;
test::RepaintedPixels* pixels = nullptr;

QPoint CellCentre(int col, int row) {
  return QPoint(2 + col * CellPitch + TileSize / 2, 2 + row * CellPitch + TileSize / 2);
}

void Press(Qt::MouseButton button, QPoint at) {
  QWidget* grid = test::Widget(Form1->DrawGrid1);
  QTest::mousePress(grid, button, {}, at);
  QTest::mouseRelease(grid, button, {}, at);
  QCoreApplication::processEvents();  // the repaint
}

struct Totals {
  long cells = 0;
  long pixels = 0;
  qint64 nanoseconds = 0;
};

// One press and its repaint, added to totals when given.
void Sample(Qt::MouseButton button, QPoint at, Totals* totals) {
  cellsPainted = 0;
  pixels->Take();
  QElapsedTimer timer;
  timer.start();
  Press(button, at);
  if (totals) {
    totals->nanoseconds += timer.nsecsElapsed();
    totals->cells += cellsPainted;
    totals->pixels += pixels->Take();
  }
}

// The first or the second press of pairs over the board, averaged.
void MeasurePress(const char* what, Qt::MouseButton button, bool first) {
  constexpr int kPairs = 2000;
  Totals totals;
  for (int i = 0; i < kPairs; ++i) {
    Sample(button, CellCentre(i % 5, (i / 5) % 5), first ? &totals : nullptr);
    Sample(button, CellCentre((i + 2) % 5, (i / 5 + 3) % 5), first ? nullptr : &totals);
  }
  std::printf("| %s | %.2f | %.0f | %.1f us |\n", what, static_cast<double>(totals.cells) / kPairs,
              static_cast<double>(totals.pixels) / kPairs,
              static_cast<double>(totals.nanoseconds) / kPairs / 1000.0);
}

}  // namespace

int main() {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  TApplication application({"work-bench", "org.picturepuzzle.PicturePuzzle"});
  Application->Initialize();
  Application->CreateForm(Form1);
  Application->CreateForm(formSource_image);
  Form1->Show();
  if (!QTest::qWaitForWindowExposed(test::Widget(Form1))) {
    return 1;
  }
  // Should a pair complete the picture, the win message is closed at once.
  test::BoxCatcher closer;
  const auto draw = Form1->DrawGrid1->OnDrawCell;
  Form1->DrawGrid1->OnDrawCell = [draw](TObject* sender, int col, int row, TRect rect,
                                        TGridDrawState state) {
    ++cellsPainted;
    draw(sender, col, row, rect, state);
  };

  test::RepaintedPixels repainted(test::Widget(Form1->DrawGrid1));
  pixels = &repainted;
  std::printf("| event | cells painted | pixels repainted | time |\n|---|---|---|---|\n");
  MeasurePress("first press, right button", Qt::RightButton, true);
  MeasurePress("second press, right button", Qt::RightButton, false);
  MeasurePress("first press, left button", Qt::LeftButton, true);
  MeasurePress("second press, left button", Qt::LeftButton, false);

  constexpr int kRepaints = 500;
  cellsPainted = 0;
  QElapsedTimer timer;
  timer.start();
  for (int i = 0; i < kRepaints; ++i) {
    test::Widget(Form1->DrawGrid1)->repaint();
  }
  std::printf("| full repaint of the grid | %.0f | %d | %.1f us |\n",
              static_cast<double>(cellsPainted) / kRepaints, repainted.Take() / kRepaints,
              static_cast<double>(timer.nsecsElapsed()) / kRepaints / 1000.0);

  constexpr int kCuts = 200;
  timer.restart();
  for (int i = 0; i < kCuts; ++i) {
    TImageList tiles(nullptr);
    tiles.SetWidth(TileSize);
    tiles.SetHeight(TileSize);
    std::unique_ptr<TPicture> picture;
    Cut(tiles, picture);
  }
  std::printf("| set-up's cut of the picture | - | - | %.1f us |\n",
              static_cast<double>(timer.nsecsElapsed()) / kCuts / 1000.0);
  return 0;
}
