// What only a real X server with a window manager shows: the order in which it maps, paints and
// activates windows, the names and types it reads off them, and where it puts them. Runs under
// Xvfb and openbox with the xcb platform, where CTest runs it; a run elsewhere skips it.
#include <xcb/xcb.h>
#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "tests/platform/qt/qt_program.h"

namespace {

using namespace test;

xcb_connection_t* Connection() {
  return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, false, std::strlen(name), name), nullptr);
  const xcb_atom_t atom = reply->atom;
  std::free(reply);
  return atom;
}

// A property of a window as stored on the server, as bytes.
std::string Property(xcb_connection_t* connection, xcb_window_t window, const char* name) {
  xcb_get_property_reply_t* reply =
      xcb_get_property_reply(connection,
                             xcb_get_property(connection, false, window, Atom(connection, name),
                                              XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
                             nullptr);
  if (!reply) {
    return "(no such window)";
  }
  std::string value(static_cast<const char*>(xcb_get_property_value(reply)),
                    static_cast<size_t>(xcb_get_property_value_length(reply)));
  std::free(reply);
  return value;
}

// A property made of atoms or windows.
std::vector<std::uint32_t> Words(xcb_connection_t* connection, xcb_window_t window,
                                 const char* name) {
  const std::string bytes = Property(connection, window, name);
  std::vector<std::uint32_t> words(bytes.size() / 4);
  std::memcpy(words.data(), bytes.data(), words.size() * 4);
  return words;
}

// The window with its frame as the X server has it: the window manager's frame is the ancestor
// just below the root. Null while the window manager has not framed it yet.
QRect FrameOnServer(const QWidget* window) {
  xcb_connection_t* x = Connection();
  xcb_window_t frame = static_cast<xcb_window_t>(window->winId());
  for (;;) {
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(x, xcb_query_tree(x, frame), nullptr);
    if (!tree) {
      return {};
    }
    const xcb_window_t parent = tree->parent;
    const xcb_window_t root = tree->root;
    std::free(tree);
    if (parent == root) {
      break;
    }
    frame = parent;
  }
  if (frame == static_cast<xcb_window_t>(window->winId())) {
    return {};
  }
  xcb_get_geometry_reply_t* geometry =
      xcb_get_geometry_reply(x, xcb_get_geometry(x, frame), nullptr);
  if (!geometry) {
    return {};
  }
  const int border = geometry->border_width;
  const QRect outer(geometry->x, geometry->y, geometry->width + 2 * border,
                    geometry->height + 2 * border);
  std::free(geometry);
  return outer;
}

// The window manager answers late on a loaded machine; a wait ends as soon as it has.
template <class Predicate>
bool WaitForWindowManager(Predicate predicate) {
  return QTest::qWaitFor(predicate, kPatienceMs);
}

xcb_window_t Id(const QWidget* window) {
  return static_cast<xcb_window_t>(window->winId());
}

class OnX11 : public QtProgram {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != "xcb") {
      GTEST_SKIP() << "needs an X display";
    }
  }

  static std::string WindowName(QWidget* window) {
    xcb_flush(Connection());
    QCoreApplication::processEvents();
    return Property(Connection(), Id(window), "_NET_WM_NAME");
  }

  static void ClickButton() {
    ClickViewSource();
    // Not qWaitForWindowActive: Qt counts a window active while the one it belongs to is.
    ASSERT_TRUE(WaitForWindowManager(
        [] { return QApplication::activeWindow() == test::Widget(formSource_image); }));
  }
};

TEST_F(OnX11, TheFocusMarkShowsFromTheFirstPaint) {
  Start();
  const Pixels seen = Seen(Form1);
  EXPECT_EQ(seen.At(kClientInWindow.X, kClientInWindow.Y), Inverted(*Expected(0, 0)));
  EXPECT_EQ(seen.At(kClientInWindow.X + 1, kClientInWindow.Y), *Expected(1, 0));
}

