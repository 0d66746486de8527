// What the program's suites know of the board they start, whichever back-end shows it: the
// scramble they give it, and the picture's colour that each pixel of the grid shows then.
#pragma once

#include "core/board.h"
#include "tests/suites/bmp_writer.h"

namespace test {

// Scrambles the filled board with a known sequence: 21 exchanges of grid cells (0, 0) and
// (1, 1), which leave tiles 7 and 1 exchanged there.
inline void ScrambleKnownly(TPuzzle& puzzle) {
  static constexpr int kDraws[4] = {0, 0, 1, 1};
  int draws = 0;
  puzzle.Fill();
  puzzle.Scramble([&draws](int range) { return kDraws[draws++ % 4] % range; });
}

// The picture's colour at a pixel of the grid's client area that lies in a cell, for the board
// as it is.
inline Rgb PictureColourAt(const TPuzzle& puzzle, int x, int y) {
  const int tile = puzzle.TileNumberAt(x / CellPitch, y / CellPitch) - 1;
  return Signature(tile % BoardSize * TileSize + x % CellPitch,
                   tile / BoardSize * TileSize + y % CellPitch);
}

}  // namespace test
