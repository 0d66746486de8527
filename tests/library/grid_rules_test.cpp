// The grid's rules without a window: cell geometry, the current cell and the selection under
// presses, drags and keys, and what each change asks to repaint.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "vcl/grids.h"

namespace {

// Takes the place of the grid's window: TGridRules reports into it, and the tests read back what
// it was asked. Rectangles are kept in call order with repeats, since the tests compare the whole
// list.
class RecordingView : public TGridRules::TView {
 public:
  void InvalidateRect(const TRect& Rect) override { invalidated.push_back(Rect); }
  bool ShowsFocus() const override { return showsFocus; }
  void CurrentMoved() override { ++moves; }

  bool showsFocus = true;
  std::vector<TRect> invalidated;
  int moves = 0;
};

// Five by five cells of 80 x 80, as the game's board has them: a pitch of 81.
class GridRules : public testing::Test {
 protected:
  // Each layout setter asks for repaints, so the list is emptied for the tests to begin with.
  // moves is not reset: the tests that expect 0 or 1 moves also rely on a layout change not
  // counting as one.
  GridRules() {
    rules.SetColCount(5);
    rules.SetRowCount(5);
    rules.SetColWidth(80);
    rules.SetRowHeight(80);
    view.invalidated.clear();
  }

  // The cells selected, row by row, as one text: 'x' selected, '.' not.
  std::string Selection() const {
    std::string cells;
    for (int row = 0; row < rules.RowCount(); ++row) {
      for (int col = 0; col < rules.ColCount(); ++col) {
        cells += rules.IsSelected(col, row) ? 'x' : '.';
      }
      cells += '/';
    }
    return cells;
  }

  // view has to be declared before rules: members are built in this order, and rules is built with
  // a reference to it and goes on calling it.
  RecordingView view;
  TGridRules rules{view};
};

}  // namespace

// googletest finds PrintTo by its argument's type, a lookup that does not see into an anonymous
// namespace, so this one stands outside.
void PrintTo(const TRect& r, std::ostream* out) {
  *out << "{" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << "}";
}

TEST_F(GridRules, CellsLieOnePitchApartWithTheLineAfterEach) {
  EXPECT_EQ(rules.ColPitch(), 81);
  EXPECT_EQ(rules.RowPitch(), 81);
  EXPECT_EQ(rules.CellRect(0, 0), (TRect{0, 0, 80, 80}));
  EXPECT_EQ(rules.CellRect(4, 2), (TRect{324, 162, 404, 242}));
  // The line after the last cell counts as grid: 5 * 81 = 405.
  EXPECT_EQ(rules.GridRect(), (TRect{0, 0, 405, 405}));

  struct Case {
    int x, y;
    bool inside;
    int col, row;
  };
  const Case cases[] = {
      {0, 0, true, 0, 0},    {79, 79, true, 0, 0},   {80, 80, true, 0, 0},  // the line
      {81, 0, true, 1, 0},   {404, 404, true, 4, 4}, {405, 0, false, 0, 0},
      {0, 405, false, 0, 0}, {-1, 10, false, 0, 0},  {10, -1, false, 0, 0},
  };
  for (const Case& c : cases) {
    int col = -1;
    int row = -1;
    const bool inside = rules.CellAt(c.x, c.y, col, row);
    EXPECT_EQ(inside, c.inside) << c.x << ", " << c.y;
    if (c.inside) {
      EXPECT_EQ(col, c.col) << c.x << ", " << c.y;
      EXPECT_EQ(row, c.row) << c.x << ", " << c.y;
    }
  }
}

TEST_F(GridRules, ANewLayoutRepaintsWhereTheCellsWereAndAre) {
  rules.SetColCount(3);
  rules.SetRowHeight(100);
  // Each setter asks for the grid's extent before and after its change. Three columns make 3 * 81
  // = 243, five rows of 100 make 5 * 101 = 505, and the extent between the two calls comes twice.
  const std::vector<TRect> repainted = {
      {0, 0, 405, 405}, {0, 0, 243, 405}, {0, 0, 243, 405}, {0, 0, 243, 505}};
  EXPECT_EQ(view.invalidated, repainted);
}

