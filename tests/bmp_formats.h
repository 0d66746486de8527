// Writes BMP files of every common layout: bit counts, palettes, bit fields, run-length
// compression, row order and header versions, each with the colours it should decode to.
#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "tests/bmp_writer.h"

namespace test {

enum Compression : std::uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3 };

struct BmpFormat {
  std::string name;
  int headerSize = 40;  // 12: OS/2 1.x; 40; 52 and 56: 40 with the masks inside; 108: v4; 124: v5
  int bitCount = 24;
  std::uint32_t compression = kRgb;
  bool topDown = false;
  std::array<std::uint32_t, 3> masks{};  // red, green, blue, for bit fields
};

inline void PrintTo(const BmpFormat& format, std::ostream* out) {
  *out << format.name;
}

// A picture of width x height written in one format, and the colours it holds.
struct BmpFile {
  Bytes bytes;
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;  // row by row, top row first

  Rgb At(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

inline std::vector<BmpFormat> CommonFormats() {
  return {
      {"mono", 40, 1},
      {"four_bits", 40, 4},
      {"eight_bits", 40, 8},
      {"rgb555", 40, 16},
      {"rgb565_bit_fields", 40, 16, kBitFields, false, {0xF800, 0x07E0, 0x001F}},
      {"rgb555_bit_fields", 40, 16, kBitFields, false, {0x7C00, 0x03E0, 0x001F}},
      {"rgb24", 40, 24},
      {"rgb24_top_down", 40, 24, kRgb, true},
      {"rgb32", 40, 32},
      {"rgb32_bit_fields", 40, 32, kBitFields, false, {0x00FF0000, 0x0000FF00, 0x000000FF}},
      {"bgr32_bit_fields", 40, 32, kBitFields, false, {0x000000FF, 0x0000FF00, 0x00FF0000}},
      {"rle8", 40, 8, kRle8},
      {"rle4", 40, 4, kRle4},
      {"os2", 12, 24},
      {"os2_eight_bits", 12, 8},
      {"v2_rgb565_masks_inside", 52, 16, kBitFields, false, {0xF800, 0x07E0, 0x001F}},
      {"v2_eight_bits", 52, 8},
      {"v3_rgb32_alpha_mask_inside", 56, 32, kBitFields, false, {0x00FF0000, 0x0000FF00, 0xFF}},
      {"v3_rgb24", 56, 24},
      {"v4_rgb24", 108, 24},
      {"v4_rgb565", 108, 16, kBitFields, false, {0xF800, 0x07E0, 0x001F}},
      {"v5_rgb32", 124, 32, kBitFields, false, {0x00FF0000, 0x0000FF00, 0x000000FF}},
      {"v5_eight_bits_top_down", 124, 8, kRgb, true},
  };
}

namespace detail {

inline int MaskShift(std::uint32_t mask) {
  int shift = 0;
  while (mask && !(mask & 1)) {
    mask >>= 1;
    ++shift;
  }
  return shift;
}

inline int MaskBits(std::uint32_t mask) {
  mask >>= MaskShift(mask);
  int bits = 0;
  while (mask & 1) {
    mask >>= 1;
    ++bits;
  }
  return bits;
}

// A channel narrowed to its field and widened back as a decoder does: the top bits repeated.
inline std::uint8_t Widen(std::uint32_t value, int bits) {
  std::uint32_t wide = value << (8 - bits);
  for (int filled = bits; filled < 8; filled += bits) {
    wide |= wide >> bits;
  }
  return static_cast<std::uint8_t>(wide);
}

inline std::uint32_t Field(std::uint8_t channel, std::uint32_t mask) {
  return (static_cast<std::uint32_t>(channel) >> (8 - MaskBits(mask))) << MaskShift(mask);
}

inline Rgb ThroughFields(const Rgb& colour, const std::array<std::uint32_t, 3>& masks) {
  auto channel = [&](std::uint8_t value, std::uint32_t mask) {
    return Widen(value >> (8 - MaskBits(mask)), MaskBits(mask));
  };
  return {channel(colour.r, masks[0]), channel(colour.g, masks[1]), channel(colour.b, masks[2])};
}

// The bit fields of a 16- or 32-bit format: its own, or the defaults of uncompressed files.
inline std::array<std::uint32_t, 3> MasksOf(const BmpFormat& format) {
  if (format.compression == kBitFields) {
    return format.masks;
  }
  return format.bitCount == 16 ? std::array<std::uint32_t, 3>{0x7C00, 0x03E0, 0x001F}
                               : std::array<std::uint32_t, 3>{0xFF0000, 0xFF00, 0xFF};
}

inline Rgb PaletteColour(int index) {
  return {static_cast<std::uint8_t>(index * 37), static_cast<std::uint8_t>(255 - index * 11),
          static_cast<std::uint8_t>(index * 5 + 3)};
}

// Row bytes for one row of palette indices, pixel values or colours.
inline Bytes PackRow(const BmpFormat& format, const std::vector<int>& indices,
                     const std::vector<Rgb>& colours) {
  Bytes row;
  const int count = static_cast<int>(colours.size());
  if (format.bitCount <= 8) {
    const int perByte = 8 / format.bitCount;
    for (int x = 0; x < count; x += perByte) {
      int byte = 0;
      for (int k = 0; k < perByte; ++k) {
        const int index = x + k < count ? indices[static_cast<size_t>(x + k)] : 0;
        byte |= index << (8 - format.bitCount * (k + 1));
      }
      row.push_back(static_cast<std::uint8_t>(byte));
    }
  } else {
    for (const Rgb& c : colours) {
      if (format.bitCount == 24) {
        row.insert(row.end(), {c.b, c.g, c.r});
        continue;
      }
      const auto masks = MasksOf(format);
      const std::uint32_t value =
          Field(c.r, masks[0]) | Field(c.g, masks[1]) | Field(c.b, masks[2]);
      for (int k = 0; k < format.bitCount / 8; ++k) {
        row.push_back(static_cast<std::uint8_t>(value >> (8 * k)));
      }
    }
  }
  row.resize((row.size() + 3) / 4 * 4, 0);
  return row;
}

// Encoded runs of equal indices, each row closed by an end-of-line code.
inline Bytes RunLengthRow(const BmpFormat& format, const std::vector<int>& indices) {
  Bytes row;
  for (size_t x = 0; x < indices.size();) {
    size_t run = 1;
    while (x + run < indices.size() && indices[x + run] == indices[x] && run < 255) {
      ++run;
    }
    const int index = indices[x];
    row.push_back(static_cast<std::uint8_t>(run));
    row.push_back(
        static_cast<std::uint8_t>(format.compression == kRle4 ? index << 4 | index : index));
    x += run;
  }
  row.insert(row.end(), {0, 0});
  return row;
}

}  // namespace detail

// Writes a picture in the given format: the signature colours, or, for formats with a palette,
// a palette of distinct colours indexed by a pattern of x and y.
inline BmpFile WriteBmp(const BmpFormat& format, int width, int height) {
  const bool indexed = format.bitCount <= 8;
  const int paletteSize = indexed ? 1 << format.bitCount : 0;
  BmpFile file;
  file.width = width;
  file.height = height;
  std::vector<Bytes> rows;  // top row first
  for (int y = 0; y < height; ++y) {
    std::vector<int> indices;
    std::vector<Rgb> colours;
    for (int x = 0; x < width; ++x) {
      // Runs of a few equal pixels, so that run-length rows have runs to encode.
      const int index = indexed ? (x / 3 + y) % paletteSize : 0;
      const Rgb colour = indexed ? detail::PaletteColour(index) : Signature(x, y);
      indices.push_back(index);
      colours.push_back(colour);
      Rgb decoded = colour;
      if (!indexed && format.bitCount != 24) {
        decoded = detail::ThroughFields(colour, detail::MasksOf(format));
      }
      file.pixels.push_back(decoded);
    }
    rows.push_back(format.compression == kRle8 || format.compression == kRle4
                       ? detail::RunLengthRow(format, indices)
                       : detail::PackRow(format, indices, colours));
  }
  Bytes pixels;
  for (int i = 0; i < height; ++i) {
    const Bytes& row = rows[static_cast<size_t>(format.topDown ? i : height - 1 - i)];
    pixels.insert(pixels.end(), row.begin(), row.end());
  }
  if (format.compression == kRle8 || format.compression == kRle4) {
    pixels.insert(pixels.end(), {0, 1});
  }

  Bytes header;
  const bool os2 = format.headerSize == 12;
  Put32(header, static_cast<std::uint32_t>(format.headerSize));
  if (os2) {
    Put16(header, static_cast<std::uint32_t>(width));
    Put16(header, static_cast<std::uint32_t>(height));
    Put16(header, 1);
    Put16(header, static_cast<std::uint32_t>(format.bitCount));
  } else {
    Put32(header, static_cast<std::uint32_t>(width));
    Put32(header, static_cast<std::uint32_t>(format.topDown ? -height : height));
    Put16(header, 1);
    Put16(header, static_cast<std::uint32_t>(format.bitCount));
    Put32(header, format.compression);
    Put32(header, static_cast<std::uint32_t>(pixels.size()));
    Put32(header, 2835);
    Put32(header, 2835);
    Put32(header, static_cast<std::uint32_t>(paletteSize));
    Put32(header, 0);
    if (format.headerSize > 40) {
      for (std::uint32_t mask : format.masks) {
        Put32(header, mask);
      }
      Put32(header, 0);           // alpha mask
      Put32(header, 0x73524742);  // 'sRGB'
      header.resize(static_cast<size_t>(format.headerSize), 0);
    }
  }
  Bytes masks;
  if (format.headerSize == 40 && format.compression == kBitFields) {
    for (std::uint32_t mask : format.masks) {
      Put32(masks, mask);
    }
  }
  Bytes palette;
  for (int i = 0; i < paletteSize; ++i) {
    const Rgb c = detail::PaletteColour(i);
    palette.insert(palette.end(), {c.b, c.g, c.r});
    if (!os2) {
      palette.push_back(0);
    }
  }
  const std::uint32_t offset =
      static_cast<std::uint32_t>(14 + header.size() + masks.size() + palette.size());
  Bytes& out = file.bytes;
  out = {'B', 'M'};
  Put32(out, static_cast<std::uint32_t>(offset + pixels.size()));
  Put32(out, 0);
  Put32(out, offset);
  for (const Bytes* part : {&header, &masks, &palette, &pixels}) {
    out.insert(out.end(), part->begin(), part->end());
  }
  return file;
}

}  // namespace test
