// The loader's own decoders.
#include "vcl/qt/bmpdecoders.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

// One colour field of a pixel, and how it widens to eight bits: a field up to eight bits wide
// repeats its top bits into the low ones, so that 5-bit white is 255 and not 248; a wider one
// rounds to the nearest of the 256 levels.
class Field {
 public:
  explicit Field(std::uint32_t mask)
      : shift_(mask ? std::countr_zero(mask) : 0), bits_(std::countr_one(mask >> shift_)) {}

  std::uint8_t Of(std::uint32_t pixel) const {
    if (bits_ == 0) {
      return 0;
    }
    const std::uint64_t top = (std::uint64_t{1} << bits_) - 1;
    const std::uint64_t value = (pixel >> shift_) & top;
    if (bits_ > 8) {
      return static_cast<std::uint8_t>((value * 255 + top / 2) / top);
    }
    std::uint32_t wide = static_cast<std::uint32_t>(value) << (8 - bits_);
    for (int filled = bits_; filled < 8; filled += bits_) {
      wide |= wide >> bits_;
    }
    return static_cast<std::uint8_t>(wide);
  }

 private:
  int shift_;
  int bits_;
};

void DecodeRgb24Row(const uchar* from, QRgb* to, int width) {
  for (int x = 0; x < width; ++x, from += 3) {
    to[x] = qRgb(from[2], from[1], from[0]);
  }
}

// 16- and 32-bit pixels, little-endian, through their colour fields.
RowDecoder FieldsRowDecoder(int bytesPerPixel, const Masks& masks) {
  return [bytesPerPixel, red = Field(masks[0]), green = Field(masks[1]), blue = Field(masks[2])](
             const uchar* from, QRgb* to, int width) {
    for (int x = 0; x < width; ++x, from += bytesPerPixel) {
      std::uint32_t pixel = from[0] | from[1] << 8;
      if (bytesPerPixel == 4) {
        pixel |= static_cast<std::uint32_t>(from[2]) << 16 | static_cast<std::uint32_t>(from[3])
                                                                 << 24;
      }
      to[x] = qRgb(red.Of(pixel), green.Of(pixel), blue.Of(pixel));
    }
  };
}

// 64-bit pixels hold blue, green, red and alpha as signed fixed-point numbers with 13 fraction
// bits, in linear light: each becomes its sRGB level.
std::uint8_t FromLinear(std::int16_t stored) {
  const double linear = std::clamp(stored / 8192.0, 0.0, 1.0);
  const double encoded =
      linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
  return static_cast<std::uint8_t>(std::lround(encoded * 255));
}

void DecodeRgb64Row(const uchar* from, QRgb* to, int width) {
  auto channel = [](const uchar* at) {
    return FromLinear(static_cast<std::int16_t>(at[0] | at[1] << 8));
  };
  for (int x = 0; x < width; ++x, from += 8) {
    to[x] = qRgb(channel(from + 4), channel(from + 2), channel(from));
  }
}

// The palette of an indexed picture, read as the header lays it out.
std::vector<QRgb> ReadPalette(const PictureFile& file, const HeaderFacts& layout) {
  const int entry = layout.infoSize == 12 ? 3 : 4;
  const QByteArray bytes = file.Read(layout.paletteStart, layout.paletteEnd - layout.paletteStart);
  std::vector<QRgb> palette(static_cast<size_t>(std::int64_t{1} << layout.bitCount), qRgb(0, 0, 0));
  for (std::int64_t i = 0; i < layout.coloursUsed; ++i) {
    const auto* at = reinterpret_cast<const uchar*>(bytes.constData()) + i * entry;
    palette[static_cast<size_t>(i)] = qRgb(at[2], at[1], at[0]);
  }
  return palette;
}

// Windows CE's four-colour pictures: four pixels a byte, the first in the top bits.
RowDecoder TwoBitRowDecoder(std::vector<QRgb> palette) {
  return [palette = std::move(palette)](const uchar* from, QRgb* to, int width) {
    for (int x = 0; x < width; ++x) {
      to[x] = palette[static_cast<size_t>(from[x / 4] >> (6 - 2 * (x % 4)) & 3)];
    }
  };
}

}  // namespace

