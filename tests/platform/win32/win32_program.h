// Starts the whole program on Windows for a test, in a folder of its own, and looks at it
// through Windows' own interfaces: the windows' handles, rectangles, styles and texts, their
// pixels, and the message boxes as the system shows them.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/fixtures/bmp_writer.h"
#include "tests/fixtures/known_board.h"
#include "ui/Unit1.h"
#include "ui/source_bmp.h"
#include "vcl/win32/applicationwindow.h"

namespace test {

// However busy the machine, a wait for what must come ends once it has, or fails after this
// long.
constexpr auto kPatience = std::chrono::seconds(30);

inline HWND Hwnd(const TForm* form) {
  return dynamic_cast<NativeWindow&>(form->Handle()).Hwnd();
}
inline HWND Hwnd(const TControl* control) {
  return dynamic_cast<NativeWindow&>(control->Handle()).Hwnd();
}

inline std::u16string WindowText(HWND window) {
  wchar_t text[512] = {};
  const int length = GetWindowTextW(window, text, 512);
  return std::u16string(reinterpret_cast<const char16_t*>(text), static_cast<size_t>(length));
}

inline RECT ScreenRect(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

inline SIZE ClientSize(HWND window) {
  RECT rect{};
  GetClientRect(window, &rect);
  return {rect.right, rect.bottom};
}

// Handles the program's messages, as its event loop does, until done() holds; false when it
// never did.
inline bool PumpUntil(const std::function<bool()>& done) {
  const auto end = std::chrono::steady_clock::now() + kPatience;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) {
      return false;
    }
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      const HWND form = GetAncestor(message.hwnd, GA_ROOT);
      if (!form || !IsDialogMessageW(form, &message)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
      }
    }
    Sleep(5);
  }
  return true;
}

// Handles the program's messages for this long.
inline void PumpFor(std::chrono::milliseconds time) {
  const auto end = std::chrono::steady_clock::now() + time;
  PumpUntil([&] { return std::chrono::steady_clock::now() >= end; });
}

// The window's pixels as the screen shows them, 0x00RRGGBB, rows top down.
class Snapshot {
 public:
  explicit Snapshot(HWND window) {
    const SIZE size = ClientSize(window);
    width_ = size.cx;
    height_ = size.cy;
    pixels_.resize(static_cast<size_t>(width_) * height_);
    const HDC source = GetDC(window);
    const HDC memory = CreateCompatibleDC(source);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof info.bmiHeader, width_, -height_, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width_, height_, source, 0, 0, SRCCOPY);
    GdiFlush();
    const auto* shown = static_cast<const std::uint32_t*>(bits);
    for (size_t at = 0; at < pixels_.size(); ++at) {
      pixels_[at] = shown[at] & 0xFFFFFF;
    }
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, source);
  }

  std::uint32_t At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

 private:
  int width_;
  int height_;
  std::vector<std::uint32_t> pixels_;
};

inline std::uint32_t ToPixel(const Rgb& colour) {
  return static_cast<std::uint32_t>(colour.r) << 16 | colour.g << 8 | colour.b;
}

// A message box as the system showed it: its caption, its text, its icon.
struct SeenBox {
  std::u16string caption;
  std::u16string text;
  HICON icon = nullptr;
  // What the program's windows were while it was open.
  bool mainWindowEnabled = true;
  std::vector<std::u16string> mainWindowTexts;
};

// While it lives, a thread of its own waits for each message box of the program, notes what it
// shows and what the main window does meanwhile, and closes it with its OK button.
class BoxCloser {
 public:
  BoxCloser() : watcher_([this] { Watch(); }) {}
  ~BoxCloser() {
    stop_ = true;
    watcher_.join();
  }

  std::vector<SeenBox> Seen() {
    const std::lock_guard lock(mutex_);
    return seen_;
  }

