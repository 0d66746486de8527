// The main window through real events, offscreen: what it shows, presses, the win message and
// the set-up error.
#include <gtest/gtest.h>
#include <qdrawutil.h>

#include <QImage>
#include <QPainter>

#include "tests/behaviour/program.h"
#include "tests/platform/qt/repainted_pixels.h"

namespace {

using namespace test;

using MainWindow = Program;

TEST_F(MainWindow, HasTheLayoutOfItsWindowAndGrid) {
  Start();
  EXPECT_EQ(Form1->Caption(), u"ВОССТАНОВИ КАРТИНКУ");
  EXPECT_EQ(test::Widget(Form1)->size(), QSize(535, 446));
  EXPECT_EQ(Grid()->geometry(), QRect(112, 16, 410, 410));
  EXPECT_EQ(test::Widget(Form1->btView_source)->geometry(), QRect(8, 136, 97, 65));
  EXPECT_TRUE(setUpBoxes_.empty());
  EXPECT_EQ(QApplication::focusWidget(), Grid()) << "the grid is first in the tab order";
}

TEST_F(MainWindow, ShowsTheScrambledTilesBetweenSilverLines) {
  Start();
  EXPECT_EQ(Form1->Puzzle.TileNumberAt(0, 0), 7);
  EXPECT_EQ(Form1->Puzzle.TileNumberAt(1, 1), 1);
  ExpectGridShowsBoard(Seen(), true);
}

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
TEST_F(MainWindow, TheGridsSunkenFrameIsWholeAtEveryScale) {
  Start();
  QWidget* grid = Grid();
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

TEST_F(MainWindow, TheFocusMarkFollowsTheActiveControl) {
  Start();
  // While the grid has the focus, every other pixel of the current cell's outline is inverted.
  const QImage focused = Seen();
  const QRgb corner = *Expected(0, 0);
  EXPECT_EQ(focused.pixel(kClientInWindow), ~corner | 0xFF000000);
  EXPECT_EQ(focused.pixel(kClientInWindow + QPoint(1, 0)), *Expected(1, 0));

  // Another program taking the focus leaves the grid its window's active control.
  QApplication::setActiveWindow(nullptr);
  Form1->DrawGrid1->InvalidateCell(0, 0);
  EXPECT_EQ(Seen().pixel(kClientInWindow), ~corner | 0xFF000000);
  QApplication::setActiveWindow(test::Widget(Form1));

  QTest::keyClick(Grid(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), test::Widget(Form1->btView_source));
  ExpectGridShowsBoard(Seen(), false);
}

TEST_F(MainWindow, APairOfPressesWithAnyButtonExchangesTheTiles) {
  Start();
  for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
    SCOPED_TRACE(button);
    const int first = Form1->Puzzle.TileNumberAt(3, 0);
    const int second = Form1->Puzzle.TileNumberAt(2, 4);
    Click(button, CellCentre(3, 0));
    EXPECT_TRUE(Form1->Puzzle.Picked);
    EXPECT_EQ(Form1->Puzzle.TileNumberAt(3, 0), first) << "a first press changes nothing";
    Click(button, CellCentre(2, 4));
    EXPECT_EQ(Form1->Puzzle.TileNumberAt(3, 0), second);
    EXPECT_EQ(Form1->Puzzle.TileNumberAt(2, 4), first);
    ExpectGridShowsBoard(Seen(), true);
  }
}

TEST_F(MainWindow, APressRepaintsOnlyWhatItChanged) {
  Start();
  test::RepaintedPixels repainted(Grid());
  repainted.Take();
  Click(Qt::RightButton, CellCentre(3, 3));
  EXPECT_EQ(repainted.Take(), 0) << "a first press changes nothing";
  Click(Qt::RightButton, CellCentre(4, 1));
  EXPECT_EQ(repainted.Take(), 2 * TileSize * TileSize) << "the two exchanged cells";
  Click(Qt::LeftButton, CellCentre(2, 2));
  EXPECT_EQ(repainted.Take(), 2 * (4 * TileSize - 4)) << "the focus mark's old and new outline";
}

TEST_F(MainWindow, ADoubleClickIsTwoPresses) {
  Start();
  auto doubleClick = [&](Qt::MouseButton button, QPoint at) {
    Click(button, at);
    QTest::mouseDClick(Grid(), button, {}, at);  // the second press comes as a double click
    QTest::mouseRelease(Grid(), button, {}, at);
  };
  doubleClick(Qt::RightButton, CellCentre(2, 2));
  EXPECT_FALSE(Form1->Puzzle.Picked);
  EXPECT_EQ(Form1->Puzzle.TileNumberAt(2, 2), 13);

  Click(Qt::LeftButton, CellCentre(4, 4));
  doubleClick(Qt::LeftButton, CellCentre(2, 2));
  EXPECT_EQ(Form1->Puzzle.TileNumberAt(4, 4), 13);
  EXPECT_EQ(Form1->Puzzle.TileNumberAt(2, 2), 25);
  EXPECT_TRUE(Form1->Puzzle.Picked) << "the second press starts a new pick";
}

TEST_F(MainWindow, PressesOutsideTheCellsAreIgnored) {
  Start();
  // (QTest takes the point 0, 0 for the widget's centre.)
  for (QPoint at : {QPoint(1, 1), QPoint(0, 200), QPoint(407, 100), QPoint(100, 407)}) {
    Click(Qt::LeftButton, at);  // the border, and the pixel past the last grid line
    EXPECT_FALSE(Form1->Puzzle.Picked) << at.x() << ", " << at.y();
  }
}

TEST_F(MainWindow, WhileTheLeftButtonIsHeldPressesAnywhereReachTheGrid) {
  Start();
  QTest::mousePress(Grid(), Qt::LeftButton, {}, CellCentre(2, 2));
  QTest::mousePress(Grid(), Qt::RightButton, {}, QPoint(-300, -300));  // far outside: ignored
  QTest::mouseRelease(Grid(), Qt::RightButton, {}, QPoint(-300, -300));
  EXPECT_TRUE(Form1->Puzzle.Picked);
  // Left of the grid, within a cell's width of it: truncation puts it on column 0.
  QTest::mousePress(Grid(), Qt::RightButton, {}, QPoint(-40, 50));
  QTest::mouseRelease(Grid(), Qt::RightButton, {}, QPoint(-40, 50));
  QTest::mouseRelease(Grid(), Qt::LeftButton, {}, CellCentre(2, 2));
  EXPECT_FALSE(Form1->Puzzle.Picked);
  EXPECT_EQ(Form1->Puzzle.TileNumberAt(0, 0), 13);
  EXPECT_EQ(Form1->Puzzle.TileNumberAt(2, 2), 7);
}

TEST_F(MainWindow, TheWinMessageComesOnTheCompletingPressAndAfter) {
  Start();
  QImage behindTheBox;
  test::BoxCatcher catcher([&] { behindTheBox = Seen(); });
  Click(Qt::LeftButton, CellCentre(0, 0));
  EXPECT_TRUE(catcher.Seen().empty());
  Click(Qt::RightButton, CellCentre(1, 1));
  ASSERT_EQ(catcher.Seen().size(), 1u);
  const test::SeenBox& box = catcher.Seen()[0];
  EXPECT_EQ(box.text, QString::fromUtf16(u"Tы выиграл!"));
  EXPECT_EQ(box.text[0], QChar(0x54)) << "a Latin T";
  EXPECT_EQ(box.caption, "***");
  EXPECT_EQ(box.icon, QMessageBox::Information);
  EXPECT_EQ(box.buttons, QMessageBox::Ok);
  EXPECT_EQ(box.owner, test::Widget(Form1));
  EXPECT_TRUE(Form1->Puzzle.IsSolved());
  ExpectGridShowsBoard(behindTheBox, true);  // the finished picture shows behind the box

  Click(Qt::LeftButton, CellCentre(3, 3));
  EXPECT_EQ(catcher.Seen().size(), 2u) << "still whole after the next first press";
  Click(Qt::LeftButton, CellCentre(4, 3));
  EXPECT_EQ(catcher.Seen().size(), 2u);
  EXPECT_FALSE(Form1->Puzzle.IsSolved());
}

TEST_F(MainWindow, PressingOneCellTwiceChangesNothingAndShowsNoMessage) {
  Start();
  test::BoxCatcher catcher;
  Click(Qt::LeftButton, CellCentre(3, 1));
  Click(Qt::LeftButton, CellCentre(3, 1) + QPoint(30, 30));
  EXPECT_FALSE(Form1->Puzzle.Picked);
  EXPECT_EQ(Form1->Puzzle.TileNumberAt(0, 0), 7);
  EXPECT_TRUE(catcher.Seen().empty());
}

TEST_F(MainWindow, TheGridsCurrentCellMovesButTheBoardStays) {
  Start();
  struct Step {
    std::function<void()> act;
    int col, row;
  };
  auto key = [&](Qt::Key k, Qt::KeyboardModifiers m = {}) {
    return [=, this] { QTest::keyClick(Grid(), k, m); };
  };
  auto press = [&](Qt::MouseButton b, int col, int row, Qt::KeyboardModifiers m = {}) {
    return [=, this] { Click(b, CellCentre(col, row), m); };
  };
  const std::vector<Step> steps = {
      {key(Qt::Key_Right), 1, 0},
      {key(Qt::Key_Down), 1, 1},
      {key(Qt::Key_End), 4, 1},
      {key(Qt::Key_Right), 4, 1},
      {key(Qt::Key_End, Qt::ControlModifier), 4, 4},
      {key(Qt::Key_Home), 0, 4},
      {key(Qt::Key_PageUp), 0, 0},
      {key(Qt::Key_PageDown, Qt::ShiftModifier), 0, 4},
      {key(Qt::Key_Right, Qt::ControlModifier), 4, 4},
      {key(Qt::Key_Home, Qt::ControlModifier), 0, 0},
      {press(Qt::LeftButton, 3, 2), 3, 2},
      {press(Qt::RightButton, 1, 1), 3, 2},
      {press(Qt::LeftButton, 4, 4, Qt::ShiftModifier), 3, 2},
      {press(Qt::MiddleButton, 0, 0), 3, 2},
  };
  TPuzzle before = Form1->Puzzle;
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(i);
    steps[i].act();
    EXPECT_EQ(Form1->DrawGrid1->Col(), steps[i].col);
    EXPECT_EQ(Form1->DrawGrid1->Row(), steps[i].row);
  }
  // The presses made two pairs: (3, 2) with (1, 1), and (4, 4) with (0, 0).
  std::swap(before.Board[3][4], before.Board[2][2]);
  std::swap(before.Board[5][5], before.Board[1][1]);
  for (int r = 1; r <= 5; ++r) {
    for (int c = 1; c <= 5; ++c) {
      EXPECT_EQ(Form1->Puzzle.Board[r][c], before.Board[r][c]);
    }
  }
}