TEST_F(GridRules, NavigationKeysMoveTheCurrentCellWithinTheGrid) {
  struct Step {
    Word key;
    TShiftState shift;
    int col, row;
  };
  // Each step starts from the cell the one before it reached, so the order matters. A key that
  // cannot move any further, such as vkLeft at (0, 0), still counts as handled.
  const Step steps[] = {
      {vkLeft, 0, 0, 0},      {vkUp, 0, 0, 0},        {vkRight, 0, 1, 0},
      {vkDown, 0, 1, 1},      {vkEnd, 0, 4, 1},       {vkRight, 0, 4, 1},
      {vkEnd, ssCtrl, 4, 4},  {vkDown, 0, 4, 4},      {vkHome, 0, 0, 4},
      {vkPrior, 0, 0, 0},     {vkNext, 0, 0, 4},      {vkRight, ssCtrl, 4, 4},
      {vkLeft, ssCtrl, 0, 4}, {vkHome, ssCtrl, 0, 0},
  };
  for (const Step& step : steps) {
    EXPECT_TRUE(rules.KeyDown(step.key, step.shift));
    EXPECT_EQ(rules.Col(), step.col) << "key " << step.key << " shift " << step.shift;
    EXPECT_EQ(rules.Row(), step.row) << "key " << step.key << " shift " << step.shift;
  }
  EXPECT_EQ(Selection(), "x..../...../...../...../...../") << "no key extended the selection";
}

TEST_F(GridRules, OtherKeysAreLeftToTheWindow) {
  rules.KeyDown(vkRight, 0);
  view.invalidated.clear();
  const int moves = view.moves;
  EXPECT_FALSE(rules.KeyDown(0, 0));
  EXPECT_FALSE(rules.KeyDown(0, ssShift | ssCtrl));
  EXPECT_EQ(rules.Col(), 1);
  EXPECT_TRUE(view.invalidated.empty());
  EXPECT_EQ(view.moves, moves);
}

TEST_F(GridRules, ShiftExtendsTheSelectionFromWhereItStarted) {
  // The plain move sets the anchor at (1, 0). With Shift the current cell itself moves on to (2,
  // 1), unlike a mouse drag, which leaves it in place.
  rules.KeyDown(vkRight, 0);
  rules.KeyDown(vkDown, ssShift);
  rules.KeyDown(vkRight, ssShift);
  EXPECT_EQ(rules.Col(), 2);
  EXPECT_EQ(rules.Row(), 1);
  EXPECT_EQ(Selection(), ".xx../.xx../...../...../...../");
  rules.KeyDown(vkHome, ssShift);  // past the anchor's column: the range turns over
  EXPECT_EQ(Selection(), "xx.../xx.../...../...../...../");
  rules.KeyDown(vkDown, 0);  // a plain move drops the range
  EXPECT_EQ(Selection(), "...../...../x..../...../...../");
}

TEST_F(GridRules, ALeftPressMakesTheCellCurrentAndADragSpansTheRange) {
  rules.MouseDown(mbLeft, ssLeft, 90, 100);  // cell (1, 1)
  EXPECT_EQ(rules.Col(), 1);
  EXPECT_EQ(rules.Row(), 1);
  rules.MouseMove(ssLeft, 250, 170);  // cell (3, 2)
  EXPECT_EQ(Selection(), "...../.xxx./.xxx./...../...../");
  // Column 5000 / 81 is held to 4 and the negative row to 0, so the range runs from (1, 1) to (4,
  // 0).
  rules.MouseMove(ssLeft, 5000, -300);  // kept to the cells: (4, 0)
  EXPECT_EQ(Selection(), ".xxxx/.xxxx/...../...../...../");
  EXPECT_EQ(rules.Col(), 1) << "a drag moves the range's other corner, not the current cell";

  rules.MouseUp(mbLeft);
  // ssLeft is still passed, so it is the release and not the button state that ends the drag.
  rules.MouseMove(ssLeft, 0, 400);
  EXPECT_EQ(Selection(), ".xxxx/.xxxx/...../...../...../") << "the drag ended with the release";
}