 private:
  static HWND FindBox() {
    HWND found = nullptr;
    EnumWindows(
        [](HWND window, LPARAM result) {
          wchar_t className[32] = {};
          GetClassNameW(window, className, 32);
          DWORD process = 0;
          GetWindowThreadProcessId(window, &process);
          if (process == GetCurrentProcessId() && std::wstring(className) == L"#32770" &&
              IsWindowVisible(window)) {
            *reinterpret_cast<HWND*>(result) = window;
            return FALSE;
          }
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
  }

  static HICON IconOf(HWND box) {
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      if ((GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
        return reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
      }
    }
    return nullptr;
  }

  void Watch() {
    while (!stop_) {
      if (const HWND box = FindBox()) {
        SeenBox seen;
        seen.caption = WindowText(box);
        seen.text = WindowText(GetDlgItem(box, 0xFFFF));
        seen.icon = IconOf(box);
        const HWND main = Form1 ? Hwnd(Form1) : nullptr;
        // A few marquee ticks with the box open.
        for (int sample = 0; sample < 4 && main; ++sample) {
          seen.mainWindowTexts.push_back(WindowText(main));
          seen.mainWindowEnabled = seen.mainWindowEnabled && IsWindowEnabled(main);
          Sleep(200);
        }
        {
          const std::lock_guard lock(mutex_);
          seen_.push_back(seen);
        }
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        while (IsWindow(box) && !stop_) {
          Sleep(10);
        }
      }
      Sleep(10);
    }
  }

  std::atomic<bool> stop_ = false;
  std::mutex mutex_;
  std::vector<SeenBox> seen_;
  std::thread watcher_;
};

class Program : public testing::Test {
 protected:
  // Starts the program in a folder holding `picture` as BMP.bmp (none when absent). After a
  // set-up that scrambled the board, the board is scrambled afresh with the known sequence,
  // before anything shows it.
  void Start(std::optional<Bytes> picture = Bmp24(400, 400)) {
    if (picture) {
      WriteFile("BMP.bmp", *picture);
    }
    application_.Initialize();
    {
      BoxCloser closer;
      application_.CreateForm(Form1);
      setUpBoxes_ = closer.Seen();
    }
    application_.CreateForm(formSource_image);
    if (!Form1->Puzzle.IsSolved()) {
      ScrambleKnownly(Form1->Puzzle);
    }
    Form1->Show();
    ASSERT_TRUE(PumpUntil([] { return GetForegroundWindow() == Hwnd(Form1); }));
    PumpFor(std::chrono::milliseconds(100));
  }

  static HWND Grid() { return Hwnd(Form1->DrawGrid1); }

  // A press and release of a button at a pixel of the grid's window, as the system hands them
  // to it.
  static void Click(UINT down, UINT up, POINT at, WPARAM keys = 0) {
    const WPARAM held = down == WM_LBUTTONDOWN || down == WM_LBUTTONDBLCLK ? MK_LBUTTON
                        : down == WM_RBUTTONDOWN                           ? MK_RBUTTON
                                                                           : MK_MBUTTON;
    SendMessageW(Grid(), down, keys | held, MAKELPARAM(at.x, at.y));
    SendMessageW(Grid(), up, keys, MAKELPARAM(at.x, at.y));
  }
  static void LeftClick(POINT at) { Click(WM_LBUTTONDOWN, WM_LBUTTONUP, at); }

  // The grid window's pixel at the centre of a grid cell.
  static POINT CellCentre(int col, int row) {
    return {2 + col * CellPitch + TileSize / 2, 2 + row * CellPitch + TileSize / 2};
  }

  // The picture's colour at a pixel of the grid's client area, for the board as it is now.
  static std::uint32_t Expected(int x, int y) {
    return ToPixel(PictureColourAt(Form1->Puzzle, x, y));
  }

  WorkingDirectory folder_;
  TApplication application_{{"gui_tests", "org.picturepuzzle.PicturePuzzle"}};
  std::vector<SeenBox> setUpBoxes_;
};

}  // namespace test
