// Reading the BMP format. The loader first makes sure the bytes hold what the header announces
// (bmpheader), because Qt accepts a pixel array cut short and leaves the missing rows unset. It
// decodes itself (bmpdecoders) what Qt reads wrongly or not at all: 24-bit pixels (the commonest
// layout, fast), 16- and 32-bit pixels with colour fields of any width and place (Qt 6.4 reads a
// field wider than 8 bits as 0), 64-bit pixels, 2-bit palettes, and OS/2's run-length coded 24-bit
// pixels. It leaves to Qt the 1-, 4- and 8-bit palettes and their run-length codes, handing it only
// the bytes that make the picture under a 40-byte header, and to Qt's PNG and JPEG readers a
// picture carried whole inside the file.
#include "vcl/qt/bmpfile.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <utility>

#include "vcl/qt/bmpdecoders.h"
#include "vcl/qt/bmpheader.h"
#include "vcl/qt/picturefile.h"

namespace {

void Poke32(QByteArray& bytes, std::int64_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) {
    bytes[static_cast<qsizetype>(at + i)] = static_cast<char>(value >> (8 * i) & 0xFF);
  }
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
  const QSize size(static_cast<int>(layout.width), static_cast<int>(std::abs(layout.height)));
  QImage image;
  if (layout.compression == kRle8 || layout.compression == kRle4) {
    // Qt leaves the pixels that the runs skip unset, and decodes into an image of the right
    // size and format when it is given one: hand it one of palette index 0 throughout.
    image = QImage(size, QImage::Format_Indexed8);
    ThrowIfNotAllocated(image);
    image.fill(0);
  }
  QByteArray bytes = BytesForQtReader(file, layout, pixelBytes);
  QBuffer buffer(&bytes);
  QImageReader reader(&buffer, "BMP");
  // Qt's own BMP reader, without loading and asking every image plug-in first.
  reader.setAutoDetectImageFormat(false);
  return ReadWithQt(reader, size, std::move(image));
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
