// The loader's decoders, each into an opaque picture of the header's size: rows a band at a
// time through a decoder for the row's layout, the run-length codes, and a PNG or JPEG picture
// carried whole, which the window system's image readers decode.
#pragma once

#include <cstdint>
#include <functional>

#include "vcl/backend/pixels.h"
#include "vcl/bmpheader.h"

// Turns one stored row into the picture's pixels.
using RowDecoder = std::function<void(const std::uint8_t* from, std::uint32_t* to, int width)>;

// The row decoder for an uncompressed layout: palettes of 1, 2, 4 and 8 bits, 24-bit pixels,
// 16- and 32-bit ones through their colour fields, and 64-bit ones.
RowDecoder RowDecoderFor(const PictureFile& file, const HeaderFacts& layout);
DecodedPicture DecodeRows(const PictureFile& file, const HeaderFacts& layout,
                          std::int64_t pixelBytes, const RowDecoder& decodeRow);
// Run-length coded palette indices of 4 or 8 bits.
DecodedPicture DecodeRlePalette(const PictureFile& file, const HeaderFacts& layout,
                                std::int64_t pixelBytes);
DecodedPicture DecodeRle24(const PictureFile& file, const HeaderFacts& layout,
                           std::int64_t pixelBytes);
DecodedPicture DecodePayload(const PictureFile& file, const HeaderFacts& layout,
                             std::int64_t pixelBytes);
