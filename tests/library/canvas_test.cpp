// A bitmap's canvas, drawn on without any window system: fills, the focus mark, copies with
// their white outside, and bitmaps that share their pixels until one is drawn on.
#include <gtest/gtest.h>

#include "tests/fixtures/test_access.h"
#include "vcl/graphics.h"

namespace {

constexpr TColor kInk = RGB(10, 20, 30);

class Canvas : public testing::Test {
 protected:
  Canvas() { Resize(bitmap, 8, 6); }

  static void Resize(TBitmap& target, int width, int height) {
    target.SetWidth(width);
    target.SetHeight(height);
  }

  // The bitmap's pixels, row by row, as one text: '#' the ink, '.' white, '+' anything else.
  static std::string Drawing(const TBitmap& target) {
    std::string rows;
    for (int y = 0; y < target.Height(); ++y) {
      for (int x = 0; x < target.Width(); ++x) {
        const TColor pixel = target.Canvas().Pixels(x, y);
        rows += pixel == kInk ? '#' : pixel == clWhite ? '.' : '+';
      }
      rows += '/';
    }
    return rows;
  }

  TBitmap bitmap;
};

TEST_F(Canvas, FillsOnlyWhatLiesOnTheBitmap) {
  bitmap.Canvas().Brush.Color = kInk;
  bitmap.Canvas().FillRect({6, -2, 20, 2});
  EXPECT_EQ(Drawing(bitmap), "......##/......##/......../......../......../......../");
}

// The mark inverts the outline's pixels whose coordinates add up to an even number; drawn again,
// it is gone.
TEST_F(Canvas, TheFocusMarkInvertsEveryOtherPixelOfTheOutlineAndTwiceNone) {
  bitmap.Canvas().Brush.Color = RGB(255 - 10, 255 - 20, 255 - 30);
  bitmap.Canvas().FillRect({0, 0, 8, 6});
  bitmap.Canvas().DrawFocusRect({1, 1, 7, 5});
  EXPECT_EQ(Drawing(bitmap), "++++++++/+#+#+#++/++++++#+/+#++++++/++#+#+#+/++++++++/");
  bitmap.Canvas().DrawFocusRect({1, 1, 7, 5});
  EXPECT_EQ(Drawing(bitmap).find('#'), std::string::npos);
}

TEST_F(Canvas, ACopyFromPartlyOutsideItsSourceIsWhiteThere) {
  TBitmap source;
  Resize(source, 3, 3);
  source.Canvas().Brush.Color = kInk;
  source.Canvas().FillRect({0, 0, 3, 3});
  bitmap.Canvas().Brush.Color = RGB(1, 2, 3);
  bitmap.Canvas().FillRect({0, 0, 8, 6});
  bitmap.Canvas().CopyRect({0, 0, 4, 4}, source.Canvas(), {-1, 1, 3, 5});
  EXPECT_EQ(Drawing(bitmap).substr(0, 4 * 9), ".###++++/.###++++/....++++/....++++/");
}

TEST_F(Canvas, ACopyKeepsItsPixelsWhenTheOriginalIsDrawnOn) {
  bitmap.Canvas().Brush.Color = kInk;
  bitmap.Canvas().FillRect({0, 0, 1, 1});
  TBitmap copy;
  copy.Assign(bitmap);
  bitmap.Canvas().FillRect({0, 0, 8, 6});
  EXPECT_EQ(Drawing(copy), "#......./......../......../......../......../......../");
}

// A whole bitmap copied from inside another shares its pixels, as the tiles do the picture's,
// until either is drawn on.
TEST_F(Canvas, APartCopiedWholeStaysApartFromItsSourceOnceEitherIsDrawnOn) {
  bitmap.Canvas().Brush.Color = kInk;
  bitmap.Canvas().FillRect({2, 1, 4, 2});
  TBitmap part;
  Resize(part, 3, 2);
  part.Canvas().CopyRect({0, 0, 3, 2}, bitmap.Canvas(), {1, 1, 4, 3});
  EXPECT_EQ(Drawing(part), ".##/.../");
  bitmap.Canvas().FillRect({0, 0, 8, 6});
  EXPECT_EQ(Drawing(part), ".##/.../");
  part.Canvas().Brush.Color = kInk;
  part.Canvas().FillRect({0, 1, 3, 2});
  EXPECT_EQ(Drawing(part), ".##/###/");
  Resize(part, 4, 2);
  EXPECT_EQ(Drawing(part), ".##./###./");
}

TEST_F(Canvas, AResizedBitmapKeepsItsDrawingAtTheTopLeftAndGrowsWhite) {
  bitmap.Canvas().Brush.Color = kInk;
  bitmap.Canvas().FillRect({0, 0, 8, 6});
  Resize(bitmap, 3, 2);
  Resize(bitmap, 4, 3);
  EXPECT_EQ(Drawing(bitmap), "###./###./..../");
}

TEST_F(Canvas, TheSunkenEdgeIsTwoPixelsOfTheSchemesFourShades) {
  bitmap.Canvas().DrawSunkenEdge({0, 0, 8, 6});
  const TColor outerTopLeft = bitmap.Canvas().Pixels(0, 0);
  const TColor innerTopLeft = bitmap.Canvas().Pixels(1, 1);
  const TColor outerBottomRight = bitmap.Canvas().Pixels(7, 5);
  const TColor innerBottomRight = bitmap.Canvas().Pixels(6, 4);
  EXPECT_EQ(bitmap.Canvas().Pixels(3, 0), outerTopLeft);
  EXPECT_EQ(bitmap.Canvas().Pixels(0, 3), outerTopLeft);
  EXPECT_EQ(bitmap.Canvas().Pixels(3, 5), outerBottomRight);
  EXPECT_EQ(bitmap.Canvas().Pixels(7, 3), outerBottomRight);
  EXPECT_EQ(bitmap.Canvas().Pixels(3, 1), innerTopLeft);
  EXPECT_EQ(bitmap.Canvas().Pixels(6, 3), innerBottomRight);
  // Inside the edge nothing is drawn.
  EXPECT_EQ(bitmap.Canvas().Pixels(3, 3), clWhite);
  EXPECT_NE(outerTopLeft, outerBottomRight);
  EXPECT_NE(innerTopLeft, innerBottomRight);
}

}  // namespace
