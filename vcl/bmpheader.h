// The BMP file's headers, checked: what they say, reduced to what the decoders need, and the
// loader's errors.
#pragma once

#include <array>
#include <cstdint>

#include "vcl/backend/picture_file.h"

constexpr std::int64_t kFileHeaderSize = 14;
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

// What the header says, reduced to what the checks need.
struct HeaderFacts {
  std::uint32_t infoSize = 0;
  std::int64_t width = 0;
  std::int64_t height = 0;  // negative for rows stored top down
  std::uint32_t planes = 0;
  std::uint32_t bitCount = 0;
  std::uint32_t compression = kRgb;
  std::int64_t coloursUsed = 0;
  std::int64_t paletteStart = 0;  // the first byte after the headers and bit masks
  std::int64_t paletteEnd = 0;
  std::int64_t pixelOffset = 0;
};

// Where the red, green and blue fields of a 16- or 32-bit pixel lie.
using Masks = std::array<std::uint32_t, 3>;

// Raises EReadError for a file that ends before what its header announces.
[[noreturn]] void ThrowReadError();
// Raises EInvalidGraphic for a file that is no picture the loader reads.
[[noreturn]] void ThrowInvalid();

// A PNG or JPEG picture carried whole inside the file.
bool IsPayload(std::uint32_t compression);

// The headers' facts, once they are found consistent and within the loader's limits; raises
// the loader's errors where they are not.
HeaderFacts ReadHeaderFacts(const PictureFile& file);
// The colour fields of 16- and 32-bit pixels: the file's own, or the defaults.
Masks ReadMasks(const PictureFile& file, const HeaderFacts& layout);
// How many bytes of pixel data the decoder may need.
std::int64_t PixelBytes(const HeaderFacts& layout, std::int64_t fileSize);
