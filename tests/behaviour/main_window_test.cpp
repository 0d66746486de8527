// The main window through real events: what it shows, presses, the focus and the keys, the win
// message and the set-up error.
#include <gtest/gtest.h>

#include "tests/behaviour/program.h"

namespace {

using namespace test;

using MainWindow = Program;

// The grid's side of 410 is five cells of 81 pixels (an 80-pixel tile and its line), one pixel
// more, and a border of 2 on either side. The rectangles' right and bottom lie one past the last
// pixel, as BoundsOf gives them.
TEST_F(MainWindow, HasTheLayoutOfItsWindowAndGrid) {
  Start();
  EXPECT_EQ(Form1->Caption(), u"ВОССТАНОВИ КАРТИНКУ");
  EXPECT_EQ(PlaceOf(Form1).ClientWidth, 535);
  EXPECT_EQ(PlaceOf(Form1).ClientHeight, 446);
  EXPECT_EQ(BoundsOf(Grid()), (TRect{112, 16, 112 + 410, 16 + 410}));
  EXPECT_EQ(BoundsOf(Form1->btView_source), (TRect{8, 136, 8 + 97, 136 + 65}));
  EXPECT_TRUE(setUpBoxes_.empty());
  EXPECT_TRUE(HasFocus(Grid())) << "the grid is first in the tab order";
}

// Start scrambles the board afresh with a known sequence, so tile numbers can be asserted. A whole
// board has tile row * 5 + col + 1 in each cell; here tiles 1 and 7 have changed places.
TEST_F(MainWindow, ShowsTheScrambledTilesBetweenSilverLines) {
  Start();
  EXPECT_EQ(Form1->Puzzle.TileNumberAt(0, 0), 7);
  EXPECT_EQ(Form1->Puzzle.TileNumberAt(1, 1), 1);
  ExpectGridShowsBoard(Seen(Form1), true);
}

// While the grid has the focus, every other pixel of the current cell's outline is inverted,
// those whose coordinates in the grid's window add up to an even number.
bool ShowsTheFocusMarkInTheFirstCell(const Pixels& seen) {
  const auto shown = [&](int x) { return seen.At(kClientInWindow.X + x, kClientInWindow.Y); };
  // The first client pixel is (2, 2) in the grid's window, because of the border: 2 + 2 is even,
  // so it is inverted. Its right neighbour (3, 2) adds up to 5 and keeps the picture's colour.
  return shown(0) == Inverted(*Expected(0, 0)) && shown(1) == *Expected(1, 0);
}

TEST_F(MainWindow, TheFocusMarkFollowsTheActiveControl) {
  Start();
  EXPECT_TRUE(ShowsTheFocusMarkInTheFirstCell(Seen(Form1)));

  // Another program taking the focus leaves the grid its window's active control.
  DeactivateProgram();
  // Makes the grid draw the cell again while the program is inactive; otherwise the pixels could
  // be left over from before.
  Form1->DrawGrid1->InvalidateCell(0, 0);
  EXPECT_TRUE(ShowsTheFocusMarkInTheFirstCell(Seen(Form1)));
  Activate(Form1);

  Type(Grid(), Key::Tab);
  EXPECT_TRUE(HasFocus(Form1->btView_source));
  // With the outline checked too, a focus mark left behind after Tab would fail here.
  ExpectGridShowsBoard(Seen(Form1), false);
}

// Each round reads the tiles as the last exchange left them. Cells (0, 0) and (1, 1) are not
// touched, so the board never becomes whole and no win box opens, which nothing here would close.
TEST_F(MainWindow, APairOfPressesWithAnyButtonExchangesTheTiles) {
  Start();
  for (TMouseButton button : {mbLeft, mbRight, mbMiddle}) {
    SCOPED_TRACE(button);
    const int first = Form1->Puzzle.TileNumberAt(3, 0);
    const int second = Form1->Puzzle.TileNumberAt(2, 4);
    Click(button, CellCentre(3, 0));
    EXPECT_TRUE(Form1->Puzzle.Picked);
    EXPECT_EQ(Form1->Puzzle.TileNumberAt(3, 0), first) << "a first press changes nothing";
    Click(button, CellCentre(2, 4));
    EXPECT_EQ(Form1->Puzzle.TileNumberAt(3, 0), second);
    EXPECT_EQ(Form1->Puzzle.TileNumberAt(2, 4), first);
    ExpectGridShowsBoard(Seen(Form1), true);
  }
}

TEST_F(MainWindow, ADoubleClickIsTwoPresses) {
  Start();
  auto doubleClick = [&](TMouseButton button, Point at) {
    Click(button, at);
    DoublePress(Grid(), button, at.X, at.Y);
    Release(Grid(), button, at.X, at.Y);
  };
  // The first press picks the cell and the second one, on the same cell, drops the pick, so tile
  // 13 stays where it was.
  doubleClick(mbRight, CellCentre(2, 2));
  EXPECT_FALSE(Form1->Puzzle.Picked);
  EXPECT_EQ(Form1->Puzzle.TileNumberAt(2, 2), 13);

  // With (4, 4) already picked, the double click's first press makes the exchange, 25 for 13, and
  // its second press picks (2, 2) again.
  Click(mbLeft, CellCentre(4, 4));
  doubleClick(mbLeft, CellCentre(2, 2));
  EXPECT_EQ(Form1->Puzzle.TileNumberAt(4, 4), 13);
  EXPECT_EQ(Form1->Puzzle.TileNumberAt(2, 2), 25);
  EXPECT_TRUE(Form1->Puzzle.Picked) << "the second press starts a new pick";
}

// Pixel 407 less the border of 2 is 405, which is 5 * 81: a sixth column or row, while the cells
// go from 0 to 4.
TEST_F(MainWindow, PressesOutsideTheCellsAreIgnored) {
  Start();
  // (Not at 0, 0, which QTest takes for the widget's centre.)
  for (Point at : {Point{1, 1}, Point{0, 200}, Point{407, 100}, Point{100, 407}}) {
    Click(mbLeft, at);  // the border, and the pixel past the last grid line
    EXPECT_FALSE(Form1->Puzzle.Picked) << at.X << ", " << at.Y;
  }
}

TEST_F(MainWindow, WhileTheLeftButtonIsHeldPressesAnywhereReachTheGrid) {
  Start();
  const Point centre = CellCentre(2, 2);
  Press(Grid(), mbLeft, centre.X, centre.Y);
  // Less the border this is -302, and -302 / 81 truncates to -3, which is no column. The pick made
  // by the held button must survive it.
  Click(mbRight, {-300, -300});  // far outside: ignored
  EXPECT_TRUE(Form1->Puzzle.Picked);
  // Left of the grid, within a cell's width of it: truncation puts it on column 0.
  Click(mbRight, {-40, 50});
  Release(Grid(), mbLeft, centre.X, centre.Y);
  EXPECT_FALSE(Form1->Puzzle.Picked);
  EXPECT_EQ(Form1->Puzzle.TileNumberAt(0, 0), 13);
  EXPECT_EQ(Form1->Puzzle.TileNumberAt(2, 2), 7);
}

// Only tiles 1 and 7 are out of place on the known board, so exchanging (0, 0) with (1, 1)
// completes it. The completing click returns only after the catcher has closed the box.
TEST_F(MainWindow, TheWinMessageComesOnTheCompletingPressAndAfter) {
  Start();
  Pixels behindTheBox;
  BoxCatcher catcher([&] { behindTheBox = Seen(Form1); });
  Click(mbLeft, CellCentre(0, 0));
  EXPECT_TRUE(catcher.Seen().empty());
  Click(mbRight, CellCentre(1, 1));
  ASSERT_EQ(catcher.Seen().size(), 1u);
  // This refers into the catcher's growing vector, and the next box may move its elements.
  // Everything is read from it before the click on (3, 3) brings that box.
  const SeenBox& box = catcher.Seen()[0];
  EXPECT_EQ(ToUtf8(box.Text), ToUtf8(u"Tы выиграл!"));
  // The Cyrillic letter looks the same in print, so the character's code is checked by itself.
  EXPECT_EQ(box.Text[0], u'\x54') << "a Latin T";
  EXPECT_EQ(box.Caption, u"***");
  EXPECT_EQ(box.Icon, MessageIcon::Information);
  EXPECT_TRUE(box.OkOnly);
  EXPECT_TRUE(box.OwnedByTheMainForm);
  EXPECT_TRUE(Form1->Puzzle.IsSolved());
  ExpectGridShowsBoard(behindTheBox, true);  // the finished picture shows behind the box

  // A first press only picks, so the board is still whole and the message comes again. The second
  // press exchanges two tiles and breaks the picture, so the count stays at 2.
  Click(mbLeft, CellCentre(3, 3));
  EXPECT_EQ(catcher.Seen().size(), 2u) << "still whole after the next first press";
  Click(mbLeft, CellCentre(4, 3));
  EXPECT_EQ(catcher.Seen().size(), 2u);
  EXPECT_FALSE(Form1->Puzzle.IsSolved());
}

TEST_F(MainWindow, PressingOneCellTwiceChangesNothingAndShowsNoMessage) {
  Start();
  BoxCatcher catcher;
  Click(mbLeft, CellCentre(3, 1));
  // The centre is at pixel 40 of the 80-pixel tile; 30 further is 70, still the same cell though
  // another place in it.
  Click(mbLeft, {CellCentre(3, 1).X + 30, CellCentre(3, 1).Y + 30});
  EXPECT_FALSE(Form1->Puzzle.Picked);
  EXPECT_EQ(Form1->Puzzle.TileNumberAt(0, 0), 7);
  EXPECT_TRUE(catcher.Seen().empty());
}

// The steps build on each other: each starts from the cell the one before it left, so adding or
// moving one changes what the later ones expect. Keys and plain left presses move the current
// cell; the other presses leave it but still count for the puzzle.
TEST_F(MainWindow, TheGridsCurrentCellMovesButTheBoardStays) {
  Start();
  struct Step {
    std::function<void()> act;
    int col, row;
  };
  // The returned function copies the key and modifiers, as it runs long after this call has ended.
  auto key = [&](Key k, TShiftState keys = 0) { return [=] { Type(Grid(), k, keys); }; };
  auto press = [&](TMouseButton b, int col, int row, TShiftState keys = 0) {
    return [=] { Click(b, CellCentre(col, row), keys); };
  };
  const std::vector<Step> steps = {
      {key(Key::Right), 1, 0},
      {key(Key::Down), 1, 1},
      {key(Key::End), 4, 1},
      {key(Key::Right), 4, 1},
      {key(Key::End, ssCtrl), 4, 4},
      {key(Key::Home), 0, 4},
      {key(Key::PageUp), 0, 0},
      {key(Key::PageDown, ssShift), 0, 4},
      {key(Key::Right, ssCtrl), 4, 4},
      {key(Key::Home, ssCtrl), 0, 0},
      {press(mbLeft, 3, 2), 3, 2},
      {press(mbRight, 1, 1), 3, 2},
      {press(mbLeft, 4, 4, ssShift), 3, 2},
      {press(mbMiddle, 0, 0), 3, 2},
  };
  // A copy, not a reference: the presses change the program's puzzle, and this one is then changed
  // by hand to match.
  TPuzzle before = Form1->Puzzle;
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(i);
    steps[i].act();
    EXPECT_EQ(Form1->DrawGrid1->Col(), steps[i].col);
    EXPECT_EQ(Form1->DrawGrid1->Row(), steps[i].row);
  }
  // The presses made two pairs: (3, 2) with (1, 1), and (4, 4) with (0, 0).
  std::swap(before.Board[3][4], before.Board[2][2]);
  // Board is indexed by row, then column, both from 1: cell (4, 4) is Board[5][5], and (3, 2)
  // above is Board[3][4].
  std::swap(before.Board[5][5], before.Board[1][1]);
  for (int r = 1; r <= 5; ++r) {
    for (int c = 1; c <= 5; ++c) {
      EXPECT_EQ(Form1->Puzzle.Board[r][c], before.Board[r][c]);
    }
  }
}