struct SetUpFailure {
  const char* name;
  std::optional<test::Bytes> file;
  std::u16string text;  // after the working directory, for the missing file
};

void PrintTo(const SetUpFailure& failure, std::ostream* out) {
  *out << failure.name;
}

class FailedSetUp : public MainWindow, public testing::WithParamInterface<SetUpFailure> {
 protected:
  static std::u16string MissingFileMessage() {
    try {
      TBitmap().LoadFromFile(u"BMP.bmp");
    } catch (const EFOpenError& e) {
      return e.Message();
    }
    return u"BMP.bmp opened";
  }
};

TEST_P(FailedSetUp, ShowsTheErrorBeforeTheWindowThenOpensWithEmptyCells) {
  const SetUpFailure& failure = GetParam();
  Start(failure.file);
  ASSERT_EQ(setUpBoxes_.size(), 1u);
  const test::SeenBox& box = setUpBoxes_[0];
  // For the missing file, the loader's own message (its words are the system's, checked with
  // the loader) with the full stop the error display adds.
  const std::u16string text = failure.file ? failure.text : MissingFileMessage() + u".";
  EXPECT_EQ(box.text, QString::fromStdU16String(text));
  EXPECT_EQ(box.caption, QString::fromStdU16String(Application->Title()));
  EXPECT_EQ(box.caption, "gui_tests");
  EXPECT_EQ(box.icon, QMessageBox::Critical);
  EXPECT_EQ(box.buttons, QMessageBox::Ok);
  EXPECT_TRUE(box.plainText);
  EXPECT_FALSE(windowShownDuringSetUp);

  EXPECT_TRUE(Form1->Puzzle.IsSolved()) << "no scramble after a failed cut";
  EXPECT_EQ(Form1->ImageList1->Count(), 0);
  EXPECT_FALSE(Form1->SourcePicture);
  const QImage seen = Seen();
  const QRgb empty = Grid()->palette().color(QPalette::Base).rgb();
  EXPECT_EQ(seen.pixel(kClientInWindow + QPoint(40, 40)), empty);
  EXPECT_EQ(seen.pixel(kClientInWindow - kBorder + CellCentre(4, 4)), empty);

  test::BoxCatcher catcher;
  Click(Qt::LeftButton, CellCentre(2, 3));
  ASSERT_EQ(catcher.Seen().size(), 1u) << "the board is solved from the start";
  EXPECT_EQ(catcher.Seen()[0].caption, "***");
}

