// The board's rules.
#include "board.h"

#include <utility>

namespace {

// The tile number that belongs in the 1-based cell.
int HomeTile(int col, int row) {
  // Counts along the rows: column 2 of row 3 gives (3 - 1) * 5 + 2 = 12.
  return (row - 1) * BoardSize + col;
}

}  // namespace

void TPuzzle::Fill() {
  for (int r = 1; r <= BoardSize; ++r) {
    for (int c = 1; c <= BoardSize; ++c) {
      Board[r][c] = static_cast<std::uint8_t>(HomeTile(c, r));
    }
  }
}

// Starting from a filled board the result is never solved: each exchange flips the permutation's
// parity, and an odd number of them cannot cancel out. An even ScrambleSwaps would lose that.
void TPuzzle::Scramble(const std::function<int(int Range)>& random) {
  int swapsLeft = ScrambleSwaps;
  while (swapsLeft != 0) {
    // All four are drawn on every attempt, so the generator's sequence is consumed the same way
    // whatever the outcome.
    const int r1 = random(BoardSize) + 1;
    const int c1 = random(BoardSize) + 1;
    const int r2 = random(BoardSize) + 1;
    const int c2 = random(BoardSize) + 1;
    // A rejected draw leaves swapsLeft alone, so only real exchanges count.
    if (r1 == r2 || c1 == c2) {
      continue;
    }
    std::swap(Board[r1][c1], Board[r2][c2]);
    --swapsLeft;
  }
}

std::optional<TExchange> TPuzzle::Press(int X, int Y) {
  // The grid line belongs to the cell before it: X = 80 is still column 0, 81 starts column 1, and
  // 405 gives 5, which is refused below.
  const int col = X / CellPitch;
  const int row = Y / CellPitch;
  if (col < 0 || col >= BoardSize || row < 0 || row >= BoardSize) {
    return std::nullopt;
  }
  if (!Picked) {
    PickedCol = col + 1;
    PickedRow = row + 1;
    Picked = true;
    return std::nullopt;
  }
  // A second press on the picked cell swaps it with itself: the tiles stay, the pick is dropped,
  // and the exchange returned names the same cell twice.
  std::swap(Board[row + 1][col + 1], Board[PickedRow][PickedCol]);
  Picked = false;
  return TExchange{{PickedCol - 1, PickedRow - 1}, {col, row}};
}

bool TPuzzle::IsSolved() const {
  for (int r = 1; r <= BoardSize; ++r) {
    for (int c = 1; c <= BoardSize; ++c) {
      if (Board[r][c] != HomeTile(c, r)) {
        return false;
      }
    }
  }
  return true;
}

int TPuzzle::TileNumberAt(int gridCol, int gridRow) const {
  return Board[gridRow + 1][gridCol + 1];
}

bool TPuzzle::IsInPlace(int gridCol, int gridRow) const {
  return TileNumberAt(gridCol, gridRow) == HomeTile(gridCol + 1, gridRow + 1);
}

bool TPuzzle::IsPicked(int gridCol, int gridRow) const {
  // Picked must be tested too, since the coordinates outlive the exchange.
  return Picked && PickedCol == gridCol + 1 && PickedRow == gridRow + 1;
}