// Uncompressed rows need no more than a pass over each; through Qt's reader the commonest layout,
// 24 bits a pixel, would cost more than the rest of the start-up's own work, looking up its
// plug-ins and copying the bytes twice over. The rows come a band at a time, through a buffer
// small enough to be reused from band to band rather than one the size of the file.
QImage DecodeRows(const PictureFile& file, const HeaderFacts& layout, std::int64_t pixelBytes,
                  const RowDecoder& decodeRow) {
  constexpr std::int64_t kBandBytes = 64 * 1024;
  const int width = static_cast<int>(layout.width);
  const int rows = static_cast<int>(std::abs(layout.height));
  const std::int64_t rowBytes = pixelBytes / rows;
  const int bandRows = static_cast<int>(std::clamp<std::int64_t>(kBandBytes / rowBytes, 1, rows));
  QImage image(width, rows, QImage::Format_RGB32);
  ThrowIfNotAllocated(image);
  for (int band = 0; band < rows; band += bandRows) {
    const int count = std::min(bandRows, rows - band);
    const QByteArray pixels = file.Read(layout.pixelOffset + band * rowBytes, count * rowBytes);
    for (int stored = band; stored < band + count; ++stored) {
      // Bottom row first, unless the height says the rows are stored top down.
      const int y = layout.height > 0 ? rows - 1 - stored : stored;
      decodeRow(reinterpret_cast<const uchar*>(pixels.constData()) + (stored - band) * rowBytes,
                reinterpret_cast<QRgb*>(image.scanLine(y)), width);
    }
  }
  return image;
}

// OS/2's run-length coded 24-bit pixels: a count and a blue, green, red triple for each run, or
// after a zero an end of line (0), the end (1), a move right and up (2, then the two distances)
// or that many pixels written out, padded to an even length. Pixels the codes skip stay black.
QImage DecodeRle24(const PictureFile& file, const HeaderFacts& layout, std::int64_t pixelBytes) {
  const int width = static_cast<int>(layout.width);
  const int rows = static_cast<int>(layout.height);
  QImage image(width, rows, QImage::Format_RGB32);
  ThrowIfNotAllocated(image);
  image.fill(qRgb(0, 0, 0));
  const QByteArray stream = file.Read(layout.pixelOffset, pixelBytes);
  const auto* at = reinterpret_cast<const uchar*>(stream.constData());
  const uchar* end = at + stream.size();
  int x = 0;
  int row = 0;  // counted from the bottom
  auto put = [&](const uchar* bgr) {
    if (x < width && row < rows) {
      reinterpret_cast<QRgb*>(image.scanLine(rows - 1 - row))[x] = qRgb(bgr[2], bgr[1], bgr[0]);
    }
    ++x;
  };
  while (end - at >= 2 && row < rows) {
    const int count = at[0];
    const int code = at[1];
    if (count > 0) {
      if (end - at < 4) {
        break;
      }
      for (int i = 0; i < count; ++i) {
        put(at + 1);
      }
      at += 4;
    } else if (code == 0) {
      x = 0;
      ++row;
      at += 2;
    } else if (code == 1) {
      break;
    } else if (code == 2) {
      if (end - at < 4) {
        break;
      }
      x += at[2];
      row += at[3];
      at += 4;
    } else {
      const std::int64_t bytes = (3 * code + 1) / 2 * 2;
      if (end - at < 2 + bytes) {
        break;
      }
      for (int i = 0; i < code; ++i) {
        put(at + 2 + 3 * i);
      }
      at += 2 + bytes;
    }
  }
  return image;
}

// A PNG or JPEG picture carried whole, which Qt's own readers decode; its size must be the
// header's.
QImage DecodePayload(const PictureFile& file, const HeaderFacts& layout, std::int64_t pixelBytes) {
  QByteArray bytes = file.Read(layout.pixelOffset, pixelBytes);
  QBuffer buffer(&bytes);
  QImageReader reader(&buffer, layout.compression == kPng ? "png" : "jpeg");
  reader.setAutoDetectImageFormat(false);
  // Known before decoding, so that a picture of another size costs nothing.
  const QSize size(static_cast<int>(layout.width), static_cast<int>(layout.height));
  if (reader.size() != size) {
    ThrowInvalid();
  }
  return ReadWithQt(reader, size, QImage());
}

QImage ReadWithQt(QImageReader& reader, const QSize& size, QImage image) {
  if (!reader.read(&image)) {
    // Qt's reader says no more when it cannot have the memory for the picture than when the
    // bytes are wrong.
    ThrowIfNotAllocated(QImage(size, QImage::Format_RGB32));
    ThrowInvalid();
  }
  if (image.size() != size) {
    ThrowInvalid();
  }
  // The conversion leaves the image as it was when it cannot have the memory.
  image.convertTo(QImage::Format_RGB32);
  if (image.format() != QImage::Format_RGB32) {
    throw std::bad_alloc();
  }
  return image;
}

RowDecoder OwnRowDecoder(const PictureFile& file, const HeaderFacts& layout) {
  const bool fields = layout.compression == kRgb || layout.compression == kBitFields ||
                      layout.compression == kAlphaBitFields;
  if (layout.compression == kRgb && layout.bitCount == 24) {
    return DecodeRgb24Row;
  }
  if (fields && (layout.bitCount == 16 || layout.bitCount == 32)) {
    return FieldsRowDecoder(static_cast<int>(layout.bitCount / 8), ReadMasks(file, layout));
  }
  if (layout.compression == kRgb && layout.bitCount == 64) {
    return DecodeRgb64Row;
  }
  if (layout.compression == kRgb && layout.bitCount == 2) {
    return TwoBitRowDecoder(ReadPalette(file, layout));
  }
  return nullptr;
}
