// A PNG or JPEG picture inside a BMP, decoded by the system's imaging component.
#include "vcl/backend/application.h"

#include "vcl/win32/window.h"

#include <wincodec.h>

#include <utility>

namespace {

// One reference to a COM object, let go of at the end of its scope.
template <class Interface>
class Reference {
 public:
  Reference() = default;
  ~Reference() {
    if (object_) {
      object_->Release();
    }
  }
  Reference(const Reference&) = delete;
  Reference& operator=(const Reference&) = delete;

  Interface* operator->() const { return object_; }
  Interface* get() const { return object_; }
  Interface** out() { return &object_; }

 private:
  Interface* object_ = nullptr;
};

// COM on this thread for as long as the object lives, as the system's apartment for windows.
class ComApartment {
 public:
  ComApartment() : started_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
  ~ComApartment() {
    if (started_) {
      CoUninitialize();
    }
  }

 private:
  bool started_;
};

}  // namespace

std::optional<DecodedPicture> DecodeEmbeddedPicture(std::string_view bytes, PictureKind kind,
                                                    int width, int height) {
  const ComApartment apartment;
  Reference<IWICImagingFactory> factory;
  Reference<IWICStream> stream;
  Reference<IWICBitmapDecoder> decoder;
  Reference<IWICBitmapFrameDecode> frame;
  const GUID& container =
      kind == PictureKind::Png ? GUID_ContainerFormatPng : GUID_ContainerFormatJpeg;
  UINT shownWidth = 0;
  UINT shownHeight = 0;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                              __uuidof(IWICImagingFactory),
                              reinterpret_cast<void**>(factory.out()))) ||
      FAILED(factory->CreateStream(stream.out())) ||
      FAILED(stream->InitializeFromMemory(reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data())),
                                          static_cast<DWORD>(bytes.size()))) ||
      FAILED(factory->CreateDecoder(container, nullptr, decoder.out())) ||
      FAILED(decoder->Initialize(stream.get(), WICDecodeMetadataCacheOnDemand)) ||
      FAILED(decoder->GetFrame(0, frame.out())) ||
      FAILED(frame->GetSize(&shownWidth, &shownHeight))) {
    return std::nullopt;
  }
  // The size is read first, so that a picture of another size costs nothing.
  if (shownWidth != static_cast<UINT>(width) || shownHeight != static_cast<UINT>(height)) {
    return std::nullopt;
  }
  Reference<IWICFormatConverter> converter;
  if (FAILED(factory->CreateFormatConverter(converter.out())) ||
      FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppBGR,
                                   WICBitmapDitherTypeNone, nullptr, 0,
                                   WICBitmapPaletteTypeCustom))) {
    return std::nullopt;
  }
  DecodedPicture picture{width, height, {}};
  picture.Pixels.resize(static_cast<size_t>(width) * height);
  const UINT stride = static_cast<UINT>(width) * 4;
  if (FAILED(converter->CopyPixels(nullptr, stride, stride * static_cast<UINT>(height),
                                   reinterpret_cast<BYTE*>(picture.Pixels.data())))) {
    return std::nullopt;
  }
  // Blue, green, red and a byte the format leaves unset.
  for (std::uint32_t& pixel : picture.Pixels) {
    pixel |= 0xFF000000;
  }
  return picture;
}
