// What only a real X server shows: the window's name as the desktop reads it. Runs under Xvfb
// with the xcb platform, and is skipped elsewhere.
#include <xcb/xcb.h>
#include <QGuiApplication>

#include <cstring>

#include "tests/program.h"

namespace {

using namespace test;

class OnX11 : public Program {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != "xcb") {
      GTEST_SKIP() << "needs an X display";
    }
  }

  // The window's _NET_WM_NAME as stored on the server.
  static std::string WindowName(QWidget* window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11->connection();
    xcb_flush(connection);
    QCoreApplication::processEvents();
    const char name[] = "_NET_WM_NAME";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, true, std::strlen(name), name), nullptr);
    xcb_get_property_reply_t* property = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, false, static_cast<xcb_window_t>(window->winId()), atom->atom,
                         XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
        nullptr);
    std::string value(static_cast<const char*>(xcb_get_property_value(property)),
                      static_cast<size_t>(xcb_get_property_value_length(property)));
    std::free(property);
    std::free(atom);
    return value;
  }
};

TEST_F(OnX11, TheMarqueesEmptyCaptionLeavesTheWindowNameEmpty) {
  Start();
  TitleShrinking = true;
  TitleStep = 26;
  Form1->Timer1Timer(Form1);  // the shrinking phase's tick 27: the closing carriage return
  EXPECT_EQ(WindowName(Form1->Handle()), "\r");
  Form1->Timer1Timer(Form1);  // tick 28: nothing left
  EXPECT_EQ(Form1->Caption(), u"");
  EXPECT_EQ(WindowName(Form1->Handle()), "") << "not the application's name";
  Form1->Timer1Timer(Form1);
  EXPECT_EQ(WindowName(Form1->Handle()), "\r");
}

}  // namespace
