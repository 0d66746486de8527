// Writes BMP files of every layout that programs write: bit counts, palettes, bit fields of any
// width, run-length compression, a PNG picture inside, row order and the header versions of
// Windows and OS/2, each with the colours it should decode to.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "tests/suites/bmp_writer.h"

namespace test {

enum Compression : std::uint32_t {
  kRgb = 0,
  kRle8 = 1,
  kRle4 = 2,
  kBitFields = 3,
  kPng = 5,
  kAlphaBitFields = 6,
  kOs2Rle24 = 0x104,  // written as 4, under an OS/2 2.x header
};

struct BmpFormat {
  std::string name;
  // 12: OS/2 1.x; 16 and 64: OS/2 2.x; 40; 52 and 56: 40 with the masks inside; 108: v4; 124: v5
  int headerSize = 40;
  int bitCount = 24;
  std::uint32_t compression = kRgb;
  bool topDown = false;
  std::array<std::uint32_t, 3> masks{};  // red, green, blue, for bit fields
  std::uint32_t alphaMask = 0;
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
      {"two_bits", 40, 2},
      {"four_bits", 40, 4},
      {"eight_bits", 40, 8},
      {"rgb555", 40, 16},
      {"rgb565_bit_fields", 40, 16, kBitFields, false, {0xF800, 0x07E0, 0x001F}},
      {"rgb555_bit_fields", 40, 16, kBitFields, false, {0x7C00, 0x03E0, 0x001F}},
      {"rgb332_bit_fields", 40, 16, kBitFields, false, {0x00E0, 0x001C, 0x0003}},
      {"rgb3_10_3_bit_fields", 40, 16, kBitFields, false, {0xE000, 0x1FF8, 0x0007}},
      {"rgb1_9_2_alpha4_bit_fields",
       40,
       16,
       kAlphaBitFields,
       false,
       {0x0800, 0x07FC, 0x0003},
       0xF000},
      {"rgb24", 40, 24},
      {"rgb24_top_down", 40, 24, kRgb, true},
      {"rgb32", 40, 32},
      {"rgb32_bit_fields", 40, 32, kBitFields, false, {0x00FF0000, 0x0000FF00, 0x000000FF}},
      {"bgr32_bit_fields", 40, 32, kBitFields, false, {0x000000FF, 0x0000FF00, 0x00FF0000}},
      {"rgb10_10_10_bit_fields", 40, 32, kBitFields, false, {0x3FF00000, 0x000FFC00, 0x000003FF}},
      {"rgb11_11_10_bit_fields", 40, 32, kBitFields, false, {0xFFE00000, 0x001FFC00, 0x000003FF}},
      {"rgb7_18_7_bit_fields", 40, 32, kBitFields, false, {0xFE000000, 0x01FFFF80, 0x0000007F}},
      {"rgb8_12_8_alpha4_bit_fields",
       40,
       32,
       kAlphaBitFields,
       false,
       {0x0FF00000, 0x000FFF00, 0x000000FF},
       0xF0000000},
      {"rgb64", 40, 64},
      {"png_inside", 40, 0, kPng},
      {"rle8", 40, 8, kRle8},
      {"rle4", 40, 4, kRle4},
      {"os2", 12, 24},
      {"os2_eight_bits", 12, 8},
      {"os2v2_sixteen_byte_header", 16, 8},
      {"os2v2_eight_bits", 64, 8},
      {"os2v2_rle24", 64, 24, kOs2Rle24},
      {"v2_rgb565_masks_inside", 52, 16, kBitFields, false, {0xF800, 0x07E0, 0x001F}},
      {"v2_eight_bits", 52, 8},
      {"v3_rgb32_alpha_mask_inside", 56, 32, kBitFields, false, {0x00FF0000, 0x0000FF00, 0xFF}},
      {"v3_rgb24", 56, 24},
      {"v4_rgb24", 108, 24},
      {"v4_rgb565", 108, 16, kBitFields, false, {0xF800, 0x07E0, 0x001F}},
      {"v4_rgb6_17_5_bit_fields", 108, 32, kBitFields, false, {0xFC000000, 0x03FFFE00, 0x1F0}},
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

// A channel narrowed to a field of up to 8 bits and widened back as a decoder does: the top bits
// repeated. A wider field holds the channel at its nearest level and gives it back whole.
inline std::uint8_t Widen(std::uint32_t value, int bits) {
  std::uint32_t wide = value << (8 - bits);
  for (int filled = bits; filled < 8; filled += bits) {
    wide |= wide >> bits;
  }
  return static_cast<std::uint8_t>(wide);
}

inline std::uint32_t Field(std::uint8_t channel, std::uint32_t mask) {
  const int bits = MaskBits(mask);
  if (bits > 8) {
    const std::uint64_t top = (std::uint64_t{1} << bits) - 1;
    return static_cast<std::uint32_t>((channel * top + 127) / 255) << MaskShift(mask);
  }
  return (static_cast<std::uint32_t>(channel) >> (8 - bits)) << MaskShift(mask);
}

inline Rgb ThroughFields(const Rgb& colour, const std::array<std::uint32_t, 3>& masks) {
  auto channel = [&](std::uint8_t value, std::uint32_t mask) {
    const int bits = MaskBits(mask);
    return bits > 8 ? value : Widen(value >> (8 - bits), bits);
  };
  return {channel(colour.r, masks[0]), channel(colour.g, masks[1]), channel(colour.b, masks[2])};
}

// A 64-bit pixel's channel: linear light as a signed number with 13 fraction bits.
inline Bytes LinearChannel(std::uint8_t channel) {
  const double encoded = channel / 255.0;
  const double linear =
      encoded <= 0.04045 ? encoded / 12.92 : std::pow((encoded + 0.055) / 1.055, 2.4);
  const auto stored = static_cast<std::uint16_t>(std::lround(linear * 8192));
  return {static_cast<std::uint8_t>(stored & 0xFF), static_cast<std::uint8_t>(stored >> 8)};
}

// The bit fields of a 16- or 32-bit format: its own, or the defaults of uncompressed files.
inline std::array<std::uint32_t, 3> MasksOf(const BmpFormat& format) {
  if (format.compression == kBitFields || format.compression == kAlphaBitFields) {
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
      if (format.bitCount == 64) {
        for (const std::uint8_t channel : {c.b, c.g, c.r, std::uint8_t{255}}) {
          const Bytes stored = LinearChannel(channel);
          row.insert(row.end(), stored.begin(), stored.end());
        }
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

// OS/2's run-length coded 24-bit row: runs of equal colours, each as a count and the colour,
// closed by an end-of-line code.
inline Bytes RunLength24Row(const std::vector<Rgb>& colours) {
  Bytes row;
  for (size_t x = 0; x < colours.size();) {
    size_t run = 1;
    while (x + run < colours.size() && colours[x + run] == colours[x] && run < 255) {
      ++run;
    }
    const Rgb& c = colours[x];
    row.insert(row.end(), {static_cast<std::uint8_t>(run), c.b, c.g, c.r});
    x += run;
  }
  row.insert(row.end(), {0, 0});
  return row;
}

inline std::uint32_t Crc32(const Bytes& bytes, size_t from) {
  std::uint32_t crc = 0xFFFFFFFF;
  for (size_t i = from; i < bytes.size(); ++i) {
    crc ^= bytes[i];
    for (int k = 0; k < 8; ++k) {
      crc = crc & 1 ? 0xEDB88320 ^ (crc >> 1) : crc >> 1;
    }
  }
  return ~crc;
}

inline void PutBig32(Bytes& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) {
    out.push_back(static_cast<std::uint8_t>(value >> shift));
  }
}

// A PNG file of 8-bit RGB rows, its image data deflated as stored blocks.
inline Bytes Png(int width, int height, const std::vector<Rgb>& pixels) {
  Bytes raw;
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);  // no filter
    for (int x = 0; x < width; ++x) {
      const Rgb& c = pixels[static_cast<size_t>(y * width + x)];
      raw.insert(raw.end(), {c.r, c.g, c.b});
    }
  }
  Bytes zlib{0x78, 0x01};
  for (size_t at = 0; at < raw.size() || at == 0; at += 65535) {
    const size_t length = std::min<size_t>(65535, raw.size() - at);
    zlib.push_back(at + length >= raw.size() ? 1 : 0);
    Put16(zlib, static_cast<std::uint32_t>(length));
    Put16(zlib, static_cast<std::uint32_t>(~length & 0xFFFF));
    zlib.insert(zlib.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                raw.begin() + static_cast<std::ptrdiff_t>(at + length));
  }
  std::uint32_t a = 1, b = 0;
  for (const std::uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  PutBig32(zlib, b << 16 | a);
  Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  auto chunk = [&](const char* type, const Bytes& data) {
    PutBig32(out, static_cast<std::uint32_t>(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBig32(out, Crc32(out, start));
  };
  Bytes header;
  PutBig32(header, static_cast<std::uint32_t>(width));
  PutBig32(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits a channel, RGB
  chunk("IHDR", header);
  chunk("IDAT", zlib);
  chunk("IEND", {});
  return out;
}

}  // namespace detail

// Writes a picture in the given format: the signature colours, or, for formats with a palette,
// a palette of distinct colours indexed by a pattern of x and y.
inline BmpFile WriteBmp(const BmpFormat& format, int width, int height) {
  const bool indexed = format.bitCount >= 1 && format.bitCount <= 8;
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
      if (format.bitCount == 16 || format.bitCount == 32) {
        decoded = detail::ThroughFields(colour, detail::MasksOf(format));
      }
      file.pixels.push_back(decoded);
    }
    const bool runLength = format.compression == kRle8 || format.compression == kRle4;
    if (runLength) {
      rows.push_back(detail::RunLengthRow(format, indices));
    } else if (format.compression == kOs2Rle24) {
      rows.push_back(detail::RunLength24Row(colours));
    } else if (format.compression != kPng) {
      rows.push_back(detail::PackRow(format, indices, colours));
    }
  }
  Bytes pixels;
  if (format.compression == kPng) {
    pixels = detail::Png(width, height, file.pixels);
  } else {
    for (int i = 0; i < height; ++i) {
      const Bytes& row = rows[static_cast<size_t>(format.topDown ? i : height - 1 - i)];
      pixels.insert(pixels.end(), row.begin(), row.end());
    }
  }
  if (format.compression == kRle8 || format.compression == kRle4 ||
      format.compression == kOs2Rle24) {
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
  }
  // OS/2 2.x's shortest header ends after the bit count.
  if (!os2 && format.headerSize != 16) {
    Put32(header, format.compression == kOs2Rle24 ? 4 : format.compression);
    Put32(header, static_cast<std::uint32_t>(pixels.size()));
    Put32(header, 2835);
    Put32(header, 2835);
    Put32(header, static_cast<std::uint32_t>(paletteSize));
    Put32(header, 0);
    if (format.headerSize == 64) {
      header.resize(64, 0);  // OS/2 2.x's units, rendering and colour encoding
    } else if (format.headerSize > 40) {
      for (std::uint32_t mask : format.masks) {
        Put32(header, mask);
      }
      Put32(header, format.alphaMask);
      Put32(header, 0x73524742);  // 'sRGB'
      header.resize(static_cast<size_t>(format.headerSize), 0);
    }
  }
  Bytes masks;
  if (format.headerSize == 40 &&
      (format.compression == kBitFields || format.compression == kAlphaBitFields)) {
    for (std::uint32_t mask : format.masks) {
      Put32(masks, mask);
    }
    if (format.compression == kAlphaBitFields) {
      Put32(masks, format.alphaMask);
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