TEST_F(GridRules, APressThatIsNoSingleLeftPressOnACellMovesNothing) {
  struct Case {
    const char* what;
    TMouseButton button;
    TShiftState shift;
    int x, y;
  };
  const Case cases[] = {
      {"right button", mbRight, ssRight, 90, 90},
      {"middle button", mbMiddle, ssMiddle, 90, 90},
      {"second press of a double click", mbLeft, ssLeft | ssDouble, 90, 90},
      {"past the last cell", mbLeft, ssLeft, 406, 90},
      {"left of the first cell", mbLeft, ssLeft, -1, 90},
  };
  // One grid serves all cases. The move to (300, 300), cell (3, 3), would stretch the selection if
  // the press had started a drag.
  for (const Case& c : cases) {
    rules.MouseDown(c.button, c.shift, c.x, c.y);
    EXPECT_EQ(rules.Col(), 0) << c.what;
    EXPECT_EQ(rules.Row(), 0) << c.what;
    rules.MouseMove(ssLeft, 300, 300);
    EXPECT_EQ(Selection(), "x..../...../...../...../...../") << c.what << " started no drag";
  }
  EXPECT_EQ(view.moves, 0);
}

TEST_F(GridRules, AShiftPressMovesTheRangesOtherCornerOnly) {
  rules.MouseDown(mbLeft, ssLeft, 170, 170);  // (2, 2)
  rules.MouseUp(mbLeft);
  rules.MouseDown(mbLeft, ssLeft | ssShift, 10, 330);  // (0, 4)
  EXPECT_EQ(rules.Col(), 2);
  EXPECT_EQ(rules.Row(), 2);
  EXPECT_EQ(Selection(), "...../...../xxx../xxx../xxx../");
}

// Moving the focus between single cells repaints only the two outlines; anything else repaints
// the cells whose background changes.
TEST_F(GridRules, AMoveAsksToRepaintWhatItChanges) {
  rules.KeyDown(vkRight, 0);
  // Four strips one pixel wide for each cell, top, bottom, left and right, first for the cell left
  // behind and then for the one entered at x 81.
  const std::vector<TRect> outlines = {
      {0, 0, 80, 1},   {0, 79, 80, 80},   {0, 0, 1, 80},   {79, 0, 80, 80},
      {81, 0, 161, 1}, {81, 79, 161, 80}, {81, 0, 82, 80}, {160, 0, 161, 80},
  };
  EXPECT_EQ(view.invalidated, outlines);
  EXPECT_EQ(view.moves, 1);

  view.invalidated.clear();
  view.showsFocus = false;
  rules.KeyDown(vkDown, 0);
  const std::vector<TRect> cells = {{81, 0, 161, 80}, {81, 81, 161, 161}};
  EXPECT_EQ(view.invalidated, cells) << "without the focus mark the cells are repainted";

  view.invalidated.clear();
  view.showsFocus = true;
  rules.KeyDown(vkRight, ssShift);
  // The old extent is the single cell (1, 1); the new one reaches the right edge of column 2, 2 *
  // 81 + 80 = 242.
  const std::vector<TRect> ranges = {{81, 81, 161, 161}, {81, 81, 242, 161}};
  EXPECT_EQ(view.invalidated, ranges) << "a range repaints its old and new extent";

  view.invalidated.clear();
  const int moves = view.moves;
  rules.KeyDown(vkRight, ssShift);  // to (3, 1)
  rules.KeyDown(vkEnd, ssShift);    // to (4, 1)
  rules.KeyDown(vkEnd, ssShift);    // nowhere further
  EXPECT_EQ(view.moves, moves + 2);

  view.invalidated.clear();
  rules.KeyDown(vkDown, 0);
  // The dropped range spans columns 1 to 4 of row 1, up to 4 * 81 + 80 = 404; the cell moved to,
  // (4, 2), follows.
  const std::vector<TRect> dropped = {{81, 81, 404, 161}, {324, 162, 404, 242}};
  EXPECT_EQ(view.invalidated, dropped) << "a plain move off a range repaints the whole range";
}

TEST_F(GridRules, OnlyTheCurrentCellIsFocusedAndOnlyWhileTheViewShowsIt) {
  // The range covers (1, 0) and (1, 1), and the second is current, so one cell is selected without
  // being focused.
  rules.KeyDown(vkRight, 0);
  rules.KeyDown(vkDown, ssShift);
  EXPECT_EQ(rules.DrawState(1, 1), gdSelected | gdFocused);
  EXPECT_EQ(rules.DrawState(1, 0), gdSelected);
  EXPECT_EQ(rules.DrawState(0, 0), 0u);
  view.showsFocus = false;
  EXPECT_EQ(rules.DrawState(1, 1), gdSelected);
}
