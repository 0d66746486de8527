// A long run of random presses with every button, anywhere, interleaved with repaints and
// marquee ticks: nothing crashes, and the grid shows the board as it is all along.
#include <random>

#include "tests/platform/qt/qt_program.h"

namespace {

using namespace test;

using Soak = QtProgram;

TEST_F(Soak, TensOfThousandsOfRandomPressesKeepTheGridShowingTheBoard) {
  Start();
  BoxCatcher catcher;  // closes the win message, should the presses ever solve the picture
  std::mt19937 random(20261218);
  const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
  // Inside the cells, on the lines and the border, past the grid and far outside it.
  std::uniform_int_distribution<int> position(-300, 720);
  std::uniform_int_distribution<int> pick(0, 99);
  int delivered = 0;
  Form1->DrawGrid1->OnMouseDown = [&](TObject* sender, TMouseButton b, TShiftState s, int x,
                                      int y) {
    ++delivered;
    Form1->DrawGrid1MouseDown(sender, b, s, x, y);
  };
  bool leftHeld = false;
  for (int press = 0; press < 30000; ++press) {
    const Point at{position(random), position(random)};
    const Qt::MouseButton button = buttons[pick(random) % 3];
    if (button == Qt::LeftButton && leftHeld) {
      continue;
    }
    if (button == Qt::LeftButton && pick(random) < 10) {
      QTest::mousePress(GridWidget(), button, {}, ToQPoint(at));  // held while other presses come
      leftHeld = true;
    } else {
      Click(button, at);
    }
    if (leftHeld && pick(random) < 5) {
      QTest::mouseRelease(GridWidget(), Qt::LeftButton, {}, ToQPoint(at));
      leftHeld = false;
    }
    if (press % 97 == 0) {
      QCoreApplication::processEvents();
    }
    if (press % 181 == 0) {
      Form1->Timer1Timer(Form1);
    }
    if (press % 1999 == 0) {
      ExpectGridShowsBoard(Seen(Form1), true);
    }
  }
  if (leftHeld) {
    QTest::mouseRelease(GridWidget(), Qt::LeftButton, {}, {});
  }
  QCoreApplication::processEvents();
  EXPECT_GT(delivered, 10000) << "most presses reach the grid";

  if (Form1->Puzzle.Picked) {
    EXPECT_GE(Form1->Puzzle.PickedCol, 1);
    EXPECT_LE(Form1->Puzzle.PickedCol, 5);
    EXPECT_GE(Form1->Puzzle.PickedRow, 1);
    EXPECT_LE(Form1->Puzzle.PickedRow, 5);
  }
  ExpectGridShowsBoard(Seen(Form1), true);
}

}  // namespace