TEST_F(OnX11, AfterAFailedSetUpTheFirstCellIsWhiteWithTheFocusMark) {
  Start(std::nullopt);
  const TColor white = SchemeColor(clWindow);
  const Pixels seen = Seen(Form1);
  EXPECT_EQ(seen.At(kClientInWindow.X + 40, kClientInWindow.Y + 40), white)
      << "not the highlight colour";
  EXPECT_EQ(seen.At(kClientInWindow.X, kClientInWindow.Y), Inverted(white));
}

TEST_F(OnX11, TheWinMessageBelongsToTheMainWindowAndGivesItsFocusBack) {
  Start();
  ASSERT_TRUE(QTest::qWaitForWindowActive(test::Widget(Form1), kPatienceMs));
  Form1->Puzzle.Fill();
  std::swap(Form1->Puzzle.Board[1][1], Form1->Puzzle.Board[1][2]);
  ClickButton();
  // Presses sent straight to the grid: the window manager's focus change comes after them.
  BoxCatcher catcher;
  Click(Qt::LeftButton, CellCentre(0, 0));
  Click(Qt::LeftButton, CellCentre(1, 0));
  ASSERT_EQ(catcher.Seen().size(), 1u);
  EXPECT_TRUE(catcher.Seen()[0].OwnedByTheMainForm);
  EXPECT_FALSE(formSource_image->Visible());
  EXPECT_TRUE(
      WaitForWindowManager([] { return QApplication::activeWindow() == test::Widget(Form1); }));
  EXPECT_EQ(QApplication::focusWidget(), GridWidget());
}

TEST_F(OnX11, TheSourceWindowIsADialogOfTheMainWindowOffTheTaskBar) {
  Start();
  ClickButton();
  xcb_connection_t* x = Connection();
  xcb_window_t source = Id(test::Widget(formSource_image));
  // Not a utility window: KWin hides those while their program is inactive.
  const auto types = Words(x, source, "_NET_WM_WINDOW_TYPE");
  ASSERT_FALSE(types.empty());
  EXPECT_EQ(types[0], Atom(x, "_NET_WM_WINDOW_TYPE_DIALOG"));
  EXPECT_EQ(Words(x, source, "WM_TRANSIENT_FOR"), std::vector{Id(test::Widget(Form1))});
  const auto offTaskbar = [&] {
    source = Id(test::Widget(formSource_image));
    const auto states = Words(x, source, "_NET_WM_STATE");
    return std::find(states.begin(), states.end(), Atom(x, "_NET_WM_STATE_SKIP_TASKBAR")) !=
           states.end();
  };
  EXPECT_TRUE(WaitForWindowManager(offTaskbar));

  // Hidden and shown again, on an X window of its own, it asks for the same.
  // A press on the main window's background hides it, whenever the window manager's focus
  // change follows.
  QTest::mouseClick(test::Widget(Form1), Qt::LeftButton, {}, QPoint(50, 400));
  ASSERT_FALSE(formSource_image->Visible());
  ClickButton();
  EXPECT_TRUE(WaitForWindowManager(offTaskbar));
}

// Both windows ask to be closed and moved only, in the Motif hints that window managers read for
// a window's buttons; the window manager then offers neither to maximise nor to resize them.
TEST_F(OnX11, NeitherWindowAsksToBeMinimisedOrMaximised) {
  Start();
  ClickButton();
  xcb_connection_t* x = Connection();
  enum : std::uint32_t {
    kFunctionsGiven = 1,
    kMinimise = 1 << 3,
    kMaximise = 1 << 4,
    kClose = 1 << 5
  };
  enum : std::uint32_t { kMinimiseBox = 1 << 5, kMaximiseBox = 1 << 6 };
  for (const TForm* form :
       {static_cast<const TForm*>(Form1), static_cast<const TForm*>(formSource_image)}) {
    const xcb_window_t window = Id(test::Widget(form));
    // Flags, functions, decorations.
    const auto motif = Words(x, window, "_MOTIF_WM_HINTS");
    ASSERT_GE(motif.size(), 3u);
    EXPECT_TRUE(motif[0] & kFunctionsGiven);
    EXPECT_EQ(motif[1] & (kMinimise | kMaximise | kClose), kClose);
    EXPECT_EQ(motif[2] & (kMinimiseBox | kMaximiseBox), 0u);

    ASSERT_TRUE(
        WaitForWindowManager([&] { return !Words(x, window, "_NET_WM_ALLOWED_ACTIONS").empty(); }));
    const auto actions = Words(x, window, "_NET_WM_ALLOWED_ACTIONS");
    const auto offers = [&](const char* action) {
      return std::find(actions.begin(), actions.end(), Atom(x, action)) != actions.end();
    };
    EXPECT_TRUE(offers("_NET_WM_ACTION_CLOSE"));
    EXPECT_TRUE(offers("_NET_WM_ACTION_MOVE"));
    for (const char* action : {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT",
                               "_NET_WM_ACTION_RESIZE"}) {
      EXPECT_FALSE(offers(action)) << action;
    }
  }
}

