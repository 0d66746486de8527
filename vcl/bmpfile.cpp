// Reading the BMP format. The loader first makes sure the bytes hold what the header announces
// (bmpheader), then decodes every layout itself (bmpdecoders), but for a PNG or JPEG picture
// carried whole inside the file, which goes to the window system's image readers.
#include "vcl/bmpfile.h"

#include <new>

#include "vcl/bmpdecoders.h"
#include "vcl/bmpheader.h"

namespace {

DecodedPicture Decode(const PictureFile& file) {
  const HeaderFacts layout = ReadHeaderFacts(file);
  if (layout.paletteEnd > file.Size() || layout.pixelOffset >= file.Size()) {
    ThrowReadError();
  }
  const std::int64_t pixelBytes = PixelBytes(layout, file.Size());
  if (layout.pixelOffset + pixelBytes > file.Size()) {
    ThrowReadError();
  }
  switch (layout.compression) {
    case kHuffman1D:
      ThrowInvalid();
    case kRle24:
      return DecodeRle24(file, layout, pixelBytes);
    case kRle8:
    case kRle4:
      return DecodeRlePalette(file, layout, pixelBytes);
    case kJpeg:
    case kPng:
      return DecodePayload(file, layout, pixelBytes);
    default:
      return DecodeRows(file, layout, pixelBytes, RowDecoderFor(file, layout));
  }
}

}  // namespace

DecodedPicture ReadBmpFile(const String& FileName) {
  const PictureFile file(FileName);
  if (file.Size() == 0) {
    return {};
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
