// What only Windows has of the program's windows, read back through Windows' own interfaces:
// their places, frames and owners, the task bar's entry, the system's message box over the
// disabled window, the mouse held by the grid, the button's bitmap face, and the grid as
// assistive technology reads it.
// The library's names first: windows.h defines some of them again as macros.
#include "tests/behaviour/program.h"
#include "tests/platform/win32/win32_access.h"

#include <oleacc.h>

#include <memory>

namespace {

using namespace test;
using OnWindows = Program;

DWORD Style(HWND window) {
  return static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
}
DWORD ExStyle(HWND window) {
  return static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
}

void ShowSourceWindow() {
  SendMessageW(Hwnd(Form1->btView_source), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitFor([] { return GetForegroundWindow() == Hwnd(formSource_image); }));
}

HWND GridWindow() {
  return Hwnd(Form1->DrawGrid1);
}

Scale Scaled() {
  return ScaleOf(Hwnd(Form1));
}

TEST_F(OnWindows, EachFormLiesAtItsPlaceWithItsClientSizeInItsFrame) {
  Start();
  ShowSourceWindow();
  struct Expected {
    HWND window;
    POINT corner;
    SIZE client;
    DWORD exStyle;
    HWND owner;
  };
  const HWND main = Hwnd(Form1);
  const Scale scale = Scaled();
  for (const auto& [window, corner, client, exStyle, owner] :
       {Expected{main, {192, 132}, {535, 446}, WS_EX_DLGMODALFRAME, ApplicationWindow()},
        Expected{Hwnd(formSource_image), {281, 199}, {392, 366}, WS_EX_TOOLWINDOW, main}}) {
    const std::string name = ToUtf8(WindowText(window));
    const RECT outer = ScreenRect(window);
    EXPECT_EQ(outer.left, scale.Device(corner.x)) << name;
    EXPECT_EQ(outer.top, scale.Device(corner.y)) << name;
    EXPECT_EQ(ClientSize(window).cx, scale.Device(client.cx)) << name;
    EXPECT_EQ(ClientSize(window).cy, scale.Device(client.cy)) << name;
    EXPECT_EQ(Style(window) & (WS_CAPTION | WS_SYSMENU), WS_CAPTION | WS_SYSMENU) << name;
    EXPECT_EQ(Style(window) & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0u)
        << name << ": fixed, with a close box only";
    EXPECT_TRUE(ExStyle(window) & exStyle) << name;
    EXPECT_EQ(GetWindow(window, GW_OWNER), owner) << name;
  }
}

// A form's windows are made when it first shows, so that the source window costs the start
// nothing; its image is made then with what it was given before.
TEST_F(OnWindows, TheSourceWindowIsMadeWhenItFirstShows) {
  Start();
  EXPECT_EQ(dynamic_cast<NativeWindow&>(formSource_image->Handle()).Hwnd(), nullptr);
  EXPECT_EQ(Hwnd(formSource_image->Image1), nullptr);
  ShowSourceWindow();
  const HWND image = Hwnd(formSource_image->Image1);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(GetParent(image), Hwnd(formSource_image));
  EXPECT_EQ(ClientSize(image).cx, ClientSize(Hwnd(formSource_image)).cx);
  EXPECT_EQ(ClientSize(image).cy, ClientSize(Hwnd(formSource_image)).cy);
  EXPECT_EQ(WindowText(image), u"Исходная картинка");
}

// The task bar shows the application's window, which keeps the title while the caption runs
// through a whole cycle of the marquee; the main window's text is the caption without its
// control characters, empty once, never the application's name.
TEST_F(OnWindows, TheTaskBarsEntryKeepsTheTitleWhileTheCaptionRuns) {
  Start();
  const HWND application = ApplicationWindow();
  EXPECT_TRUE(IsWindowVisible(application));
  EXPECT_EQ(ScreenRect(application).right - ScreenRect(application).left, 0);
  EXPECT_EQ(WindowText(application), Application->Title());
  // The ticks here are the test's own.
  Form1->Timer1->OnTimer = {};
  int emptyTicks = 0;
  for (int tick = 1; tick <= 55; ++tick) {
    Form1->Timer1Timer(Form1);
    String shown = Form1->Caption();
    std::erase(shown, u'\r');
    emptyTicks += Form1->Caption().empty();
    ASSERT_EQ(ToUtf8(WindowText(Hwnd(Form1))), ToUtf8(shown)) << "tick " << tick;
    ASSERT_EQ(WindowText(application), Application->Title()) << "tick " << tick;
  }
  EXPECT_EQ(emptyTicks, 1);
}

// The system's own box, modal: the main window disabled while the marquee runs on in its
// caption, and the focus back on the grid afterwards.
TEST_F(OnWindows, TheWinMessageIsTheSystemsBoxOverTheDisabledWindowWithItsMarqueeRunning) {
  Start();
  bool mainWindowEnabled = true;
  std::vector<std::u16string> captions;
  BoxCatcher catcher([&] {
    for (int sample = 0; sample < 4; ++sample) {
      captions.push_back(WindowText(Hwnd(Form1)));
      mainWindowEnabled = mainWindowEnabled && IsWindowEnabled(Hwnd(Form1));
      PumpFor(std::chrono::milliseconds(200));
    }
  });
  Click(mbLeft, CellCentre(0, 0));
  Click(mbLeft, CellCentre(1, 1));
  ASSERT_EQ(catcher.Seen().size(), 1u);
  EXPECT_FALSE(mainWindowEnabled) << "the box is modal";
  EXPECT_NE(captions.front(), captions.back()) << "the marquee goes on under the box";
  EXPECT_TRUE(WaitFor([] { return IsWindowEnabled(Hwnd(Form1)); }));
  EXPECT_TRUE(WaitFor([] { return GetFocus() == GridWindow(); })) << "the focus comes back";
}

TEST_F(OnWindows, TheGridHoldsTheMouseWhileTheLeftButtonIsDown) {
  Start();
  Press(Grid(), mbLeft, 10, 10);
  EXPECT_EQ(GetCapture(), GridWindow());
  Release(Grid(), mbLeft, 10, 10);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(OnWindows, TheButtonWrapsItsCaptionInCyrillic) {
  Start();
  const HWND button = Hwnd(Form1->btView_source);
  EXPECT_EQ(WindowText(button), u"Просмотреть исходную картинку");
  EXPECT_TRUE(Style(button) & BS_MULTILINE);
  EXPECT_EQ(TextOf(button).tmCharSet, RUSSIAN_CHARSET);
}

// The grid's object, as a screen reader asks for it: its 25 cells as graphics named by their
// pieces and places, the current one focused.
class Accessible {
 public:
  explicit Accessible(HWND window) {
    AccessibleObjectFromWindow(window, OBJID_CLIENT, __uuidof(IAccessible),
                               reinterpret_cast<void**>(&object_));
  }
  ~Accessible() {
    if (object_) {
      object_->Release();
    }
  }
  IAccessible* operator->() const { return object_; }
  explicit operator bool() const { return object_; }

  static VARIANT Child(long id) {
    VARIANT child;
    child.vt = VT_I4;
    child.lVal = id;
    return child;
  }
  std::u16string Name(long id) const {
    BSTR name = nullptr;
    object_->get_accName(Child(id), &name);
    std::u16string text(reinterpret_cast<const char16_t*>(name), name ? SysStringLen(name) : 0);
    SysFreeString(name);
    return text;
  }
  long Role(long id) const { return Answer(&IAccessible::get_accRole, id); }
  long State(long id) const { return Answer(&IAccessible::get_accState, id); }
  long Focus() const {
    VARIANT focus;
    VariantInit(&focus);
    object_->get_accFocus(&focus);
    return focus.vt == VT_I4 ? focus.lVal : -1;
  }

 private:
  long Answer(HRESULT (STDMETHODCALLTYPE IAccessible::*ask)(VARIANT, VARIANT*), long id) const {
    VARIANT answer;
    VariantInit(&answer);
    (object_->*ask)(Child(id), &answer);
    return answer.vt == VT_I4 ? answer.lVal : -1;
  }

  IAccessible* object_ = nullptr;
};

long ChildOf(int col, int row) {
  return row * BoardSize + col + 1;
}

TEST_F(OnWindows, TheGridsAccessibleObjectHoldsTheCellsNamedByTheirPiecesAndPlaces) {
  Start();
  const Accessible grid(GridWindow());
  ASSERT_TRUE(grid);
  long count = 0;
  grid->get_accChildCount(&count);
  EXPECT_EQ(count, 25);
  EXPECT_EQ(grid.Role(CHILDID_SELF), ROLE_SYSTEM_CLIENT);
  // The scramble leaves tiles 7 and 1 exchanged between cells (0, 0) and (1, 1).
  EXPECT_EQ(grid.Name(ChildOf(0, 0)), u"Кусочек 7, не на своём месте, ряд 1, столбец 1");
  EXPECT_EQ(grid.Name(ChildOf(4, 3)), u"Кусочек 20, на своём месте, ряд 4, столбец 5");
  EXPECT_EQ(grid.Role(ChildOf(4, 3)), ROLE_SYSTEM_GRAPHIC);
  EXPECT_TRUE(grid.State(ChildOf(0, 0)) & STATE_SYSTEM_FOCUSED);
  EXPECT_FALSE(grid.State(ChildOf(4, 3)) & STATE_SYSTEM_FOCUSED);
  EXPECT_FALSE(grid.State(CHILDID_SELF) & STATE_SYSTEM_FOCUSED) << "the cell has it";
  EXPECT_EQ(grid.Focus(), ChildOf(0, 0));

  long left = 0, top = 0, width = 0, height = 0;
  grid->accLocation(&left, &top, &width, &height, Accessible::Child(ChildOf(4, 3)));
  const RECT cell =
      Scaled().Device(TRect{2 + 4 * CellPitch, 2 + 3 * CellPitch, 2 + 4 * CellPitch + TileSize,
                            2 + 3 * CellPitch + TileSize});
  POINT corner{cell.left, cell.top};
  ClientToScreen(GridWindow(), &corner);
  EXPECT_EQ(left, corner.x);
  EXPECT_EQ(top, corner.y);
  EXPECT_EQ(width, cell.right - cell.left);
  EXPECT_EQ(height, cell.bottom - cell.top);
  VARIANT hit;
  VariantInit(&hit);
  grid->accHitTest(left + 40, top + 40, &hit);
  EXPECT_EQ(hit.vt == VT_I4 ? hit.lVal : -1, ChildOf(4, 3));

  Click(mbLeft, CellCentre(2, 3));
  EXPECT_EQ(grid.Name(ChildOf(2, 3)), u"Кусочек 18 выбран, на своём месте, ряд 4, столбец 3");
  EXPECT_EQ(grid.Focus(), ChildOf(2, 3));
}

std::vector<std::pair<DWORD, long>> heard;

void CALLBACK Hear(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) {
  if (window == Hwnd(Form1->DrawGrid1) && object == OBJID_CLIENT) {
    heard.emplace_back(event, child);
  }
}

// A press tells of the cell it moved the focus to, and of the cell's new name.
TEST_F(OnWindows, APressTellsOfTheFocusedCellAndItsNewName) {
  Start();
  heard.clear();
  const HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_NAMECHANGE, nullptr,
                                             Hear, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
  ASSERT_TRUE(hook);
  Click(mbLeft, CellCentre(2, 3));
  WaitFor([] { return heard.size() >= 2; });
  UnhookWinEvent(hook);
  const std::vector<std::pair<DWORD, long>> expected = {{EVENT_OBJECT_FOCUS, ChildOf(2, 3)},
                                                        {EVENT_OBJECT_NAMECHANGE, ChildOf(2, 3)}};
  EXPECT_EQ(heard, expected);
}

}  // namespace
