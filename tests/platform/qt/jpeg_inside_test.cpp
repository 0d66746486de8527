// A JPEG picture inside a BMP header, written and read back by Qt's own JPEG codec: JPEG is
// lossy, so the pixels are those Qt's reader gives.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "tests/fixtures/bmp_writer.h"
#include "tests/fixtures/test_access.h"
#include "vcl/graphics.h"

namespace {

// A JPEG picture inside a BMP header shows as Qt's JPEG reader decodes it.
TEST(Load, AJpegPictureInsideShowsAsItDecodes) {
  test::WorkingDirectory folder;
  QImage picture(21, 11, QImage::Format_RGB32);
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const test::Rgb colour = test::Signature(x * 10, y * 20);
      picture.setPixel(x, y, qRgb(colour.r, colour.g, colour.b));
    }
  }
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(picture.save(&buffer, "JPEG", 90));
  test::Bytes file = test::Bmp24(1, 1);
  file.resize(54);
  test::Poke32(file, test::kWidthAt, 21);
  test::Poke32(file, test::kHeightAt, 11);
  file[test::kBitCountAt] = 0;
  test::Poke32(file, test::kCompressionAt, 4);
  test::Poke32(file, 34, static_cast<std::uint32_t>(jpeg.size()));
  file.insert(file.end(), jpeg.begin(), jpeg.end());
  test::Poke32(file, 2, static_cast<std::uint32_t>(file.size()));
  test::WriteFile("BMP.bmp", file);

  const QImage decoded = QImage::fromData(jpeg, "JPEG").convertToFormat(QImage::Format_RGB32);
  TBitmap bitmap;
  bitmap.LoadFromFile(u"BMP.bmp");
  ASSERT_EQ(bitmap.Width(), 21);
  ASSERT_EQ(bitmap.Height(), 11);
  for (int y = 0; y < 11; ++y) {
    for (int x = 0; x < 21; ++x) {
      const QRgb expected = decoded.pixel(x, y);
      ASSERT_EQ(test::Pixel(bitmap.Canvas(), x, y),
                RGB(qRed(expected), qGreen(expected), qBlue(expected)))
          << "at " << x << ", " << y;
    }
  }
}

}  // namespace
