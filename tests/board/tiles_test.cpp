// Cutting the picture file into tiles, and drawing a cell's tile.
#include <gtest/gtest.h>

#include "core/tiles.h"
#include "tests/fixtures/bmp_writer.h"
#include "tests/fixtures/test_access.h"

namespace {

using test::Rgb;

constexpr Rgb kWhite{255, 255, 255};

struct CutResult {
  TImageList tiles{nullptr};
  std::unique_ptr<TPicture> source;
};

// Cuts a BMP.bmp written with the given bytes in a fresh working directory.
void CutFile(const test::Bytes& bytes, CutResult& result) {
  // Cut takes no file name and finds the picture in the current directory, so folder has to stand
  // before WriteFile and stay in scope until Cut returns.
  test::WorkingDirectory folder;
  test::WriteFile("BMP.bmp", bytes);
  result.tiles.SetWidth(TileSize);
  result.tiles.SetHeight(TileSize);
  Cut(result.tiles, result.source);
}

// The colour that tile `index`, drawn alone, shows at (x, y).
Rgb TilePixel(const TImageList& tiles, int index, int x, int y) {
  TBitmap canvas;
  canvas.SetWidth(TileSize);
  canvas.SetHeight(TileSize);
  tiles.Draw(canvas.Canvas(), 0, 0, index);
  return test::ToRgb(test::Pixel(canvas.Canvas(), x, y));
}

// Checks every pixel of every tile against the picture's pixel it came from.
void ExpectTilesShow(const TImageList& tiles, int width, int height) {
  ASSERT_EQ(tiles.Count(), 25);
  for (int k = 0; k < 25; ++k) {
    TBitmap drawn;
    drawn.SetWidth(TileSize);
    drawn.SetHeight(TileSize);
    tiles.Draw(drawn.Canvas(), 0, 0, k);
    for (int y = 0; y < TileSize; ++y) {
      for (int x = 0; x < TileSize; ++x) {
        // Tiles are numbered along the rows, five to a row: tile 13 starts at x 13 % 5 * 80 = 240
        // and y 13 / 5 * 80 = 160.
        const int px = k % 5 * TileSize + x;
        const int py = k / 5 * TileSize + y;
        // Past the picture's right or bottom edge a tile must be white. With a width of 130, tile
        // 1 covers x 80 to 159 and shows the picture in its columns 0 to 49 only.
        const Rgb expected = px < width && py < height ? test::Signature(px, py) : kWhite;
        ASSERT_EQ(test::ToRgb(test::Pixel(drawn.Canvas(), x, y)), expected)
            << "tile " << k << " at " << x << ", " << y;
      }
    }
  }
}

TEST(Tiles, TileKHoldsItsBlockOfThePicture) {
  CutResult result;
  CutFile(test::Bmp24(400, 400), result);
  ExpectTilesShow(result.tiles, 400, 400);
  // Tile 7 (row 2, column 3) holds x 160..239, y 80..159.
  EXPECT_EQ(TilePixel(result.tiles, 7, 0, 0), test::Signature(160, 80));
  EXPECT_EQ(TilePixel(result.tiles, 7, 79, 79), test::Signature(239, 159));
}

TEST(Tiles, KeepsTheWholeUntouchedPicture) {
  CutResult result;
  // Both sides exceed the 400 pixels that the tiles cover, so the pixel at (429, 409) can come
  // only from the whole picture.
  CutFile(test::Bmp24(430, 410), result);
  ASSERT_TRUE(result.source);
  const TBitmap& picture = result.source->Graphic();
  EXPECT_EQ(picture.Width(), 430);
  EXPECT_EQ(picture.Height(), 410);
  EXPECT_EQ(test::ToRgb(test::Pixel(picture.Canvas(), 429, 409)), test::Signature(429, 409));
}

TEST(Tiles, ALargerPictureGivesItsTopLeft) {
  CutResult result;
  CutFile(test::Bmp24(520, 450), result);
  // The limits stay at 400 although the picture is larger: each tile pixel is matched to the
  // picture's pixel at the same unscaled place, so a picture shrunk to fit would fail.
  ExpectTilesShow(result.tiles, 400, 400);
}

TEST(Tiles, WhereASmallerPictureEndsTheTilesAreWhite) {
  CutResult result;
  CutFile(test::Bmp24(130, 90), result);
  ExpectTilesShow(result.tiles, 130, 90);
}

TEST(Tiles, AnEmptyFileGivesWhiteTiles) {
  CutResult result;
  CutFile({}, result);
  ExpectTilesShow(result.tiles, 0, 0);
  ASSERT_TRUE(result.source);
  EXPECT_TRUE(result.source->Graphic().Empty());
}

TEST(Tiles, AFileThatCannotBeReadLeavesTilesAndPictureUntouched) {
  CutResult result;
  // Nothing is written into this folder, so opening the file fails. CutFile is no use here because
  // it writes one.
  test::WorkingDirectory folder;
  result.tiles.SetWidth(TileSize);
  result.tiles.SetHeight(TileSize);
  EXPECT_THROW(Cut(result.tiles, result.source), EFOpenError);
  EXPECT_EQ(result.tiles.Count(), 0);
  EXPECT_FALSE(result.source);
}

// A tile reads the picture's pixels where they lie; drawing on either must leave the other as
// it was.
TEST(Tiles, ACopyAndItsSourceStayApartWhenEitherIsDrawnOn) {
  test::WorkingDirectory folder;
  test::WriteFile("BMP.bmp", test::Bmp24(400, 400));
  TBitmap picture;
  picture.LoadFromFile(u"BMP.bmp");
  TBitmap white;
  white.SetWidth(10);
  white.SetHeight(10);
  TBitmap drawnOn;
  TBitmap untouched;
  // Both take the same block, x and y 80 to 159. One is drawn on before the picture is and the
  // other never, so each direction of the sharing is checked.
  for (TBitmap* tile : {&drawnOn, &untouched}) {
    tile->SetWidth(TileSize);
    tile->SetHeight(TileSize);
    tile->Canvas().CopyRect({0, 0, TileSize, TileSize}, picture.Canvas(),
                            {TileSize, TileSize, 2 * TileSize, 2 * TileSize});
  }

  drawnOn.Canvas().Draw(0, 0, white);
  EXPECT_EQ(test::ToRgb(test::Pixel(drawnOn.Canvas(), 0, 0)), kWhite);
  EXPECT_EQ(test::ToRgb(test::Pixel(picture.Canvas(), TileSize, TileSize)),
            test::Signature(TileSize, TileSize));

  picture.Canvas().Draw(TileSize, TileSize, white);
  EXPECT_EQ(test::ToRgb(test::Pixel(picture.Canvas(), TileSize, TileSize)), kWhite);
  EXPECT_EQ(test::ToRgb(test::Pixel(untouched.Canvas(), 0, 0)),
            test::Signature(TileSize, TileSize));
  // Pixel (10, 10) is the first on the diagonal past the 10 x 10 white square, so it still shows
  // the picture's (90, 90).
  EXPECT_EQ(test::ToRgb(test::Pixel(drawnOn.Canvas(), 10, 10)),
            test::Signature(TileSize + 10, TileSize + 10));
}

TEST(Tiles, DrawsTheTileOfTheCellsNumberAtTheCellsCorner) {
  CutResult result;
  CutFile(test::Bmp24(400, 400), result);
  TPuzzle puzzle;
  puzzle.Fill();
  puzzle.Press(0, 0);
  puzzle.Press(400, 0);  // grid cells (0, 0) and (4, 0) trade tiles 1 and 5
  TBitmap canvas;
  canvas.SetWidth(200);
  canvas.SetHeight(200);
  DrawTile(result.tiles, puzzle, canvas.Canvas(), 0, 0, {100, 50, 180, 130});
  // Cell (0, 0) now holds number 5, which is drawn with image 4, the one that starts at x 4 * 80 =
  // 320.
  EXPECT_EQ(test::ToRgb(test::Pixel(canvas.Canvas(), 100, 50)), test::Signature(320, 0));
  // Right and bottom of the target lie outside it: 179 and 129 are the last pixels drawn.
  EXPECT_EQ(test::ToRgb(test::Pixel(canvas.Canvas(), 179, 129)), test::Signature(399, 79));
  EXPECT_EQ(test::ToRgb(test::Pixel(canvas.Canvas(), 99, 50)), kWhite);
  EXPECT_EQ(test::ToRgb(test::Pixel(canvas.Canvas(), 180, 130)), kWhite);
}

}  // namespace
