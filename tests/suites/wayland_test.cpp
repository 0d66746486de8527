// What only a Wayland compositor that leaves the windows' frames to the client shows: the title
// bars that the windows then draw themselves. CTest runs it natively under weston; a run
// elsewhere skips it.
#include <QGuiApplication>

#include "tests/suites/program.h"

namespace {

using namespace test;

class OnWayland : public Program {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != "wayland") {
      GTEST_SKIP() << "needs a Wayland compositor";
    }
    Start();
    // The captions here are the tests' own.
    Form1->Timer1->OnTimer = {};
  }

  static QWidget* Bar(const TForm* form) { return test::TitleBar(form); }

  static QImage Drawn(const TForm* form) {
    QCoreApplication::processEvents();
    return Bar(form)->grab().toImage();
  }

  // A point in the close box, at the bar's right end.
  static QPoint CloseBox(const TForm* form) {
    return {Bar(form)->width() - 10, Bar(form)->height() / 2};
  }

  void ShowSource() {
    ClickViewSource();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Widget(formSource_image)));
  }
};

TEST_F(OnWayland, EachWindowDrawsItsTitleBarAboveAClientAreaOfItsOwnSize) {
  ShowSource();
  struct Case {
    const TForm* form;
    QSize client;
    QWidget* control;
    QRect inClient;
  };
  for (const Case& c :
       {Case{Form1, {535, 446}, Widget(Form1->DrawGrid1), {112, 16, 410, 410}},
        Case{formSource_image, {392, 366}, Widget(formSource_image->Image1), {0, 0, 392, 366}}}) {
    QWidget* window = Widget(c.form);
    ASSERT_NE(Bar(c.form), nullptr);
    const int top = Bar(c.form)->height();
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(Bar(c.form)->geometry(), QRect(0, 0, c.client.width(), top));
    EXPECT_EQ(window->size(), c.client + QSize(0, top));
    const QRect inWindow(c.control->mapTo(window, QPoint()), c.control->size());
    EXPECT_EQ(inWindow, c.inClient.translated(0, top));
  }
  EXPECT_LT(Bar(formSource_image)->height(), Bar(Form1)->height()) << "a tool window's is small";
}

TEST_F(OnWayland, TheTitleBarShowsTheCaptionWithoutItsControlCharacters) {
  const auto drawnFor = [](const String& caption) {
    Form1->SetCaption(caption);
    return Drawn(Form1);
  };
  const QImage empty = drawnFor(u"");
  // With no text, each column left of the close box is one colour of the gradient.
  for (int x = 0; x < empty.width() - 30; ++x) {
    for (int y = 1; y < empty.height(); ++y) {
      ASSERT_EQ(empty.pixel(x, y), empty.pixel(x, 0)) << "at " << x << ", " << y;
    }
  }
  EXPECT_EQ(drawnFor(u"\r"), empty);
  const QImage title = drawnFor(u"ВОССТАНОВИ КАРТИНКУ");
  EXPECT_NE(title, empty);
  EXPECT_EQ(drawnFor(u"ВОССТАНОВИ\r КАРТИНКУ\r"), title);
  EXPECT_NE(drawnFor(u"КАРТИНКУ ВОССТАНОВИ"), title);
}

TEST_F(OnWayland, TheCloseBoxClosesOnAReleaseInsideIt) {
  ShowSource();
  QWidget* bar = Bar(formSource_image);
  QTest::mousePress(bar, Qt::LeftButton, {}, CloseBox(formSource_image));
  QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(10, bar->height() / 2));
  EXPECT_TRUE(formSource_image->Visible()) << "the press was taken back";

  QTest::mousePress(bar, Qt::LeftButton, {}, CloseBox(formSource_image));
  QTest::mouseRelease(bar, Qt::LeftButton, {}, CloseBox(formSource_image));
  EXPECT_FALSE(formSource_image->Visible());
  EXPECT_TRUE(Form1->Visible());
}

}  // namespace
