// What the grid tells assistive technology of its cells, whichever back-end carries it: the
// focused cell when the grid gains the focus or the current cell moves, and once a press is
// handled, the pressed cell's focus and then its new name, each once.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/backend/no_windows.h"
#include "vcl/forms.h"
#include "vcl/grids.h"

namespace {

using Told = std::vector<std::string>;

class GridAnnouncements : public testing::Test {
 protected:
  GridAnnouncements()
      : grid_(new TDrawGrid(&form_)), window_(dynamic_cast<NoGrid&>(grid_->Handle())) {
    grid_->SetBounds(0, 0, 410, 410);
    grid_->SetColCount(5);
    grid_->SetRowCount(5);
    grid_->SetDefaultColWidth(80);
    grid_->SetDefaultRowHeight(80);
    grid_->OnGetCellName = [this](TObject*, int col, int row) {
      return names_[{col, row}] + u" " + FromUtf8(std::to_string(col) + "," + std::to_string(row));
    };
    window_.focused = true;
  }

  // A press on the cell's centre, the pick or swap that its handler makes included.
  void Press(int col, int row) {
    window_.content.MouseDown(mbLeft, ssLeft, 2 + col * 81 + 40, 2 + row * 81 + 40);
    window_.content.MouseUp(mbLeft);
  }
  // What was told since the last look.
  Told Heard() { return std::exchange(window_.told, {}); }

  TForm form_;
  TDrawGrid* grid_;
  NoGrid& window_;
  std::map<std::pair<int, int>, String> names_;
};

TEST_F(GridAnnouncements, TheFocusedCellIsToldOnceTheSystemHasToldOfTheGrid) {
  window_.content.FocusChanged(true);
  EXPECT_EQ(Heard(), Told{}) << "the system's word of the grid comes first";
  window_.content.AfterFocusGained();
  EXPECT_EQ(Heard(), Told{"focus 0,0"});
  EXPECT_TRUE(window_.content.KeyDown(vkRight, 0));
  EXPECT_EQ(Heard(), Told{"focus 1,0"});
}

TEST_F(GridAnnouncements, APressTellsOfThePressedCellsFocusThenItsNewNameOnce) {
  grid_->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int x, int y) {
    names_[{x / 81, y / 81}] = u"picked";
    grid_->InvalidateCell(x / 81, y / 81);
  };
  Press(3, 2);
  EXPECT_EQ(Heard(), (Told{"focus 3,2", "name 3,2"}));
  Press(3, 2);  // the same name again: nothing new to hear
  EXPECT_EQ(Heard(), Told{});
}

// A swap renames the cell picked before at once, and the pressed one after its focus.
TEST_F(GridAnnouncements, AnotherCellRenamedByThePressIsToldAtOnce) {
  grid_->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int x, int y) {
    names_[{0, 0}] = u"swapped";
    names_[{x / 81, y / 81}] = u"swapped";
    grid_->InvalidateCell(0, 0);
    grid_->InvalidateCell(x / 81, y / 81);
  };
  Press(4, 4);
  EXPECT_EQ(Heard(), (Told{"name 0,0", "focus 4,4", "name 4,4"}));
}

TEST_F(GridAnnouncements, APressOnTheFocusedCellTellsOnlyItsNewName) {
  window_.content.AfterFocusGained();
  Heard();
  grid_->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) {
    names_[{0, 0}] = u"picked";
    grid_->InvalidateCell(0, 0);
  };
  Press(0, 0);
  EXPECT_EQ(Heard(), Told{"name 0,0"});
}

// Without the focus a grid's cells are no focus to tell of; their names still change.
TEST_F(GridAnnouncements, WithoutTheFocusOnlyRenamesAreTold) {
  window_.focused = false;
  window_.content.AfterFocusGained();
  EXPECT_TRUE(window_.content.KeyDown(vkDown, 0));
  EXPECT_EQ(Heard(), Told{});
  grid_->InvalidateCell(2, 2);
  EXPECT_EQ(Heard(), Told{"name 2,2"});
}

}  // namespace
