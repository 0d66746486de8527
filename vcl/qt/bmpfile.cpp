// Reading the BMP format. Qt decodes; this file first makes sure the bytes hold what the header
// announces, because Qt accepts a pixel array cut short and leaves the missing rows unset, and
// hands Qt only the bytes that make the picture.
#include "vcl/qt/bmpfile.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "vcl/qt/picturefile.h"

namespace {

constexpr std::int64_t kFileHeaderSize = 14;
// Far beyond what the puzzle shows, and small enough that decoding one stays cheap.
constexpr std::int64_t kMaxPixels = 4096 * 4096;

enum Compression : std::uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3 };

// Qt gives a null image where it cannot have the memory for one.
void ThrowIfNotAllocated(const QImage& image) {
  if (image.isNull()) {
    throw std::bad_alloc();
  }
}

[[noreturn]] void ThrowReadError() {
  throw EReadError(u"Stream read error");
}
[[noreturn]] void ThrowInvalid() {
  throw EInvalidGraphic(u"Bitmap image is not valid");
}

std::uint32_t U16(const QByteArray& bytes, std::int64_t at) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData()) + at;
  return data[0] | data[1] << 8;
}

std::uint32_t U32(const QByteArray& bytes, std::int64_t at) {
  return U16(bytes, at) | U16(bytes, at + 2) << 16;
}

void Poke32(QByteArray& bytes, std::int64_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) {
    bytes[static_cast<qsizetype>(at + i)] = static_cast<char>(value >> (8 * i) & 0xFF);
  }
}

// What the header says, reduced to what the checks need.
struct Layout {
  std::uint32_t infoSize = 0;
  std::int64_t width = 0;
  std::int64_t height = 0;  // negative for rows stored top down
  std::uint32_t bitCount = 0;
  std::uint32_t compression = kRgb;
  std::int64_t coloursUsed = 0;
  std::int64_t paletteStart = 0;  // the first byte after the headers and bit masks
  std::int64_t paletteEnd = 0;
  std::int64_t pixelOffset = 0;
};

// Where the red, green and blue fields of a 16- or 32-bit pixel lie.
using Masks = std::array<std::uint32_t, 3>;