TEST_F(OnX11, WindowsKeepTheirPlaceUnlessTheyWouldLeaveTheScreen) {
  Start();
  QWidget* main = test::Widget(Form1);
  EXPECT_TRUE(WaitForWindowManager([&] {
    return FrameOnServer(main).topLeft() == QPoint(192, 132);
  })) << "the frame's corner stays as laid out, not "
      << FrameOnServer(main).x() << ", " << FrameOnServer(main).y();

  const QRect available = test::Widget(Form1)->screen()->availableGeometry();
  formSource_image->SetPosition(available.right() - 100, available.bottom() - 50);
  ClickButton();
  QWidget* source = test::Widget(formSource_image);
  EXPECT_TRUE(WaitForWindowManager([&] {
    return FrameOnServer(source).bottomRight() == available.bottomRight();
  })) << "just enough, not to "
      << FrameOnServer(source).right() << ", " << FrameOnServer(source).bottom();
}

// A carriage return shows as nothing in a title bar, so the window's name leaves it out: the
// caption "\r" makes an empty name, like the empty caption, and never the application's name.
TEST_F(OnX11, TheWindowsNameIsTheCaptionWithoutItsControlCharacters) {
  Start();
  // The ticks here are the test's own, from the cycle's start, whether or not the marquee's
  // timer ticked while the window came up.
  Form1->Timer1->OnTimer = {};
  TitleShrinking = false;
  TitleStep = 0;
  for (int tick = 1; tick <= 55; ++tick) {
    Form1->Timer1Timer(Form1);
    String shown = Form1->Caption();
    std::erase(shown, u'\r');
    ASSERT_EQ(WindowName(test::Widget(Form1)), ToUtf8(shown)) << "tick " << tick;
  }
  EXPECT_EQ(Form1->Caption(), u"") << "the cycle's last tick";
}

