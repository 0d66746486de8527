// The BMP file's headers: the sizes Windows and OS/2 define, the bit counts each compression
// takes, and the limits that keep a hostile header from costing memory.
#include "vcl/bmpheader.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Far beyond what the puzzle shows, and small enough that decoding one stays cheap.
constexpr std::int64_t kMaxPixels = 4096 * 4096;
// A PNG or JPEG picture inside the file is read no further than this.
constexpr std::int64_t kMaxPayloadBytes = 4 * kMaxPixels + 65536;

std::uint32_t U16(const Bytes& bytes, std::int64_t at) {
  const std::uint8_t* data = bytes.data() + at;
  return data[0] | data[1] << 8;
}

std::uint32_t U32(const Bytes& bytes, std::int64_t at) {
  return U16(bytes, at) | U16(bytes, at + 2) << 16;
}

bool IsRunLength(std::uint32_t compression) {
  return compression == kRle8 || compression == kRle4 || compression == kRle24;
}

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

// The bytes of bit masks that follow a 40-byte header.
std::int64_t MasksAfterHeader(std::uint32_t infoSize, std::uint32_t compression) {
  if (infoSize != 40) {
    return 0;
  }
  return compression == kBitFields ? 12 : compression == kAlphaBitFields ? 16 : 0;
}

}  // namespace

[[noreturn]] void ThrowReadError() {
  throw EReadError(u"Stream read error");
}

[[noreturn]] void ThrowInvalid() {
  throw EInvalidGraphic(u"Bitmap image is not valid");
}

bool IsPayload(std::uint32_t compression) {
  return compression == kJpeg || compression == kPng;
}

HeaderFacts ReadHeaderFacts(const PictureFile& file) {
  const Bytes fileHeader = file.ReadStart(kFileHeaderSize);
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
  const Bytes header = file.ReadStart(kFileHeaderSize + infoSize);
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
    layout.planes = U16(header, info + 8);
    layout.bitCount = U16(header, info + 10);
    colourSize = 3;
  } else {
    // A 16-byte OS/2 header ends after the bit count; what it leaves out is zero.
    layout.width = static_cast<std::int32_t>(U32(header, info + 4));
    layout.height = static_cast<std::int32_t>(U32(header, info + 8));
    layout.planes = U16(header, info + 12);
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
    const Bytes bytes = file.ReadStart(kFileHeaderSize + 40 + 12);
    const std::int64_t at = kFileHeaderSize + 40;
    return {U32(bytes, at), U32(bytes, at + 4), U32(bytes, at + 8)};
  }
  return layout.bitCount == 16 ? Masks{0x7C00, 0x03E0, 0x001F} : Masks{0xFF0000, 0xFF00, 0xFF};
}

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
