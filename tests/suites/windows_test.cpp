// What the Windows desktop shows of the program, read from Windows itself: the windows' borders
// and owner, and the main window's text through a cycle of the marquee. Runs on the windows
// platform, where CTest runs it; a run elsewhere skips it.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTest>

#include <string>

#include "tests/suites/program.h"
// Last: its macros take names the class library uses.
#include <windows.h>

namespace {

HWND Handle(const QWidget* window) {
  return reinterpret_cast<HWND>(window->winId());
}

std::u16string WindowText(HWND window) {
  wchar_t text[256] = {};
  const int length = GetWindowTextW(window, text, 256);
  return std::u16string(reinterpret_cast<const char16_t*>(text), static_cast<size_t>(length));
}

class OnWindows : public test::Program {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != "windows") {
      GTEST_SKIP() << "needs the windows platform";
    }
  }
};

TEST_F(OnWindows, TheMainWindowHasADialogBorderWithACloseBoxOnly) {
  Start();
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(Handle(test::Widget(Form1)), GWL_STYLE));
  EXPECT_TRUE(style & WS_CAPTION);
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_FALSE(style & WS_MINIMIZEBOX);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  EXPECT_FALSE(style & WS_THICKFRAME) << "a fixed size";
}

TEST_F(OnWindows, TheSourceWindowIsAToolWindowOwnedByTheMainWindow) {
  Start();
  ClickViewSource();
  const HWND source = Handle(test::Widget(formSource_image));
  ASSERT_TRUE(QTest::qWaitFor([&] { return IsWindowVisible(source); }));
  EXPECT_TRUE(GetWindowLongPtrW(source, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
  EXPECT_FALSE(GetWindowLongPtrW(source, GWL_STYLE) & WS_THICKFRAME) << "a fixed size";
  EXPECT_EQ(GetWindow(source, GW_OWNER), Handle(test::Widget(Form1)));
}

// The empty caption, and "\r", which a title bar shows as nothing, leave the window's text
// empty: never the application's name.
TEST_F(OnWindows, TheWindowsTextIsTheCaptionWithoutItsControlCharacters) {
  Start();
  // The ticks here are the test's own.
  Form1->Timer1->OnTimer = {};
  int emptyTicks = 0;
  for (int tick = 1; tick <= 55; ++tick) {
    Form1->Timer1Timer(Form1);
    emptyTicks += Form1->Caption().empty();
    String shown = Form1->Caption();
    std::erase(shown, u'\r');
    ASSERT_EQ(ToUtf8(WindowText(Handle(test::Widget(Form1)))), ToUtf8(shown)) << "tick " << tick;
  }
  EXPECT_EQ(emptyTicks, 1) << "a whole cycle";
}

}  // namespace
