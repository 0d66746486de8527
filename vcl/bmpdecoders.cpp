// The loader's decoders.
#include "vcl/bmpdecoders.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <new>
#include <string_view>
#include <vector>

#include "vcl/backend/application.h"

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

void DecodeRgb24Row(const std::uint8_t* from, std::uint32_t* to, int width) {
  for (int x = 0; x < width; ++x, from += 3) {
    to[x] = OpaquePixel(from[2], from[1], from[0]);
  }
}

// 16- and 32-bit pixels, little-endian, through their colour fields.
RowDecoder FieldsRowDecoder(int bytesPerPixel, const Masks& masks) {
  return [bytesPerPixel, red = Field(masks[0]), green = Field(masks[1]), blue = Field(masks[2])](
             const std::uint8_t* from, std::uint32_t* to, int width) {
    for (int x = 0; x < width; ++x, from += bytesPerPixel) {
      std::uint32_t pixel = from[0] | from[1] << 8;
      if (bytesPerPixel == 4) {
        pixel |= static_cast<std::uint32_t>(from[2]) << 16 | static_cast<std::uint32_t>(from[3])
                                                                 << 24;
      }
      to[x] = OpaquePixel(red.Of(pixel), green.Of(pixel), blue.Of(pixel));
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

void DecodeRgb64Row(const std::uint8_t* from, std::uint32_t* to, int width) {
  auto channel = [](const std::uint8_t* at) {
    return FromLinear(static_cast<std::int16_t>(at[0] | at[1] << 8));
  };
  for (int x = 0; x < width; ++x, from += 8) {
    to[x] = OpaquePixel(channel(from + 4), channel(from + 2), channel(from));
  }
}

// The palette of an indexed picture, read as the header lays it out, with an entry for every
// index the pixels can hold: those past the file's colours are black, but for a 1-bit picture
// of one colour, whose other is white.
std::vector<std::uint32_t> ReadPalette(const PictureFile& file, const HeaderFacts& layout) {
  const int entry = layout.infoSize == 12 ? 3 : 4;
  const Bytes bytes = file.Read(layout.paletteStart, layout.paletteEnd - layout.paletteStart);
  std::vector<std::uint32_t> palette(static_cast<size_t>(std::int64_t{1} << layout.bitCount),
                                     OpaquePixel(0, 0, 0));
  for (std::int64_t i = 0; i < layout.coloursUsed; ++i) {
    const std::uint8_t* at = bytes.data() + i * entry;
    palette[static_cast<size_t>(i)] = OpaquePixel(at[2], at[1], at[0]);
  }
  if (layout.bitCount == 1 && layout.coloursUsed == 1) {
    palette[1] = OpaquePixel(255, 255, 255);
  }
  return palette;
}

// Palette indices of 1, 2, 4 or 8 bits, the first pixel in a byte's top bits.
RowDecoder PaletteRowDecoder(int bits, std::vector<std::uint32_t> palette) {
  return
      [bits, palette = std::move(palette)](const std::uint8_t* from, std::uint32_t* to, int width) {
        const int mask = (1 << bits) - 1;
        for (int x = 0; x < width; ++x) {
          const int bit = x * bits;
          to[x] = palette[static_cast<size_t>(from[bit / 8] >> (8 - bits - bit % 8) & mask)];
        }
      };
}

// The palette layouts come as the classic BMP readers take them: one plane, and in the old OS/2
// header a width and height below 32768, which those readers take for signed numbers.
void CheckPaletteLayout(const HeaderFacts& layout) {
  const bool signedSize =
      layout.infoSize == 12 && (layout.width >= 0x8000 || layout.height >= 0x8000);
  if (layout.planes != 1 || signedSize) {
    ThrowInvalid();
  }
}

// The run-length stream, read a byte at a time as the classic readers read it: a read past the
// end gives nothing and leaves its target as it was.
class Stream {
 public:
  explicit Stream(const Bytes& bytes) : bytes_(bytes) {}

  bool Get(std::uint8_t& byte) {
    if (at_ >= bytes_.size()) {
      return false;
    }
    byte = bytes_[at_++];
    return true;
  }
  void Skip() {
    std::uint8_t ignored = 0;
    Get(ignored);
  }
  // False, with nothing read, when the stream holds fewer than count bytes.
  bool Read(std::uint8_t* to, int count) {
    if (bytes_.size() - at_ < static_cast<size_t>(count)) {
      return false;
    }
    std::copy_n(bytes_.data() + at_, count, to);
    at_ += static_cast<size_t>(count);
    return true;
  }

 private:
  const Bytes& bytes_;
  size_t at_ = 0;
};

// A count and an index (8 bits) or two alternating indices (4 bits) for each run, or after a zero
// an end of line (0), the end (1), a move right and up (2, then the two distances) or that many
// indices written out, padded to an even length. The indices go into rows padded to four bytes,
// as the classic readers keep them: a run longer than its row goes on into the next one up, to the
// end of the bottom row at most, and a move stops at the last row and column. Indices the codes
// skip are 0.
class RunLengthIndices {
 public:
  RunLengthIndices(int width, int height, bool fourBits)
      : width_(width),
        height_(height),
        fourBits_(fourBits),
        rowBytes_((width + 3) / 4 * 4),
        indices_(static_cast<size_t>(rowBytes_ * height), 0),
        at_((height - 1) * rowBytes_),
        end_(at_ + width) {}

  std::uint8_t At(int column, int row) const {
    return indices_[static_cast<size_t>(row * rowBytes_ + column)];
  }

  void Decode(const Bytes& bytes) {
    Stream stream(bytes);
    std::uint8_t code = 0;
    while (y_ < height_ && stream.Get(code)) {
      if (code != 0) {
        Run(stream, code);
      } else if (!stream.Get(code) || code == 1) {
        return;
      } else if (code == 0) {
        EndOfLine();
      } else if (code == 2) {
        Move(stream);
      } else {
        WrittenOut(stream, code);
      }
    }
  }

 private:
  // At most to the end of the bottom row.
  int Fitting(int count) const {
    return static_cast<int>(std::min<std::int64_t>(count, end_ - at_));
  }

  void Put(std::uint8_t index) { indices_[static_cast<size_t>(at_++)] = index; }

  void Run(Stream& stream, int count) {
    count = Fitting(count);
    // Where the stream ends before the index, the count stands in for it.
    auto value = static_cast<std::uint8_t>(count);
    stream.Get(value);
    for (int i = 0; i < count; ++i) {
      Put(fourBits_ ? (i % 2 == 0 ? value >> 4 : value & 0x0F) : value);
    }
    x_ += count;
  }

  void EndOfLine() {
    x_ = 0;
    ++y_;
    at_ = (height_ - y_ - 1) * rowBytes_;
  }

  void Move(Stream& stream) {
    std::uint8_t distance = 0;
    stream.Get(distance);
    x_ = std::min(x_ + distance, width_ - 1);
    // Where the stream ends before the second distance, the first stands in for it.
    stream.Get(distance);
    y_ = std::min(y_ + distance, height_ - 1);
    at_ = (height_ - y_ - 1) * rowBytes_ + x_;
  }

  void WrittenOut(Stream& stream, int count) {
    count = Fitting(count);
    if (fourBits_) {
      // Where the stream ends early, the byte read last, or the count, stands in for the rest.
      auto pair = static_cast<std::uint8_t>(count);
      for (int i = 0; i < count / 2; ++i) {
        stream.Get(pair);
        Put(pair >> 4);
        Put(pair & 0x0F);
      }
      if (count % 2 == 1) {
        std::uint8_t last = 0;
        stream.Get(last);
        Put(last >> 4);
      }
      if ((count & 3) == 1 || (count & 3) == 2) {
        stream.Skip();
      }
    } else {
      if (!stream.Read(indices_.data() + at_, count)) {
        ThrowInvalid();
      }
      at_ += count;
      if (count % 2 == 1) {
        stream.Skip();
      }
    }
    x_ += count;
  }

  const int width_;
  const int height_;
  const bool fourBits_;
  const std::int64_t rowBytes_;
  PixelStore<std::uint8_t> indices_;
  // Where the next index goes, and the end of the bottom row.
  std::int64_t at_;
  const std::int64_t end_;
  int x_ = 0;
  int y_ = 0;  // counted from the bottom
};

}  // namespace

// Uncompressed rows need no more than a pass over each. The rows come a band at a time, through
// a buffer small enough to be reused from band to band rather than one the size of the file.
DecodedPicture DecodeRows(const PictureFile& file, const HeaderFacts& layout,
                          std::int64_t pixelBytes, const RowDecoder& decodeRow) {
  constexpr std::int64_t kBandBytes = 64 * 1024;
  const int width = static_cast<int>(layout.width);
  const int rows = static_cast<int>(std::abs(layout.height));
  const std::int64_t rowBytes = pixelBytes / rows;
  const int bandRows = static_cast<int>(std::clamp<std::int64_t>(kBandBytes / rowBytes, 1, rows));
  DecodedPicture picture{width, rows, PixelStore<std::uint32_t>(static_cast<size_t>(width) * rows)};
  for (int band = 0; band < rows; band += bandRows) {
    const int count = std::min(bandRows, rows - band);
    const Bytes pixels = file.Read(layout.pixelOffset + band * rowBytes, count * rowBytes);
    for (int stored = band; stored < band + count; ++stored) {
      // Bottom row first, unless the height says the rows are stored top down.
      const int y = layout.height > 0 ? rows - 1 - stored : stored;
      decodeRow(pixels.data() + (stored - band) * rowBytes,
                picture.Pixels.data() + static_cast<size_t>(y) * width, width);
    }
  }
  return picture;
}

// Run-length coded palette indices, through the palette.
DecodedPicture DecodeRlePalette(const PictureFile& file, const HeaderFacts& layout,
                                std::int64_t pixelBytes) {
  CheckPaletteLayout(layout);
  const std::vector<std::uint32_t> palette = ReadPalette(file, layout);
  const int w = static_cast<int>(layout.width);
  const int h = static_cast<int>(layout.height);
  // The largest first, so that where memory is short nothing else has been taken yet.
  DecodedPicture picture{w, h, PixelStore<std::uint32_t>(static_cast<size_t>(w) * h)};
  RunLengthIndices indices(w, h, layout.compression == kRle4);
  const Bytes bytes = file.Read(layout.pixelOffset, pixelBytes);
  indices.Decode(bytes);
  for (int row = 0; row < h; ++row) {
    for (int column = 0; column < w; ++column) {
      picture.Pixels[static_cast<size_t>(row) * w + column] = palette[indices.At(column, row)];
    }
  }
  return picture;
}

// OS/2's run-length coded 24-bit pixels: a count and a blue, green, red triple for each run, or
// after a zero an end of line (0), the end (1), a move right and up (2, then the two distances)
// or that many pixels written out, padded to an even length. Pixels the codes skip stay black.
DecodedPicture DecodeRle24(const PictureFile& file, const HeaderFacts& layout,
                           std::int64_t pixelBytes) {
  const int width = static_cast<int>(layout.width);
  const int rows = static_cast<int>(layout.height);
  DecodedPicture picture{
      width, rows,
      PixelStore<std::uint32_t>(static_cast<size_t>(width) * rows, OpaquePixel(0, 0, 0))};
  const Bytes stream = file.Read(layout.pixelOffset, pixelBytes);
  const std::uint8_t* at = stream.data();
  const std::uint8_t* end = at + stream.size();
  int x = 0;
  int row = 0;  // counted from the bottom
  auto put = [&](const std::uint8_t* bgr) {
    if (x < width && row < rows) {
      picture.Pixels[static_cast<size_t>(rows - 1 - row) * width + x] =
          OpaquePixel(bgr[2], bgr[1], bgr[0]);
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
  return picture;
}

// A PNG or JPEG picture carried whole, which the window system's readers decode; its size must
// be the header's, which is known before anything is decoded, so that a picture of another size
// costs nothing.
DecodedPicture DecodePayload(const PictureFile& file, const HeaderFacts& layout,
                             std::int64_t pixelBytes) {
  const Bytes bytes = file.Read(layout.pixelOffset, pixelBytes);
  const std::string_view payload(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  const PictureKind kind = layout.compression == kPng ? PictureKind::Png : PictureKind::Jpeg;
  std::optional<DecodedPicture> picture = DecodeEmbeddedPicture(
      payload, kind, static_cast<int>(layout.width), static_cast<int>(layout.height));
  if (!picture) {
    ThrowInvalid();
  }
  return std::move(*picture);
}

RowDecoder RowDecoderFor(const PictureFile& file, const HeaderFacts& layout) {
  if (layout.compression == kRgb && layout.bitCount == 24) {
    return DecodeRgb24Row;
  }
  if (layout.bitCount == 16 || layout.bitCount == 32) {
    return FieldsRowDecoder(static_cast<int>(layout.bitCount / 8), ReadMasks(file, layout));
  }
  if (layout.bitCount == 64) {
    return DecodeRgb64Row;
  }
  if (layout.bitCount != 2) {
    CheckPaletteLayout(layout);
  }
  return PaletteRowDecoder(static_cast<int>(layout.bitCount), ReadPalette(file, layout));
}
