// The windows at the display's scale, as Windows reports them from its dots an inch: every
// place and size in 96-dpi units times the scale, the cells' pictures, presses found at the
// scaled cells, the button's text beside the system's own, and a move to a monitor of another
// scale. CTest runs these at 96, 120, 144 and 192 dots an inch.
#include "tests/behaviour/program.h"
#include "tests/platform/win32/win32_access.h"

namespace {

using namespace test;
using AtItsScale = Program;

// A device pixel of the window's client area.
TColor DevicePixel(HWND window, int x, int y) {
  const HDC dc = GetDC(window);
  const COLORREF colour = GetPixel(dc, x, y);
  ReleaseDC(window, dc);
  return colour;
}

// The grid's client area's device pixels, as a rectangle of the grid window.
RECT CellOnDevice(int col, int row) {
  return ScaleOf(Hwnd(Form1))
      .Device(TRect{kBorder + col * CellPitch, kBorder + row * CellPitch,
                    kBorder + col * CellPitch + TileSize, kBorder + row * CellPitch + TileSize});
}

// Each of the picture's pixels covers the device pixels of its unit whole: a block at a whole
// scale, and at another the cells keep their pitch.
TEST_F(AtItsScale, TheCellsShowThePictureScaled) {
  Start();
  const HWND grid = Hwnd(Form1->DrawGrid1);
  const Scale scale = ScaleOf(grid);
  // Not the current cell, whose outline the focus mark inverts.
  for (const auto& [col, row] : {std::pair{1, 0}, std::pair{2, 3}, std::pair{4, 4}}) {
    const RECT cell = CellOnDevice(col, row);
    for (int y = cell.top; y < cell.bottom; ++y) {
      for (int x = cell.left; x < cell.right; ++x) {
        ASSERT_EQ(DevicePixel(grid, x, y),
                  Expected(scale.Units(x) - kBorder, scale.Units(y) - kBorder))
            << "device pixel " << x << ", " << y << " of cell " << col << ", " << row;
      }
    }
  }
}

TEST_F(AtItsScale, APressPairAtTheScaledCellsSwapsThem) {
  Start();
  const HWND grid = Hwnd(Form1->DrawGrid1);
  const int first = Form1->Puzzle.TileNumberAt(3, 0);
  const int second = Form1->Puzzle.TileNumberAt(2, 4);
  for (const auto& [col, row] : {std::pair{3, 0}, std::pair{2, 4}}) {
    const RECT cell = CellOnDevice(col, row);
    // The cell's last device pixel, which lies past the unscaled cell.
    const LPARAM at = MAKELPARAM(cell.right - 1, cell.bottom - 1);
    SendMessageW(grid, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(grid, WM_LBUTTONUP, 0, at);
  }
  EXPECT_EQ(Form1->Puzzle.TileNumberAt(3, 0), second);
  EXPECT_EQ(Form1->Puzzle.TileNumberAt(2, 4), first);
}

// The button's text as large as the text of the system's own boxes, and no bitmap stretched: the
// bitmap face where the system has it at the scaled height, the dialogs' face elsewhere.
TEST_F(AtItsScale, TheButtonsTextIsTheSystemsSizeInAFaceOfThatSize) {
  Start();
  const HWND button = Hwnd(Form1->btView_source);
  const Scale scale = ScaleOf(button);
  std::wstring face;
  const TEXTMETRICW text = TextOf(button, &face);
  LOGFONTW asked{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(button, WM_GETFONT, 0, 0)), sizeof asked, &asked);
  EXPECT_EQ(asked.lfHeight, scale.Device(-13));
  EXPECT_EQ(text.tmHeight - text.tmInternalLeading, scale.Device(13));
  const bool bitmap = !(text.tmPitchAndFamily & (TMPF_VECTOR | TMPF_TRUETYPE));
  EXPECT_EQ(face == L"MS Sans Serif", bitmap) << "the bitmap face, or an outline one instead";
  if (scale.Dpi() == 96) {
    EXPECT_TRUE(bitmap) << "MS Sans Serif at its own size";
  }
  NONCLIENTMETRICSW system{};
  system.cbSize = sizeof system;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof system, &system, 0);
  const HFONT boxFont = CreateFontIndirectW(&system.lfMessageFont);
  const HDC dc = GetDC(nullptr);
  const HGDIOBJ previous = SelectObject(dc, boxFont);
  TEXTMETRICW box{};
  GetTextMetricsW(dc, &box);
  SelectObject(dc, previous);
  ReleaseDC(nullptr, dc);
  DeleteObject(boxFont);
  EXPECT_GE(text.tmHeight - text.tmInternalLeading + 1, box.tmHeight - box.tmInternalLeading)
      << "no smaller than the box text, to a pixel";
}

TEST_F(AtItsScale, TheSourceWindowShowsThePictureAtTheScale) {
  Start();
  SendMessageW(Hwnd(Form1->btView_source), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitFor([] { return GetForegroundWindow() == Hwnd(formSource_image); }));
  PumpFor(std::chrono::milliseconds(100));
  const HWND view = Hwnd(formSource_image->Image1);
  const Scale scale = ScaleOf(view);
  EXPECT_EQ(ClientSize(view).cx, scale.Device(392));
  EXPECT_EQ(ClientSize(view).cy, scale.Device(366));
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{200, 100}, std::pair{391, 365}}) {
    EXPECT_EQ(DevicePixel(view, scale.Device(x), scale.Device(y)), ToTColor(Signature(x, y)))
        << x << ", " << y;
  }
}

// As Windows sends it when the window reaches a monitor of another scale: the window takes the
// rectangle it suggests, and its controls their places and fonts at the new scale.
TEST_F(AtItsScale, AMoveToAMonitorOfAnotherScaleTakesTheSuggestedRectangle) {
  Start();
  const HWND main = Hwnd(Form1);
  const UINT other = DpiOf(main) == 144 ? 192 : 144;
  const Scale scale(other);
  RECT suggested{100, 80, 100 + scale.Device(545), 80 + scale.Device(480)};
  SendMessageW(main, 0x02E0 /* WM_DPICHANGED */, MAKEWPARAM(other, other),
               reinterpret_cast<LPARAM>(&suggested));
  // A window manager may answer the window's first placement after the message: the window
  // ends where the system suggested, all the same.
  const auto atSuggested = [&] {
    const RECT outer = ScreenRect(main);
    return outer.left == suggested.left && outer.top == suggested.top &&
           outer.right == suggested.right && outer.bottom == suggested.bottom;
  };
  EXPECT_TRUE(WaitFor(atSuggested)) << "the window never took the suggested rectangle";
  RECT grid = ScreenRect(Hwnd(Form1->DrawGrid1));
  MapWindowPoints(nullptr, main, reinterpret_cast<POINT*>(&grid), 2);
  EXPECT_EQ(grid.left, scale.Device(112));
  EXPECT_EQ(grid.right - grid.left, scale.Device(112 + 410) - scale.Device(112));
  LOGFONTW asked{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(Hwnd(Form1->btView_source), WM_GETFONT, 0, 0)),
             sizeof asked, &asked);
  EXPECT_EQ(asked.lfHeight, scale.Device(-13));
}

}  // namespace
