// Starts the whole program offscreen for a test, in a folder of its own, and looks at it the
// way a player would.
#pragma once

#include <gtest/gtest.h>

#include <QScreen>
#include <QTest>
#include <QWidget>

#include <optional>

#include "tests/fixtures/bmp_writer.h"
#include "tests/fixtures/known_board.h"
#include "tests/platform/qt/modal_box.h"
#include "tests/platform/qt/qt_access.h"
#include "ui/Unit1.h"
#include "ui/source_bmp.h"

namespace test {

// However busy the machine, a wait for what must come ends once it has, or fails after this
// long, in milliseconds.
constexpr int kPatience = 30000;

// The grid's client area within the main window: the grid's place plus its 2-pixel border.
constexpr QPoint kClientInWindow(112 + 2, 16 + 2);
constexpr QPoint kBorder(2, 2);
inline const QRgb kSilver = qRgb(192, 192, 192);
// The first client pixel past the last grid line, and the client area's side, one pixel more.
constexpr int kPastTheCells = BoardSize * CellPitch;
constexpr int kClientSize = kPastTheCells + 1;

// The grid widget's pixel at the centre of a grid cell.
inline QPoint CellCentre(int col, int row) {
  return kBorder + QPoint(col * CellPitch + TileSize / 2, row * CellPitch + TileSize / 2);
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
    ASSERT_TRUE(QTest::qWaitForWindowExposed(test::Widget(Form1)));
  }

  QWidget* Grid() const { return test::Widget(Form1->DrawGrid1); }

  // Clicks the button that opens the source window; each suite waits for what it looks at.
  static void ClickViewSource() {
    QTest::mouseClick(test::Widget(Form1->btView_source), Qt::LeftButton);
  }

  void Click(Qt::MouseButton button, QPoint at, Qt::KeyboardModifiers modifiers = {}) {
    QTest::mousePress(Grid(), button, modifiers, at);
    QTest::mouseRelease(Grid(), button, modifiers, at);
  }

  // What the window has painted, as the player would see it.
  static QImage Seen(const TForm* form = Form1) {
    QCoreApplication::processEvents();
    QWidget* window = test::Widget(form);
    return window->screen()->grabWindow(window->winId()).toImage();
  }

  // The picture's colour of a pixel of the grid's client area, for the board as it is now; no
  // value on the grid lines and past the last cell.
  std::optional<QRgb> Expected(int x, int y) const {
    if (x % CellPitch == TileSize || y % CellPitch == TileSize || x >= kPastTheCells ||
        y >= kPastTheCells) {
      return std::nullopt;
    }
    return ToQRgb(PictureColourAt(Form1->Puzzle, x, y));
  }

  // Checks the grid's client area pixel by pixel; the outline of the current cell, where the
  // focus mark may be, is left out when asked.
  void ExpectGridShowsBoard(const QImage& seen, bool skipFocusMark) const {
    const QRgb window = Grid()->palette().color(QPalette::Base).rgb();
    const QRect current(Form1->DrawGrid1->Col() * CellPitch, Form1->DrawGrid1->Row() * CellPitch,
                        TileSize, TileSize);
    for (int y = 0; y < kClientSize; ++y) {
      for (int x = 0; x < kClientSize; ++x) {
        const QRgb pixel = seen.pixel(kClientInWindow + QPoint(x, y));
        const bool onFocusOutline =
            current.contains(x, y) && !current.adjusted(1, 1, -1, -1).contains(x, y);
        if (skipFocusMark && onFocusOutline) {
          continue;
        }
        if (const auto expected = Expected(x, y)) {
          ASSERT_EQ(pixel, *expected) << "at " << x << ", " << y;
        } else if (x >= kPastTheCells || y >= kPastTheCells) {
          ASSERT_EQ(pixel, window) << "past the last line at " << x << ", " << y;
        } else {
          ASSERT_EQ(pixel, kSilver) << "grid line at " << x << ", " << y;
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