// One way for the picture to fail to load: the bytes put in BMP.bmp, or no value for no file at
// all, and the message expected.
struct SetUpFailure {
  const char* name;
  std::optional<Bytes> file;
  std::u16string text;  // after the working directory, for the missing file
};

// GoogleTest finds this by its name and argument types, and prints the case's name instead of the
// bytes of the structure.
void PrintTo(const SetUpFailure& failure, std::ostream* out) {
  *out << failure.name;
}

class FailedSetUp : public MainWindow, public testing::WithParamInterface<SetUpFailure> {
 protected:
  // Gets the expected words by making the loader fail in the same way. It must run in the test's
  // folder, after a Start that wrote no picture.
  static std::u16string MissingFileMessage() {
    try {
      TBitmap().LoadFromFile(u"BMP.bmp");
    } catch (const EFOpenError& e) {
      return e.Message();
    }
    // Reached only if the file did open; the text matches no error, so the comparison fails and
    // tells why.
    return u"BMP.bmp opened";
  }
};

TEST_P(FailedSetUp, ShowsTheErrorBeforeTheWindowThenOpensWithEmptyCells) {
  const SetUpFailure& failure = GetParam();
  Start(failure.file);
  ASSERT_EQ(setUpBoxes_.size(), 1u);
  const SeenBox& box = setUpBoxes_[0];
  // For the missing file, the loader's own message (its words are the system's, checked with
  // the loader) with the full stop the error display adds.
  const std::u16string text = failure.file ? failure.text : MissingFileMessage() + u".";
  EXPECT_EQ(ToUtf8(box.Text), ToUtf8(text));
  EXPECT_EQ(box.Caption, Application->Title());
  EXPECT_EQ(box.Caption, u"gui_tests");
  EXPECT_EQ(box.Icon, MessageIcon::Error);
  EXPECT_TRUE(box.OkOnly);
  EXPECT_TRUE(box.AsWritten);
  EXPECT_FALSE(windowShownDuringSetUp);

  // Start scrambles again only when the board is not whole, so this state comes from the program
  // itself.
  EXPECT_TRUE(Form1->Puzzle.IsSolved()) << "no scramble after a failed cut";
  EXPECT_EQ(Form1->ImageList1->Count(), 0);
  EXPECT_FALSE(Form1->SourcePicture);
  const Pixels seen = Seen(Form1);
  const TColor empty = SchemeColor(clWindow);
  EXPECT_EQ(seen.At(kClientInWindow.X + 40, kClientInWindow.Y + 40), empty);
  // CellCentre already counts the border, so it is taken off the client origin: 114 - 2 + 366 =
  // 478 across.
  EXPECT_EQ(seen.At(kClientInWindow.X - kBorder + CellCentre(4, 4).X,
                    kClientInWindow.Y - kBorder + CellCentre(4, 4).Y),
            empty);

  BoxCatcher catcher;
  Click(mbLeft, CellCentre(2, 3));
  ASSERT_EQ(catcher.Seen().size(), 1u) << "the board is solved from the start";
  EXPECT_EQ(catcher.Seen()[0].Caption, u"***");
}

