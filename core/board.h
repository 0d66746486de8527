// The board of tile numbers and the rules that change it: fill, scramble, two-press exchange.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "vcl/sysutils.h"

constexpr int BoardSize = 5;
// The side of a tile, and of the grid cell that shows it.
constexpr int TileSize = 80;
// A cell and the 1-pixel grid line after it.
constexpr int CellPitch = TileSize + 1;
constexpr int ScrambleSwaps = 21;

// A cell of the grid, 0-based, column first as the grid counts.
struct TGridCell {
  int Col = 0;
  int Row = 0;
  friend bool operator==(const TGridCell&, const TGridCell&) = default;
};

// The two grid cells whose tiles a press exchanged.
struct TExchange {
  TGridCell First;
  TGridCell Second;
};

// Which tile number (1..25) lies in each cell, and the first press waiting for its partner.
// The fields count rows and columns from 1, as the board array does; the functions take a
// grid cell, counted from 0 as the grid counts.
struct TPuzzle {
  // Tile numbers by 1-based row and column; row 0 and column 0 are never used.
  std::uint8_t Board[BoardSize + 1][BoardSize + 1] = {};
  // The 1-based cell of the waiting first press; meaningful only while Picked.
  std::int32_t PickedCol = 0;
  std::int32_t PickedRow = 0;
  bool Picked = false;

  // Every cell in place.
  void Fill();
  // Exactly 21 exchanges of two cells that differ both in row and in column, placed by random,
  // which yields 0 .. Range - 1.
  void Scramble(const std::function<int(int Range)>& random = Random);
  // A press at client pixel (X, Y): a first press stores its cell, a second one exchanges the
  // two cells' tiles. A press outside the board is ignored.
  std::optional<TExchange> Press(int X, int Y);
  bool IsSolved() const;
  int TileNumberAt(int gridCol, int gridRow) const;
  // The grid cell holds the tile that belongs there.
  bool IsInPlace(int gridCol, int gridRow) const;
  // The grid cell is the one a first press picked and that waits for its partner.
  bool IsPicked(int gridCol, int gridRow) const;
};
