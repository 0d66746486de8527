// Reading the BMP format. This file first makes sure the bytes hold what the header announces,
// because Qt accepts a pixel array cut short and leaves the missing rows unset. It decodes itself
// what Qt reads wrongly or not at all: 24-bit pixels (the commonest layout, fast), 16- and 32-bit
// pixels with colour fields of any width and place (Qt 6.4 reads a field wider than 8 bits as 0),
// 64-bit pixels, 2-bit palettes, and OS/2's run-length coded 24-bit pixels. It leaves to Qt the
// 1-, 4- and 8-bit palettes and their run-length codes, handing it only the bytes that make the
// picture under a 40-byte header, and to Qt's PNG and JPEG readers a picture carried whole
// inside the file.
#include "vcl/qt/bmpfile.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <new>

#include "vcl/qt/picturefile.h"

namespace {

constexpr std::int64_t kFileHeaderSize = 14;
// Far beyond what the puzzle shows, and small enough that decoding one stays cheap.
constexpr std::int64_t kMaxPixels = 4096 * 4096;

enum Compression : std::uint32_t {
  kRgb = 0,
  kRle8 = 1,
  kRle4 = 2,
  kBitFields = 3,
  kJpeg = 4,
  kPng = 5,
  kAlphaBitFields = 6,
  // OS/2 2.x gives 3 and 4 other meanings; the loader tells them apart by these.
  kHuffman1D = 0x100,
  kRle24 = 0x101,
};

// A PNG or JPEG picture inside the file is read no further than this.
constexpr std::int64_t kMaxPayloadBytes = 4 * kMaxPixels + 65536;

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
struct HeaderFacts {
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

// Where the red, green and blue fields of a 16-, 32- or 64-bit pixel lie.
using Masks = std::array<std::uint32_t, 3>;

// The sizes that Windows (40, 52, 56, 108, 124) and OS/2 (12, and 16 to 64 for 2.x) define.
bool IsKnownInfoHeaderSize(std::uint32_t size) {
  return size == 12 || size == 16 || size == 40 || size == 52 || size == 56 || size == 64 ||
         size == 108 || size == 124;
}

bool IsOs2v2(std::uint32_t infoSize) {
  return infoSize == 16 || infoSize == 64;
}

bool BitCountFits(std::uint32_t bitCount, std::uint32_t compression) {
  switch (compression) {
    case kRgb:
      return bitCount == 1 || bitCount == 2 || bitCount == 4 || bitCount == 8 || bitCount == 16 ||
             bitCount == 24 || bitCount == 32 || bitCount == 64;
    case kRle8:
      return bitCount == 8;
    case kRle4:
      return bitCount == 4;
    case kBitFields:
    case kAlphaBitFields:
      return bitCount == 16 || bitCount == 32;
    case kRle24:
      return bitCount == 24;
    case kJpeg:
    case kPng:
      return true;
    default:
      return false;
  }
}

bool IsRunLength(std::uint32_t compression) {
  return compression == kRle8 || compression == kRle4 || compression == kRle24;
}

bool IsPayload(std::uint32_t compression) {
  return compression == kJpeg || compression == kPng;
}

// The bytes of bit masks that follow a 40-byte header.
std::int64_t MasksAfterHeader(std::uint32_t infoSize, std::uint32_t compression) {
  if (infoSize != 40) {
    return 0;
  }
  return compression == kBitFields ? 12 : compression == kAlphaBitFields ? 16 : 0;
}

HeaderFacts ReadHeaderFacts(const PictureFile& file) {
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
  HeaderFacts layout;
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
    // A 16-byte OS/2 header ends after the bit count; what it leaves out is zero.
    layout.width = static_cast<std::int32_t>(U32(header, info + 4));
    layout.height = static_cast<std::int32_t>(U32(header, info + 8));
    layout.bitCount = U16(header, info + 14);
    if (infoSize >= 40) {
      layout.compression = U32(header, info + 16);
      coloursUsed = U32(header, info + 32);
    }
    if (IsOs2v2(infoSize) && layout.compression == 3) {
      layout.compression = kHuffman1D;
    } else if (IsOs2v2(infoSize) && layout.compression == 4) {
      layout.compression = kRle24;
    }
  }
  if (layout.width <= 0 || layout.height == 0 ||
      !BitCountFits(layout.bitCount, layout.compression) ||
      (layout.height < 0 && (IsRunLength(layout.compression) || IsPayload(layout.compression)))) {
    ThrowInvalid();
  }
  if (layout.width * std::abs(layout.height) > kMaxPixels) {
    throw EInvalidGraphic(u"Bitmap image is too large");
  }
  const std::int64_t masks = MasksAfterHeader(infoSize, layout.compression);
  const std::int64_t maxColours = layout.bitCount <= 8 ? std::int64_t{1} << layout.bitCount : 0;
  if (coloursUsed == 0 || coloursUsed > maxColours) {
    coloursUsed = maxColours;
  }
  layout.coloursUsed = coloursUsed;
  layout.paletteStart = kFileHeaderSize + infoSize + masks;
  layout.paletteEnd = layout.paletteStart + coloursUsed * colourSize;
  return layout;
}

Masks ReadMasks(const PictureFile& file, const HeaderFacts& layout) {
  if (layout.compression == kBitFields || layout.compression == kAlphaBitFields) {
    // After a 40-byte header, or inside the longer ones.
    const QByteArray bytes = file.ReadStart(kFileHeaderSize + 40 + 12);
    const std::int64_t at = kFileHeaderSize + 40;
    return {U32(bytes, at), U32(bytes, at + 4), U32(bytes, at + 8)};
  }
  return layout.bitCount == 16 ? Masks{0x7C00, 0x03E0, 0x001F} : Masks{0xFF0000, 0xFF00, 0xFF};
}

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

// How many bytes of pixel data the decoder may need.
std::int64_t PixelBytes(const HeaderFacts& layout, std::int64_t fileSize) {
  const std::int64_t rows = std::abs(layout.height);
  if (IsRunLength(layout.compression)) {
    // A run-length stream spends at most four bytes on a pixel (a delta that moves one) and an
    // end-of-line code on a row; anything past that is not picture.
    return std::min(fileSize - layout.pixelOffset, 4 * layout.width * rows + 2 * rows + 2);
  }
  if (IsPayload(layout.compression)) {
    return std::min(fileSize - layout.pixelOffset, kMaxPayloadBytes);
  }
  const std::int64_t rowBytes = (layout.width * layout.bitCount + 31) / 32 * 4;
  return rowBytes * rows;
}

// The picture as Qt's reader takes it: the headers and palette, then the pixel data
// right after them, whatever lies between in the file, so that the work and the memory follow
// the picture's size and never the offsets. The information headers that Qt refuses (52 and 56
// bytes, and OS/2's of 16 and 64) become the 40-byte one, whose fields they begin with.
QByteArray BytesForQtReader(const PictureFile& file, const HeaderFacts& layout,
                            std::int64_t pixelBytes) {
  const bool shortened = layout.infoSize != 12 && layout.infoSize != 40 && layout.infoSize != 108 &&
                         layout.infoSize != 124;
  const std::int64_t infoSize = shortened ? 40 : layout.infoSize;
  QByteArray bytes =
      file.ReadStart(kFileHeaderSize + std::min<std::int64_t>(infoSize, layout.infoSize));
  bytes.resize(static_cast<qsizetype>(kFileHeaderSize + infoSize), '\0');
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

// Turns one stored row into the image's pixels.
using RowDecoder = std::function<void(const uchar* from, QRgb* to, int width)>;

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
  const QSize size = reader.size();
  if (size.width() != layout.width || size.height() != layout.height) {
    ThrowInvalid();
  }
  QImage image;
  if (!reader.read(&image)) {
    ThrowIfNotAllocated(QImage(size, QImage::Format_RGB32));
    ThrowInvalid();
  }
  image.convertTo(QImage::Format_RGB32);
  if (image.format() != QImage::Format_RGB32) {
    throw std::bad_alloc();
  }
  return image;
}

// What the loader decodes itself, or nothing for what it leaves to Qt's BMP reader.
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

QImage Decode(const PictureFile& file) {
  const HeaderFacts layout = ReadHeaderFacts(file);
  if (layout.paletteEnd > file.Size() || layout.pixelOffset >= file.Size()) {
    ThrowReadError();
  }
  const std::int64_t pixelBytes = PixelBytes(layout, file.Size());
  if (layout.pixelOffset + pixelBytes > file.Size()) {
    ThrowReadError();
  }
  if (layout.compression == kHuffman1D) {
    ThrowInvalid();
  }
  if (layout.compression == kRle24) {
    return DecodeRle24(file, layout, pixelBytes);
  }
  if (IsPayload(layout.compression)) {
    return DecodePayload(file, layout, pixelBytes);
  }
  if (const RowDecoder decodeRow = OwnRowDecoder(file, layout)) {
    return DecodeRows(file, layout, pixelBytes, decodeRow);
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
  QByteArray bytes = BytesForQtReader(file, layout, pixelBytes);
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