// Five bytes end within the 14-byte file header, so reading fails. Sixty bytes are enough to read
// the headers, but they lack the BM signature.
INSTANTIATE_TEST_SUITE_P(
    Files, FailedSetUp,
    testing::Values(SetUpFailure{"missing", std::nullopt, u""},
                    SetUpFailure{"five_bytes", Bytes{'B', 'M', 0, 0, 0}, u"Stream read error."},
                    SetUpFailure{"not_a_bitmap", Bytes(60, 'P'), u"Bitmap image is not valid."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindow, AnErrorInAHandlerIsShownAndTheProgramGoesOn) {
  Start();
  // Replaces the puzzle's own handler, so the click does nothing but throw. Getting past the click
  // shows that the exception did not escape through the event loop.
  Form1->DrawGrid1->OnMouseDown = [](TObject*, TMouseButton, TShiftState, int, int) {
    throw Exception(u"Сбой");
  };
  BoxCatcher catcher;
  Click(mbLeft, CellCentre(0, 0));
  ASSERT_EQ(catcher.Seen().size(), 1u);
  EXPECT_EQ(ToUtf8(catcher.Seen()[0].Text), ToUtf8(u"Сбой."));
  EXPECT_EQ(catcher.Seen()[0].Icon, MessageIcon::Error);
}

// The full stop is added when the last character's code is above that of '.', 46: '4' (52) gets
// one, ')' (41) does not, and an empty message stays empty.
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
    // A new catcher for each message, so that the count starts from none.
    BoxCatcher catcher;
    application.ShowException(Exception(message));
    ASSERT_EQ(catcher.Seen().size(), 1u);
    EXPECT_EQ(ToUtf8(catcher.Seen()[0].Text), ToUtf8(shown));
  }
}

}  // namespace