bool IsKnownInfoHeaderSize(std::uint32_t size) {
  return size == 12 || size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

bool BitCountFits(std::uint32_t bitCount, std::uint32_t compression) {
  switch (compression) {
    case kRgb:
      return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 ||
             bitCount == 32;
    case kRle8:
      return bitCount == 8;
    case kRle4:
      return bitCount == 4;
    case kBitFields:
      return bitCount == 16 || bitCount == 32;
    default:
      return false;
  }
}

Layout ReadLayout(const PictureFile& file) {
  const QByteArray fileHeader = file.ReadStart(kFileHeaderSize);
  if (fileHeader[0] != 'B' || fileHeader[1] != 'M') {
    ThrowInvalid();
  }
  if (file.Size() < kFileHeaderSize + 4) {
    ThrowReadError();
  }
  const std::uint32_t infoSize = U32(file.ReadStart(kFileHeaderSize + 4), kFileHeaderSize);
  if (!IsKnownInfoHeaderSize(infoSize)) {
    ThrowInvalid();
  }
  if (file.Size() < kFileHeaderSize + infoSize) {
    ThrowReadError();
  }
  const QByteArray header = file.ReadStart(kFileHeaderSize + infoSize);
  const std::int64_t info = kFileHeaderSize;
  Layout layout;
  layout.infoSize = infoSize;
  layout.pixelOffset = U32(header, 10);
  if (layout.pixelOffset < kFileHeaderSize + infoSize) {
    ThrowInvalid();
  }
  std::int64_t colourSize = 4;
  std::int64_t coloursUsed = 0;
  if (infoSize == 12) {
    layout.width = U16(header, info + 4);
    layout.height = U16(header, info + 6);
    layout.bitCount = U16(header, info + 10);
    colourSize = 3;
  } else {
    layout.width = static_cast<std::int32_t>(U32(header, info + 4));
    layout.height = static_cast<std::int32_t>(U32(header, info + 8));
    layout.bitCount = U16(header, info + 14);
    layout.compression = U32(header, info + 16);
    coloursUsed = U32(header, info + 32);
  }
  if (layout.width <= 0 || layout.height == 0 ||
      !BitCountFits(layout.bitCount, layout.compression) ||
      (layout.height < 0 && layout.compression != kRgb && layout.compression != kBitFields)) {
    ThrowInvalid();
  }
  if (layout.width * std::abs(layout.height) > kMaxPixels) {
    throw EInvalidGraphic(u"Bitmap image is too large");
  }
  const std::int64_t masks = infoSize == 40 && layout.compression == kBitFields ? 12 : 0;
  const std::int64_t maxColours = layout.bitCount <= 8 ? std::int64_t{1} << layout.bitCount : 0;
  if (coloursUsed == 0 || coloursUsed > maxColours) {
    coloursUsed = maxColours;
  }
  layout.coloursUsed = coloursUsed;
  layout.paletteStart = kFileHeaderSize + infoSize + masks;
  layout.paletteEnd = layout.paletteStart + coloursUsed * colourSize;
  return layout;
}

Masks ReadMasks(const PictureFile& file, const Layout& layout) {
  if (layout.compression == kBitFields) {
    // After a 40-byte header, or inside the longer ones.
    const QByteArray bytes = file.ReadStart(kFileHeaderSize + 40 + 12);
    const std::int64_t at = kFileHeaderSize + 40;
    return {U32(bytes, at), U32(bytes, at + 4), U32(bytes, at + 8)};
  }
  return layout.bitCount == 16 ? Masks{0x7C00, 0x03E0, 0x001F} : Masks{0xFF0000, 0xFF00, 0xFF};
}

int FieldWidth(std::uint32_t mask) {
  while (mask && !(mask & 1)) {
    mask >>= 1;
  }
  int width = 0;
  for (; mask & 1; mask >>= 1) {
    ++width;
  }
  return width;
}

// Qt widens a field narrower than a byte by a plain shift, so that 5-bit white comes out as
// 248 grey; repeating the field's top bits into the low ones gives the full range instead.
void WidenNarrowFields(QImage& image, const Masks& masks) {
  std::array<std::array<std::uint8_t, 256>, 3> tables{};
  bool any = false;
  for (size_t channel = 0; channel < 3; ++channel) {
    const int bits = FieldWidth(masks[channel]);
    for (int value = 0; value < 256; ++value) {
      int wide = value;
      if (bits > 0 && bits < 8) {
        wide = (value >> (8 - bits)) << (8 - bits);
        for (int filled = bits; filled < 8; filled += bits) {
          wide |= wide >> bits;
        }
        any = true;
      }
      tables[channel][static_cast<size_t>(value)] = static_cast<std::uint8_t>(wide);
    }
  }
  if (!any) {
    return;
  }
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      line[x] =
          qRgb(tables[0][qRed(line[x])], tables[1][qGreen(line[x])], tables[2][qBlue(line[x])]);
    }
  }
}

// How many bytes of pixel data the decoder may need.
std::int64_t PixelBytes(const Layout& layout, std::int64_t fileSize) {
  const std::int64_t rows = std::abs(layout.height);
  if (layout.compression == kRle8 || layout.compression == kRle4) {
    // A run-length stream spends at most four bytes on a pixel (a delta that moves one) and an
    // end-of-line code on a row; anything past that is not picture.
    return std::min(fileSize - layout.pixelOffset, 4 * layout.width * rows + 2 * rows + 2);
  }
  const std::int64_t rowBytes = (layout.width * layout.bitCount + 31) / 32 * 4;
  return rowBytes * rows;
}

