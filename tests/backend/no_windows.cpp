// The tests' own back-end, for the suites of the components' rules and pictures: no display and
// no windows. Windows keep their sizes and draw nothing, timers never tick, a message box is a
// line on standard error, and the scheme's colours are the classic desktop's. The window
// system's image readers are the real back-ends' business: a picture inside a bitmap is none
// here.
#include "tests/backend/no_windows.h"

#include <cstdio>

#include "vcl/backend/application.h"
#include "vcl/backend/control_window.h"
#include "vcl/backend/form_window.h"
#include "vcl/backend/timer.h"

namespace {

class NoForm : public FormWindow {
 public:
  void SetCaption(const String&) override {}
  void KeepAccessibleName() override {}
  void SetPosition(int, int) override {}
  void SetClientSize(int, int) override {}
  void SetFrame(FrameKind, FormWindow*) override {}
  void SetColor(TColor) override {}
  void SetFont(const TFont&) override {}
  bool Visible() const override { return visible_; }
  void Show() override { visible_ = true; }
  void Close() override { visible_ = false; }

 private:
  bool visible_ = false;
};

class NoButton : public NoControl<ButtonWindow> {
 public:
  void SetCaption(const String&) override {}
  void SetWordWrap(bool) override {}
  void SetFont(const TFont&) override {}
};

class NoImage : public NoControl<ImageWindow> {
 public:
  void ShowPixels(std::function<PixelView()>) override {}
};

class NoTimer : public Timer {
 public:
  void SetInterval(int) override {}
};

}  // namespace

bool StartWindowSystem(const ProgramName&) {
  return true;
}
void StopWindowSystem() {}
void RunEventLoop() {}
void QuitEventLoop() {}
void SetApplicationTitle(const String&) {}

void ShowMessageBox(FormWindow*, const String& text, const String& caption, MessageIcon) {
  std::fprintf(stderr, "message box \"%s\": %s\n", ToUtf8(caption).c_str(), ToUtf8(text).c_str());
}

String ExecutablePath() {
  return u"tests";
}

// As the classic Windows scheme shows them.
TColor SchemeColor(TColor color) {
  switch (color) {
    case clBtnFace:
    case cl3DLight:
      return clSilver;
    case clWindow:
    case clBtnHighlight:
      return clWhite;
    case clHighlight:
      return RGB(0, 0, 128);
    case clBtnShadow:
      return clGray;
    case cl3DDkShadow:
      return clBlack;
    default:
      return color;
  }
}

std::optional<DecodedPicture> DecodeEmbeddedPicture(std::string_view, PictureKind, int, int) {
  return std::nullopt;
}

std::unique_ptr<FormWindow> MakeFormWindow(FormEvents&) {
  return std::make_unique<NoForm>();
}
std::unique_ptr<ButtonWindow> MakeButtonWindow(ButtonEvents&) {
  return std::make_unique<NoButton>();
}
std::unique_ptr<ImageWindow> MakeImageWindow() {
  return std::make_unique<NoImage>();
}
std::unique_ptr<GridWindow> MakeGridWindow(GridContent& content) {
  return std::make_unique<NoGrid>(content);
}
std::unique_ptr<Timer> MakeTimer(TimerEvents&) {
  return std::make_unique<NoTimer>();
}
