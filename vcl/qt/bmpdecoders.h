// The layouts the loader decodes itself, each into an opaque image of the header's size: rows a
// band at a time through a decoder for the row's layout, OS/2's run-length coded 24-bit pixels,
// and a PNG or JPEG picture carried whole, which Qt's own readers decode.
#pragma once

#include <QImage>
#include <QImageReader>
#include <QSize>

#include <cstdint>
#include <functional>

#include "vcl/qt/bmpheader.h"

// Turns one stored row into the image's pixels.
using RowDecoder = std::function<void(const uchar* from, QRgb* to, int width)>;

// The row decoder for an uncompressed layout the loader decodes itself: 24-bit pixels, 16- and
// 32-bit ones through their colour fields, 64-bit ones and 2-bit palettes; nothing for the
// layouts it leaves to Qt's BMP reader.
RowDecoder OwnRowDecoder(const PictureFile& file, const HeaderFacts& layout);
QImage DecodeRows(const PictureFile& file, const HeaderFacts& layout, std::int64_t pixelBytes,
                  const RowDecoder& decodeRow);
QImage DecodeRle24(const PictureFile& file, const HeaderFacts& layout, std::int64_t pixelBytes);
QImage DecodePayload(const PictureFile& file, const HeaderFacts& layout, std::int64_t pixelBytes);
// What one of Qt's readers decodes, into image where it is of the right size and format, as an
// opaque image of that size; raises the loader's errors, or std::bad_alloc where Qt could not
// have the memory.
QImage ReadWithQt(QImageReader& reader, const QSize& size, QImage image);
