// What only a Wayland compositor that leaves the windows' frames to the client shows: the title
// bars that the windows then draw themselves. CTest runs it natively under weston; a run
// elsewhere skips it.
#include <unistd.h>

#include <QGuiApplication>

#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>

#include "tests/platform/qt/qt_program.h"

namespace {

using namespace test;

// What is written to standard error meanwhile, such as libwayland's account of every request and
// event under WAYLAND_DEBUG.
class StandardError {
 public:
  StandardError() : file_(std::tmpfile()), saved_(::dup(STDERR_FILENO)) {
    ::dup2(::fileno(file_), STDERR_FILENO);
  }
  ~StandardError() { Restore(); }

  std::string Text() {
    Restore();
    std::string text;
    std::rewind(file_);
    for (int c; (c = std::fgetc(file_)) != EOF;) {
      text += static_cast<char>(c);
    }
    return text;
  }

 private:
  void Restore() {
    if (saved_ >= 0) {
      ::dup2(saved_, STDERR_FILENO);
      ::close(saved_);
      saved_ = -1;
    }
  }

  std::FILE* file_;
  int saved_;
};

class OnWayland : public QtProgram {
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

// Qt 6.4's Wayland platform frees a frame's callback on two threads at once when a window hides
// just as the compositor answers its last frame, and libwayland aborts the program. So a window
// hides only once its last frame is answered: the compositor's "done" comes before the window's
// surface goes.
TEST_F(OnWayland, AWindowHidesOnceItsLastFrameIsAnswered) {
  StandardError told;
  ShowSource();
  Widget(formSource_image)->repaint();
  Widget(formSource_image)->close();
  const std::string log = told.Text();

  // libwayland's lines: "-> wl_surface@N.destroy()", "-> wl_surface@N.frame(new id wl_callback@M)".
  std::istringstream lines(log);
  std::string line, surface, before, lastFrame;
  while (std::getline(lines, line)) {
    const size_t object = line.find("-> wl_surface@");
    if (object != std::string::npos && line.ends_with(".destroy()")) {
      surface = line.substr(object + 3, line.size() - object - 3 - std::strlen(".destroy()"));
      break;
    }
    before += line + '\n';
  }
  ASSERT_FALSE(surface.empty()) << "needs WAYLAND_DEBUG=client";
  const std::string askedForFrame = "-> " + surface + ".frame(new id ";
  for (size_t at = before.find(askedForFrame); at != std::string::npos;
       at = before.find(askedForFrame, at + 1)) {
    const size_t id = at + askedForFrame.size();
    lastFrame = before.substr(id, before.find(')', id) - id);
  }
  ASSERT_FALSE(lastFrame.empty()) << "the window asked for no frame";
  EXPECT_NE(before.find(" " + lastFrame + ".done("), std::string::npos)
      << "the surface went before its last frame, " << lastFrame << ", was answered";
}

}  // namespace
