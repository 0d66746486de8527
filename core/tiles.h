// The picture file cut into the 25 tiles of the grid, and the drawing of a cell's tile.
#pragma once

#include <memory>

#include "core/board.h"
#include "vcl/graphics.h"
#include "vcl/imglist.h"

constexpr int PictureSize = BoardSize * TileSize;
constexpr char16_t PictureFileName[] = u"BMP.bmp";

// Loads the picture file, keeps an untouched copy of it in SourcePicture and adds its 25 tiles
// to Tiles, row by row. Raises the loader's error when the file cannot be read, before it
// touches either.
void Cut(TImageList& Tiles, std::unique_ptr<TPicture>& SourcePicture);

// Paints the tile that belongs to the grid cell's tile number at the cell's top left corner.
void DrawTile(const TImageList& Tiles, const TPuzzle& Puzzle, TCanvas& Canvas, int gridCol,
              int gridRow, const TRect& Cell);
