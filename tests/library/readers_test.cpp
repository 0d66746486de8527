// A picture inside a BMP header, decoded by the back-end's image readers: Qt's on Linux, WIC
// on Windows; the header's size holds whatever the reader gives.
#include <gtest/gtest.h>

#include "tests/fixtures/bmp_formats.h"
#include "tests/fixtures/test_access.h"
#include "vcl/graphics.h"

namespace {

using namespace test;

TEST(Load, APngPictureInsideGivesItsExactPixels) {
  WorkingDirectory folder;
  const BmpFile file = WriteBmp(PngInside(), 37, 13);
  WriteFile("BMP.bmp", file.bytes);
  TBitmap bitmap;
  bitmap.LoadFromFile(u"BMP.bmp");
  ASSERT_EQ(bitmap.Width(), 37);
  ASSERT_EQ(bitmap.Height(), 13);
  for (int y = 0; y < 13; ++y) {
    for (int x = 0; x < 37; ++x) {
      ASSERT_EQ(Pixel(bitmap.Canvas(), x, y), ToTColor(file.At(x, y))) << "at " << x << ", " << y;
    }
  }
}

// A picture of another size than the header's is no picture of this file.
TEST(Load, APngPictureInsideOfAnotherSizeIsNotValid) {
  WorkingDirectory folder;
  Bytes bytes = WriteBmp(PngInside(), 37, 13).bytes;
  Poke32(bytes, kWidthAt, 38);
  WriteFile("BMP.bmp", bytes);
  TBitmap bitmap;
  EXPECT_THROW(bitmap.LoadFromFile(u"BMP.bmp"), EInvalidGraphic);
}

}  // namespace