// The picture as Qt's reader takes it: the headers, bit masks and palette, then the pixel data
// right after them, whatever lies between in the file, so that the work and the memory follow
// the picture's size and never the offsets. The 52- and 56-byte information headers, which Qt
// refuses, become the 40-byte one with the masks after it, where they lie already.
QByteArray Compact(const PictureFile& file, const Layout& layout, std::int64_t pixelBytes) {
  const bool shortened = layout.infoSize == 52 || layout.infoSize == 56;
  const std::int64_t infoSize = shortened ? 40 : layout.infoSize;
  const bool masksAfterHeader = infoSize == 40 && layout.compression == kBitFields;
  QByteArray bytes = file.ReadStart(kFileHeaderSize + infoSize + (masksAfterHeader ? 12 : 0));
  if (shortened) {
    Poke32(bytes, kFileHeaderSize, 40);
  }
  if (infoSize != 12 && layout.bitCount <= 8) {
    Poke32(bytes, kFileHeaderSize + 32, static_cast<std::uint32_t>(layout.coloursUsed));
  }
  file.AppendTo(bytes, layout.paletteStart, layout.paletteEnd - layout.paletteStart);
  Poke32(bytes, 10, static_cast<std::uint32_t>(bytes.size()));
  bytes.reserve(bytes.size() + static_cast<qsizetype>(pixelBytes));
  file.AppendTo(bytes, layout.pixelOffset, pixelBytes);
  return bytes;
}

// The commonest layout, uncompressed with 24 bits a pixel, needs no more than a copy of each row;
// through Qt's reader it would cost more than the rest of the start-up's own work, looking up
// its plug-ins and copying the bytes twice over. The rows come a band at a time, through a
// buffer small enough to be reused from band to band rather than one the size of the file.
QImage DecodeRgb24(const PictureFile& file, const Layout& layout, std::int64_t pixelBytes) {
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
      const auto* from =
          reinterpret_cast<const uchar*>(pixels.constData()) + (stored - band) * rowBytes;
      auto* to = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < width; ++x, from += 3) {
        to[x] = qRgb(from[2], from[1], from[0]);
      }
    }
  }
  return image;
}

QImage Decode(const PictureFile& file) {
  const Layout layout = ReadLayout(file);
  if (layout.paletteEnd > file.Size() || layout.pixelOffset >= file.Size()) {
    ThrowReadError();
  }
  const std::int64_t pixelBytes = PixelBytes(layout, file.Size());
  if (layout.pixelOffset + pixelBytes > file.Size()) {
    ThrowReadError();
  }
  if (layout.compression == kRgb && layout.bitCount == 24) {
    return DecodeRgb24(file, layout, pixelBytes);
  }
  QImage image;
  if (layout.compression == kRle8 || layout.compression == kRle4) {
    // Qt leaves the pixels that the runs skip unset, and decodes into an image of the right
    // size and format when it is given one: hand it one of palette index 0 throughout.
    image = QImage(static_cast<int>(layout.width), static_cast<int>(std::abs(layout.height)),
                   QImage::Format_Indexed8);
    ThrowIfNotAllocated(image);
    image.fill(0);
  }
  QByteArray bytes = Compact(file, layout, pixelBytes);
  QBuffer buffer(&bytes);
  QImageReader reader(&buffer, "BMP");
  // Qt's own BMP reader, without loading and asking every image plug-in first.
  reader.setAutoDetectImageFormat(false);
  if (!reader.read(&image)) {
    // Qt's reader says no more when it cannot have the memory for the picture than when the
    // bytes are wrong.
    ThrowIfNotAllocated(QImage(static_cast<int>(layout.width),
                               static_cast<int>(std::abs(layout.height)), QImage::Format_RGB32));
    ThrowInvalid();
  }
  if (image.width() != layout.width || image.height() != std::abs(layout.height)) {
    ThrowInvalid();
  }
  // The conversion leaves the image as it was when it cannot have the memory.
  image.convertTo(QImage::Format_RGB32);
  if (image.format() != QImage::Format_RGB32) {
    throw std::bad_alloc();
  }
  if (layout.bitCount == 16 || layout.bitCount == 32) {
    WidenNarrowFields(image, ReadMasks(file, layout));
  }
  return image;
}

}  // namespace

QImage ReadBmpFile(const String& FileName) {
  const PictureFile file(FileName);
  if (file.Size() == 0) {
    return QImage();
  }
  if (file.Size() < kFileHeaderSize) {
    ThrowReadError();
  }
  try {
    return Decode(file);
  } catch (const std::bad_alloc&) {
    throw Exception(u"Out of memory");
  }
}
