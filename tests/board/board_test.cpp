// The board's rules: fill, scramble, presses and the solved test.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <numeric>
#include <random>
#include <vector>

#include "core/board.h"
#include "vcl/sysutils.h"

namespace {

using Cells = std::vector<int>;  // tile numbers row by row

Cells CellsOf(const TPuzzle& puzzle) {
  Cells cells;
  for (int r = 1; r <= BoardSize; ++r) {
    for (int c = 1; c <= BoardSize; ++c) {
      cells.push_back(puzzle.Board[r][c]);
    }
  }
  return cells;
}

TPuzzle Filled() {
  TPuzzle puzzle;
  puzzle.Fill();
  return puzzle;
}

// A source of random numbers that yields a list of values 1..5 (as the board sees them), over
// and over, checking every range asked.
class FedRandom {
 public:
  explicit FedRandom(std::vector<int> boardValues) : values_(std::move(boardValues)) {}
  int operator()(int range) {
    EXPECT_EQ(range, BoardSize);
    return values_.at(static_cast<size_t>(calls_++) % values_.size()) - 1;
  }
  int Calls() const { return calls_; }

 private:
  std::vector<int> values_;
  int calls_ = 0;
};

int Parity(const Cells& cells) {
  int inversions = 0;
  for (size_t i = 0; i < cells.size(); ++i) {
    for (size_t j = i + 1; j < cells.size(); ++j) {
      inversions += cells[i] > cells[j];
    }
  }
  return inversions % 2;
}

TEST(Board, FillPutsEveryTileInPlace) {
  const TPuzzle puzzle = Filled();
  Cells expected(25);
  std::iota(expected.begin(), expected.end(), 1);
  EXPECT_EQ(CellsOf(puzzle), expected);
  EXPECT_TRUE(puzzle.IsSolved());
  EXPECT_EQ(puzzle.TileNumberAt(4, 0), 5);  // grid column 4, row 0 is board [1, 5]
  EXPECT_EQ(puzzle.TileNumberAt(0, 4), 21);
}

TEST(Board, ScrambleSwapsThatUndoEachOtherStillLeaveOneSwapDone) {
  TPuzzle puzzle = Filled();
  FedRandom fed({1, 1, 2, 2});  // always [1, 1] with [2, 2]
  puzzle.Scramble(std::ref(fed));
  EXPECT_EQ(fed.Calls(), 4 * ScrambleSwaps);
  EXPECT_FALSE(puzzle.IsSolved());
  EXPECT_EQ(puzzle.Board[1][1], 7);
  EXPECT_EQ(puzzle.Board[2][2], 1);
}

TEST(Board, ScrambleDiscardsAttemptsInOneRowOrColumnAfterDrawingAllFour) {
  TPuzzle puzzle = Filled();
  // Same row, same column, then a valid swap: the two discarded attempts change nothing but
  // still use their four numbers each.
  FedRandom fed({3, 1, 3, 4, 2, 5, 4, 5, 1, 2, 3, 4});
  puzzle.Scramble(std::ref(fed));
  EXPECT_EQ(fed.Calls(), 3 * 4 * ScrambleSwaps);
  TPuzzle once = Filled();
  std::swap(once.Board[1][2], once.Board[3][4]);
  EXPECT_EQ(CellsOf(puzzle), CellsOf(once));  // 21 equal swaps leave one done
}

TEST(Board, ScrambleEveryExchangeMovesTwoCellsOfDifferentRowsAndColumns) {
  for (int seed = 0; seed < 200; ++seed) {
    SCOPED_TRACE(seed);
    TPuzzle puzzle = Filled();
    std::vector<Cells> boards;  // the board as each attempt begins
    std::mt19937 generator(static_cast<unsigned>(seed));
    int draws = 0;
    puzzle.Scramble([&](int range) {
      // The fourth draw of an attempt comes before its exchange, so snapshot at each first.
      if (draws++ % 4 == 0) {
        boards.push_back(CellsOf(puzzle));
      }
      return std::uniform_int_distribution<int>(0, range - 1)(generator);
    });
    boards.push_back(CellsOf(puzzle));

    int exchanges = 0;
    for (size_t i = 1; i < boards.size(); ++i) {
      std::vector<int> changed;
      for (int k = 0; k < 25; ++k) {
        if (boards[i - 1][k] != boards[i][k]) {
          changed.push_back(k);
        }
      }
      if (changed.empty()) {
        continue;
      }
      ++exchanges;
      ASSERT_EQ(changed.size(), 2u);
      EXPECT_NE(changed[0] / 5, changed[1] / 5);
      EXPECT_NE(changed[0] % 5, changed[1] % 5);
    }
    EXPECT_EQ(exchanges, ScrambleSwaps);
    Cells sorted = CellsOf(puzzle);
    std::sort(sorted.begin(), sorted.end());
    Cells all(25);
    std::iota(all.begin(), all.end(), 1);
    EXPECT_EQ(sorted, all);
    EXPECT_EQ(Parity(CellsOf(puzzle)), 1);
    EXPECT_FALSE(puzzle.IsSolved());
  }
}

struct PressCase {
  int x, y;
  int col, row;  // the 1-based cell stored by a first press
};

void PrintTo(const PressCase& c, std::ostream* out) {
  *out << c.x << ", " << c.y;
}

class PressFallsOnCell : public testing::TestWithParam<PressCase> {};

TEST_P(PressFallsOnCell, FirstPressStoresTheCellAndLeavesTheBoard) {
  const PressCase c = GetParam();
  TPuzzle puzzle = Filled();
  EXPECT_FALSE(puzzle.Press(c.x, c.y).has_value());
  EXPECT_TRUE(puzzle.Picked);
  EXPECT_EQ(puzzle.PickedCol, c.col);
  EXPECT_EQ(puzzle.PickedRow, c.row);
  EXPECT_EQ(CellsOf(puzzle), CellsOf(Filled()));
}

INSTANTIATE_TEST_SUITE_P(Positions, PressFallsOnCell,
                         testing::Values(PressCase{0, 0, 1, 1}, PressCase{80, 80, 1, 1},
                                         PressCase{81, 0, 2, 1}, PressCase{80, 161, 1, 2},
                                         PressCase{162, 243, 3, 4}, PressCase{404, 404, 5, 5},
                                         // truncation toward zero puts -80..-1 on cell 0
                                         PressCase{-80, -1, 1, 1}, PressCase{-1, 200, 1, 3}));

class PressOutside : public testing::TestWithParam<std::pair<int, int>> {};

TEST_P(PressOutside, ChangesNothingWhetherOrNotAPickWaits) {
  const auto [x, y] = GetParam();
  TPuzzle idle = Filled();
  EXPECT_FALSE(idle.Press(x, y).has_value());
  EXPECT_FALSE(idle.Picked);

  TPuzzle waiting = Filled();
  waiting.Press(100, 100);
  EXPECT_FALSE(waiting.Press(x, y).has_value());
  EXPECT_TRUE(waiting.Picked);
  EXPECT_EQ(waiting.PickedCol, 2);
  EXPECT_EQ(waiting.PickedRow, 2);
  EXPECT_EQ(CellsOf(waiting), CellsOf(Filled()));
}

INSTANTIATE_TEST_SUITE_P(Positions, PressOutside,
                         testing::Values(std::pair{405, 0}, std::pair{0, 405}, std::pair{405, 405},
                                         std::pair{-81, 0}, std::pair{0, -81}, std::pair{-5000, 20},
                                         std::pair{INT_MAX, INT_MAX}, std::pair{INT_MIN, 0}));

TEST(Board, SecondPressExchangesTheTwoCellsAndEndsThePick) {
  TPuzzle puzzle = Filled();
  puzzle.Press(10, 10);                          // grid (0, 0), tile 1
  const auto exchange = puzzle.Press(330, 170);  // grid (4, 2), tile 15
  ASSERT_TRUE(exchange.has_value());
  EXPECT_EQ(exchange->First, (TGridCell{0, 0}));
  EXPECT_EQ(exchange->Second, (TGridCell{4, 2}));
  EXPECT_FALSE(puzzle.Picked);
  EXPECT_EQ(puzzle.TileNumberAt(0, 0), 15);
  EXPECT_EQ(puzzle.TileNumberAt(4, 2), 1);
  EXPECT_FALSE(puzzle.IsSolved());
}

TEST(Board, TwoPressesOnOneCellChangeNothing) {
  TPuzzle puzzle = Filled();
  puzzle.Press(0, 0);
  puzzle.Press(80, 80);
  EXPECT_FALSE(puzzle.Picked);
  EXPECT_EQ(CellsOf(puzzle), CellsOf(Filled()));
}

TEST(Board, ADoubleClickIsTwoPresses) {
  // With no pick waiting, both presses fall on one cell: nothing changes.
  TPuzzle idle = Filled();
  idle.Press(90, 90);
  idle.Press(91, 91);
  EXPECT_FALSE(idle.Picked);
  EXPECT_EQ(CellsOf(idle), CellsOf(Filled()));

  // With a pick waiting, the first press completes the pair and the second starts a new pick.
  TPuzzle waiting = Filled();
  waiting.Press(0, 0);
  waiting.Press(90, 90);
  waiting.Press(91, 91);
  EXPECT_EQ(waiting.TileNumberAt(1, 1), 1);
  EXPECT_TRUE(waiting.Picked);
  EXPECT_EQ(waiting.PickedCol, 2);
  EXPECT_EQ(waiting.PickedRow, 2);
}

TEST(Board, IsSolvedFollowsEveryPress) {
  TPuzzle puzzle = Filled();
  puzzle.Press(0, 0);
  EXPECT_TRUE(puzzle.IsSolved()) << "a first press changes nothing";
  puzzle.Press(100, 0);
  EXPECT_FALSE(puzzle.IsSolved());
  puzzle.Press(0, 0);
  EXPECT_FALSE(puzzle.IsSolved());
  puzzle.Press(100, 0);
  EXPECT_TRUE(puzzle.IsSolved()) << "the completing press";
  puzzle.Press(200, 200);
  EXPECT_TRUE(puzzle.IsSolved()) << "the next first press still sees the picture whole";
  puzzle.Press(300, 300);
  EXPECT_FALSE(puzzle.IsSolved());
}

}  // namespace
