// Cutting the picture into tiles.
#include "core/tiles.h"

void Cut(TImageList& Tiles, std::unique_ptr<TPicture>& SourcePicture) {
  TBitmap picture;
  picture.SetWidth(PictureSize);
  picture.SetHeight(PictureSize);
  TBitmap tile;
  tile.SetWidth(TileSize);
  tile.SetHeight(TileSize);
  picture.LoadFromFile(PictureFileName);
  SourcePicture = std::make_unique<TPicture>();
  SourcePicture->SetBitmap(picture);
  for (int r = 1; r <= BoardSize; ++r) {
    for (int c = 1; c <= BoardSize; ++c) {
      // For r = 2, c = 3 the block spans x 160 to 240 and y 80 to 160.
      const TRect block{(c - 1) * TileSize, (r - 1) * TileSize, c * TileSize, r * TileSize};
      tile.Canvas().CopyRect({0, 0, TileSize, TileSize}, picture.Canvas(), block);
      // Added in HomeTile's order, so Tiles must come in empty for DrawTile's indexes to match.
      Tiles.Add(tile);
    }
  }
}

void DrawTile(const TImageList& Tiles, const TPuzzle& Puzzle, TCanvas& Canvas, int gridCol,
              int gridRow, const TRect& Cell) {
  // Tile numbers start at 1, images at 0: tile 7 is image 6. A board not yet filled holds 0 and
  // asks for image -1.
  Tiles.Draw(Canvas, Cell.Left, Cell.Top, Puzzle.TileNumberAt(gridCol, gridRow) - 1);
}