INSTANTIATE_TEST_SUITE_P(Files, FailedSetUp,
                         testing::Values(SetUpFailure{"missing", std::nullopt, u""},
                                         SetUpFailure{"five_bytes", test::Bytes{'B', 'M', 0, 0, 0},
                                                      u"Stream read error."},
                                         SetUpFailure{"not_a_bitmap", test::Bytes(60, 'P'),
                                                      u"Bitmap image is not valid."}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindow, AnErrorInAHandlerIsShownAndTheProgramGoesOn) {
  Start();
  Form1->DrawGrid1->OnMouseDown = [](TObject*, TMouseButton, TShiftState, int, int) {
    throw Exception(u"Сбой");
  };
  test::BoxCatcher catcher;
  Click(Qt::LeftButton, CellCentre(0, 0));
  ASSERT_EQ(catcher.Seen().size(), 1u);
  EXPECT_EQ(catcher.Seen()[0].text, QString::fromUtf16(u"Сбой."));
  EXPECT_EQ(catcher.Seen()[0].icon, QMessageBox::Critical);
}

TEST(ErrorDisplay, AddsAFullStopAfterCharactersAboveIt) {
  TApplication application({"gui_tests", "org.picturepuzzle.PicturePuzzle"});
  const std::vector<std::pair<std::u16string, std::u16string>> cases = {
      {u"Stream read error", u"Stream read error."},
      {u"Done.", u"Done."},
      {u"Stopped!", u"Stopped!"},  // '!' (33) stays as it is
      {u"Code 404", u"Code 404."},
      {u"(none)", u"(none)"},
      {u"", u""},
  };
  for (const auto& [message, shown] : cases) {
    test::BoxCatcher catcher;
    application.ShowException(Exception(message));
    ASSERT_EQ(catcher.Seen().size(), 1u);
    EXPECT_EQ(catcher.Seen()[0].text, QString::fromStdU16String(shown));
  }
}

}  // namespace
