// The source picture window through real events, offscreen: its view and when it hides.
#include <QApplication>

#include "tests/behaviour/program.h"

namespace {

using namespace test;

class SourceWindow : public Program {
 protected:
  void ClickButton() {
    ClickViewSource();
    QCoreApplication::processEvents();
  }

  // Gives the focus to the main window, as a click on it would.
  static void ActivateMain() {
    test::Widget(Form1)->activateWindow();
    QCoreApplication::processEvents();
  }

  // Checks the view pixel by pixel against the picture's top left, white past its edges. On a
  // real desktop a window just shown reaches the screen a moment later: its first pixel is
  // waited for.
  static void ExpectViewShows(int width, int height) {
    const auto expected = [&](int x, int y) {
      return x < width && y < height ? ToQRgb(Signature(x, y)) : qRgb(255, 255, 255);
    };
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Seen(formSource_image).pixel(0, 0) == expected(0, 0); }, kPatience))
        << "the view's first pixel never showed";
    const QImage seen = Seen(formSource_image);
    ASSERT_EQ(seen.size(), QSize(392, 366));
    for (int y = 0; y < 366; ++y) {
      for (int x = 0; x < 392; ++x) {
        ASSERT_EQ(seen.pixel(x, y), expected(x, y)) << "at " << x << ", " << y;
      }
    }
  }
};

TEST_F(SourceWindow, IsAHiddenFixedWindowOfItsOwnSizeThatBelongsToTheMainWindow) {
  Start();
  QWidget* window = test::Widget(formSource_image);
  EXPECT_FALSE(formSource_image->Visible());
  EXPECT_EQ(window->windowTitle(), "formSource_image");
  EXPECT_EQ(window->size(), QSize(392, 366));
  EXPECT_EQ(window->pos(), QPoint(281, 199));
  EXPECT_EQ(window->parentWidget(), test::Widget(Form1));
  EXPECT_EQ(window->minimumSize(), window->maximumSize());
  EXPECT_EQ(test::Widget(formSource_image->Image1)->geometry(), QRect(0, 0, 392, 366));
}

TEST_F(SourceWindow, ShowsTheUnscrambledPictureWhateverTheBoard) {
  Start();
  Click(Qt::LeftButton, CellCentre(0, 0));
  Click(Qt::LeftButton, CellCentre(4, 4));
  ClickButton();
  EXPECT_TRUE(formSource_image->Visible());
  EXPECT_EQ(QApplication::activeWindow(), test::Widget(formSource_image));
  ExpectViewShows(400, 400);
}

TEST_F(SourceWindow, LeavesWhiteWhereASmallerPictureEnds) {
  Start(Bmp24(200, 150));
  ClickButton();
  ExpectViewShows(200, 150);
}

TEST_F(SourceWindow, HidesWhenTheMainWindowIsActivatedAndShowsAgainOnTheButton) {
  Start();
  ClickButton();
  ActivateMain();
  EXPECT_FALSE(formSource_image->Visible());
  ClickButton();
  EXPECT_TRUE(formSource_image->Visible());
  ExpectViewShows(400, 400);
}

TEST_F(SourceWindow, StaysWhileAnotherProgramHasTheFocusAndHidesOnReturn) {
  Start();
  ClickButton();
  QApplication::setActiveWindow(nullptr);
  QCoreApplication::processEvents();
  EXPECT_TRUE(formSource_image->Visible());
  ActivateMain();
  EXPECT_FALSE(formSource_image->Visible());
}

TEST_F(SourceWindow, APressOnTheGridHidesItAndCountsOnTheBoard) {
  Start();
  ClickButton();
  ActivateMain();
  Click(Qt::RightButton, CellCentre(3, 3));
  EXPECT_FALSE(formSource_image->Visible());
  EXPECT_TRUE(Form1->Puzzle.Picked);
}

TEST_F(SourceWindow, ItsCloseBoxOnlyHidesIt) {
  Start();
  ClickButton();
  test::Widget(formSource_image)->close();
  QCoreApplication::processEvents();
  EXPECT_FALSE(formSource_image->Visible());
  ClickButton();
  ExpectViewShows(400, 400);
}

TEST_F(SourceWindow, ReturnOrSpaceOnTheFocusedButtonOpensIt) {
  Start();
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
    SCOPED_TRACE(key);
    ActivateMain();
    ASSERT_FALSE(formSource_image->Visible());
    test::Widget(Form1->btView_source)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(test::Widget(Form1->btView_source), key);
    QCoreApplication::processEvents();
    EXPECT_TRUE(formSource_image->Visible());
  }
}

TEST_F(SourceWindow, AfterAFailedSetUpTheViewIsWhite) {
  Start(std::nullopt);
  ClickButton();
  EXPECT_TRUE(formSource_image->Visible());
  ExpectViewShows(0, 0);
}

}  // namespace