// Watched from a connection of its own, as a window manager watches: each tick of a whole cycle
// renames the window once, so the application's name never shows in between.
TEST_F(OnX11, EveryTickOfTheMarqueeRenamesTheWindowOnce) {
  Start();
  Form1->Timer1->OnTimer = {};
  xcb_connection_t* watcher = xcb_connect(nullptr, nullptr);
  ASSERT_EQ(xcb_connection_has_error(watcher), 0);
  const xcb_window_t main = Id(test::Widget(Form1));
  const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_change_window_attributes(watcher, main, XCB_CW_EVENT_MASK, &mask);
  std::free(xcb_get_input_focus_reply(watcher, xcb_get_input_focus(watcher), nullptr));
  const xcb_atom_t netWmName = Atom(watcher, "_NET_WM_NAME");

  for (int tick = 1; tick <= 55; ++tick) {
    Form1->Timer1Timer(Form1);
    xcb_flush(Connection());
    // A round trip from Qt's connection: the server has handled the renames.
    std::free(xcb_get_input_focus_reply(Connection(), xcb_get_input_focus(Connection()), nullptr));
    std::free(xcb_get_input_focus_reply(watcher, xcb_get_input_focus(watcher), nullptr));
    int renames = 0;
    while (xcb_generic_event_t* event = xcb_poll_for_event(watcher)) {
      if ((event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY &&
          reinterpret_cast<xcb_property_notify_event_t*>(event)->atom == netWmName) {
        ++renames;
      }
      std::free(event);
    }
    EXPECT_EQ(renames, 1) << "tick " << tick;
    EXPECT_NE(Property(watcher, main, "_NET_WM_NAME"), "picture-puzzle") << "tick " << tick;
  }
  xcb_disconnect(watcher);
}

// The property changes on a window that reach the program itself, named by their atoms.
class PropertyChangesHeard : public QAbstractNativeEventFilter {
 public:
  explicit PropertyChangesHeard(xcb_window_t window) : window_(window) {
    QCoreApplication::instance()->installNativeEventFilter(this);
  }
  ~PropertyChangesHeard() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
  const std::vector<xcb_atom_t>& Atoms() const { return atoms_; }

  bool nativeEventFilter(const QByteArray&, void* message, qintptr*) override {
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
    if ((event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY && change->window == window_) {
      atoms_.push_back(change->atom);
    }
    return false;
  }

 private:
  xcb_window_t window_;
  std::vector<xcb_atom_t> atoms_;
};

// The marquee's renames do not come back to the program to wake it, while every other client's
// change to the window's properties, such as the window manager's, still reaches it.
TEST_F(OnX11, TheProgramHearsNoneOfItsOwnRenamesButEveryOtherChange) {
  Start();
  Form1->Timer1->OnTimer = {};
  xcb_connection_t* x = Connection();
  const xcb_window_t main = Id(test::Widget(Form1));
  const xcb_atom_t names[] = {Atom(x, "_NET_WM_NAME"), XCB_ATOM_WM_NAME};
  PropertyChangesHeard heard(main);
  for (int tick = 1; tick <= 5; ++tick) {
    Form1->Timer1Timer(Form1);
  }
  // Another client's change, once the server has handled the renames: when the program has heard
  // it, it would have heard them too.
  std::free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));
  xcb_connection_t* other = xcb_connect(nullptr, nullptr);
  ASSERT_EQ(xcb_connection_has_error(other), 0);
  const xcb_atom_t mark = Atom(other, "PICTURE_PUZZLE_TEST_MARK");
  const char value = 1;
  xcb_change_property(other, XCB_PROP_MODE_REPLACE, main, mark, XCB_ATOM_CARDINAL, 8, 1, &value);
  std::free(xcb_get_input_focus_reply(other, xcb_get_input_focus(other), nullptr));
  xcb_disconnect(other);
  const auto hasHeard = [&](xcb_atom_t atom) {
    return std::find(heard.Atoms().begin(), heard.Atoms().end(), atom) != heard.Atoms().end();
  };
  EXPECT_TRUE(QTest::qWaitFor([&] { return hasHeard(mark); }, kPatienceMs));
  for (const xcb_atom_t name : names) {
    EXPECT_FALSE(hasHeard(name)) << "atom " << name;
  }
}

// The timer's own ticks, as the window manager sees the renames: over a whole cycle they come
// 180 ms apart on average, however late a single one is.
TEST_F(OnX11, TheMarqueeKeepsItsIntervalOverACycle) {
  Start();
  xcb_connection_t* watcher = xcb_connect(nullptr, nullptr);
  ASSERT_EQ(xcb_connection_has_error(watcher), 0);
  const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_change_window_attributes(watcher, Id(test::Widget(Form1)), XCB_CW_EVENT_MASK, &mask);
  std::free(xcb_get_input_focus_reply(watcher, xcb_get_input_focus(watcher), nullptr));
  const xcb_atom_t netWmName = Atom(watcher, "_NET_WM_NAME");

  std::vector<xcb_timestamp_t> renames;
  QElapsedTimer waited;
  waited.start();
  while (renames.size() < 56 && waited.elapsed() < kPatienceMs) {
    QTest::qWait(10);
    while (xcb_generic_event_t* event = xcb_poll_for_event(watcher)) {
      const auto* change = reinterpret_cast<xcb_property_notify_event_t*>(event);
      if ((event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY && change->atom == netWmName) {
        renames.push_back(change->time);
      }
      std::free(event);
    }
  }
  xcb_disconnect(watcher);
  ASSERT_EQ(renames.size(), 56u);
  EXPECT_NEAR((renames.back() - renames.front()) / 55.0, 180.0, 3.0);
}

}  // namespace
