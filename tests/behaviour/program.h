// Starts the whole program for a test, in a folder of its own, and looks at it the way a player
// would, through the driver of the window system it runs on.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "tests/behaviour/driver.h"
#include "tests/fixtures/bmp_writer.h"
#include "tests/fixtures/known_board.h"
#include "tests/fixtures/test_access.h"
#include "ui/Unit1.h"
#include "ui/source_bmp.h"

namespace test {

struct Point {
  int X = 0;
  int Y = 0;
};

// The grid's client area within the main window: the grid's place plus its 2-pixel border.
constexpr Point kClientInWindow{112 + 2, 16 + 2};
constexpr int kBorder = 2;
// The first client pixel past the last grid line, and the client area's side, one pixel more.
constexpr int kPastTheCells = BoardSize * CellPitch;
constexpr int kClientSize = kPastTheCells + 1;

// The grid window's pixel at the centre of a grid cell.
constexpr Point CellCentre(int col, int row) {
  return {kBorder + col * CellPitch + TileSize / 2, kBorder + row * CellPitch + TileSize / 2};
}

// The colour that a pixel of that colour shows inverted.
constexpr TColor Inverted(TColor color) {
  return ~color & 0xFFFFFF;
}

// The picture's colour of a pixel of the grid's client area, for the board as it is now; no
// value on the grid lines and past the last cell.
inline std::optional<TColor> Expected(int x, int y) {
  if (x % CellPitch == TileSize || y % CellPitch == TileSize || x >= kPastTheCells ||
      y >= kPastTheCells) {
    return std::nullopt;
  }
  return ToTColor(PictureColourAt(Form1->Puzzle, x, y));
}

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
      BoxCatcher catcher([this] {
        windowShownDuringSetUp = Form1->Visible();
        if (whileSetUpBoxIsOpen) {
          whileSetUpBoxIsOpen();
        }
      });
      application_.CreateForm(Form1);
      setUpBoxes_ = catcher.Seen();
    }
    application_.CreateForm(formSource_image);
    if (!Form1->Puzzle.IsSolved()) {
      ScrambleKnownly(Form1->Puzzle);
    }
    Form1->Show();
    ASSERT_TRUE(WaitUntilShown(Form1));
  }

  static const TControl* Grid() { return Form1->DrawGrid1; }

  // Clicks the button that opens the source window; each suite waits for what it looks at.
  static void ClickViewSource() {
    const TRect bounds = BoundsOf(Form1->btView_source);
    Click(Form1->btView_source, mbLeft, {bounds.Width() / 2, bounds.Height() / 2});
  }

  static void Click(const TControl* control, TMouseButton button, Point at, TShiftState keys = 0) {
    Press(control, button, at.X, at.Y, keys);
    Release(control, button, at.X, at.Y, keys);
  }
  // A click on the grid.
  static void Click(TMouseButton button, Point at, TShiftState keys = 0) {
    Click(Grid(), button, at, keys);
  }

  // Checks the grid's client area in the main window's pixels, pixel by pixel; the outline of
  // the current cell, where the focus mark may be, is left out when asked.
  static void ExpectGridShowsBoard(const Pixels& seen, bool skipFocusMark) {
    const TColor window = SchemeColor(clWindow);
    const TRect current{Form1->DrawGrid1->Col() * CellPitch, Form1->DrawGrid1->Row() * CellPitch,
                        Form1->DrawGrid1->Col() * CellPitch + TileSize,
                        Form1->DrawGrid1->Row() * CellPitch + TileSize};
    const auto inside = [](const TRect& rect, int x, int y) {
      return x >= rect.Left && x < rect.Right && y >= rect.Top && y < rect.Bottom;
    };
    for (int y = 0; y < kClientSize; ++y) {
      for (int x = 0; x < kClientSize; ++x) {
        const TColor pixel = seen.At(kClientInWindow.X + x, kClientInWindow.Y + y);
        const bool onFocusOutline =
            inside(current, x, y) &&
            !inside({current.Left + 1, current.Top + 1, current.Right - 1, current.Bottom - 1}, x,
                    y);
        if (skipFocusMark && onFocusOutline) {
          continue;
        }
        if (const auto expected = Expected(x, y)) {
          ASSERT_EQ(pixel, *expected) << "at " << x << ", " << y;
        } else if (x >= kPastTheCells || y >= kPastTheCells) {
          ASSERT_EQ(pixel, window) << "past the last line at " << x << ", " << y;
        } else {
          ASSERT_EQ(pixel, clSilver) << "grid line at " << x << ", " << y;
        }
      }
    }
  }

  // Runs inside a set-up error box, before it is closed.
  std::function<void()> whileSetUpBoxIsOpen;

  static inline bool windowShownDuringSetUp = false;

  WorkingDirectory folder_;
  TApplication application_{{"gui_tests", "org.picturepuzzle.PicturePuzzle"}};
  std::vector<SeenBox> setUpBoxes_;
};

}  // namespace test
