// The push button, the system's own BUTTON, and the image, a window of the library's own that
// shows the pixels it is given.
#include "vcl/win32/childwindow.h"
#include "vcl/win32/painter.h"

#include <optional>
#include <utility>

namespace {

class Win32Button : public ChildWindow<ButtonWindow> {
 public:
  explicit Win32Button(ButtonEvents& events)
      : ChildWindow(L"BUTTON", BS_PUSHBUTTON), events_(events) {}

  void SetCaption(const String& caption) override { SetText(caption); }
  void SetWordWrap(bool wordWrap) override { SetStyle(BS_MULTILINE, wordWrap); }
  // The system's button draws its caption in the desktop's button-text colour.
  void SetFont(const TFont& font) override {
    font_ = font;
    if (Hwnd()) {
      SendMessageW(Hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(Font()), TRUE);
    }
  }
  // The system's button is named by its caption.
  void SetAccessibleName(const String&) override {}

  void Notified(WORD notification) override {
    if (notification == BN_CLICKED) {
      events_.Clicked();
    }
  }

 private:
  HFONT Font() const override {
    return font_ ? FontOf(*font_, Scaling().Dpi()) : ChildWindow::Font();
  }

  ButtonEvents& events_;
  // Its own, once it has one.
  std::optional<TFont> font_;
};

class Win32Image : public ChildWindow<ImageWindow> {
 public:
  Win32Image() : ChildWindow(OwnClass(L"TImage"), 0) {}

  void ShowPixels(std::function<PixelView()> pixels) override { pixels_ = std::move(pixels); }
  // The system's proxy names a window by its text, which this window does not show.
  void SetAccessibleName(const String& name) override { SetText(name); }

 private:
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(Hwnd(), &paint);
        if (pixels_) {
          DrawPixelsOn(dc, Scaling(), 0, 0, pixels_());
        }
        EndPaint(Hwnd(), &paint);
        return 0;
      }
      // Where no pixels lie the form shows through.
      case WM_ERASEBKGND: {
        const auto brush = reinterpret_cast<HBRUSH>(SendMessageW(
            GetParent(Hwnd()), WM_CTLCOLORSTATIC, wParam, reinterpret_cast<LPARAM>(Hwnd())));
        RECT client;
        GetClientRect(Hwnd(), &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
        return 1;
      }
      default:
        return ChildWindow::Handle(message, wParam, lParam);
    }
  }

  std::function<PixelView()> pixels_;
};

}  // namespace

std::unique_ptr<ButtonWindow> MakeButtonWindow(ButtonEvents& events) {
  return std::make_unique<Win32Button>(events);
}

std::unique_ptr<ImageWindow> MakeImageWindow() {
  return std::make_unique<Win32Image>();
}
