// What assistive technology sees, through Qt's accessible interfaces, offscreen: the windows as
// frames named by their captions, the grid as a table of named cells with the focus on the
// current one, the button that opens the picture.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QGuiApplication>

#include <vector>

#include "tests/program.h"

namespace {

using namespace test;

class Accessibility : public Program {
 protected:
  static QAccessibleInterface* Of(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget);
  }
  QAccessibleTableInterface* Table() const { return Of(Grid())->tableInterface(); }
  QString CellName(int col, int row) const {
    return Table()->cellAt(row, col)->text(QAccessible::Name);
  }
  // The cells that say they have the focus, as row * 5 + column.
  std::vector<int> FocusedCells() const {
    std::vector<int> focused;
    for (int index = 0; index < 25; ++index) {
      if (Of(Grid())->child(index)->state().focused) {
        focused.push_back(index);
      }
    }
    return focused;
  }
};

TEST_F(Accessibility, WindowsAreFramesNamedByTheirCaptionsAsTheyStand) {
  Start();
  QAccessibleInterface* main = Of(test::Widget(Form1));
  EXPECT_EQ(main->role(), QAccessible::Window);
  EXPECT_EQ(main->text(QAccessible::Name), QString::fromUtf16(u"ВОССТАНОВИ КАРТИНКУ"));
  Form1->Timer1Timer(Form1);
  EXPECT_EQ(main->text(QAccessible::Name), "\r");
  TitleShrinking = true;
  TitleStep = 27;
  Form1->Timer1Timer(Form1);
  EXPECT_EQ(Form1->Caption(), u"");
  EXPECT_EQ(main->text(QAccessible::Name), "") << "not the title Qt still holds";

  QAccessibleInterface* source = Of(test::Widget(formSource_image));
  EXPECT_EQ(source->role(), QAccessible::Window);
  EXPECT_EQ(source->text(QAccessible::Name), "formSource_image");
  EXPECT_EQ(Of(test::Widget(formSource_image->Image1))->role(), QAccessible::Graphic);
}

TEST_F(Accessibility, TheGridIsATableOfCellsNamedByTheirPieces) {
  Start();
  ASSERT_EQ(Of(Grid())->role(), QAccessible::Table);
  ASSERT_NE(Table(), nullptr);
  EXPECT_EQ(Table()->rowCount(), 5);
  EXPECT_EQ(Table()->columnCount(), 5);
  EXPECT_EQ(Of(Grid())->childCount(), 25);
  // The scramble leaves tiles 7 and 1 exchanged between cells (0, 0) and (1, 1).
  EXPECT_EQ(CellName(0, 0), QString::fromUtf16(u"Кусочек 7, не на своём месте"));
  EXPECT_EQ(CellName(1, 1), QString::fromUtf16(u"Кусочек 1, не на своём месте"));
  EXPECT_EQ(CellName(4, 3), QString::fromUtf16(u"Кусочек 20, на своём месте"));
  QAccessibleInterface* cell = Table()->cellAt(3, 4);
  EXPECT_EQ(cell->role(), QAccessible::Cell);
  EXPECT_EQ(cell->tableCellInterface()->rowIndex(), 3);
  EXPECT_EQ(cell->tableCellInterface()->columnIndex(), 4);
  EXPECT_EQ(Of(Grid())->indexOfChild(cell), 19);
  EXPECT_EQ(cell->parent(), Of(Grid()));
  EXPECT_EQ(cell, Table()->cellAt(3, 4)) << "one interface a cell";
  EXPECT_EQ(cell->rect().size(), QSize(TileSize, TileSize));
  EXPECT_EQ(Of(Grid())->childAt(cell->rect().center().x(), cell->rect().center().y()), cell);

  BoxCatcher catcher;  // the swap completes the picture
  Click(Qt::LeftButton, CellCentre(0, 0));
  Click(Qt::LeftButton, CellCentre(1, 1));
  EXPECT_EQ(CellName(0, 0), QString::fromUtf16(u"Кусочек 1, на своём месте"));
  EXPECT_EQ(CellName(1, 1), QString::fromUtf16(u"Кусочек 7, на своём месте"));
}

TEST_F(Accessibility, AfterAFailedSetUpTheCellsSayTheyAreEmpty) {
  Start(std::nullopt);
  EXPECT_EQ(CellName(0, 0), QString::fromUtf16(u"Пустая клетка"));
  EXPECT_EQ(CellName(4, 4), QString::fromUtf16(u"Пустая клетка"));
}

// While assistive technology listens, focus moves are announced on the cell that the focus
// mark reaches, and a swap announces the two cells' new names. Nothing listens offscreen: these
// run on X11 with the accessibility bus up, and are skipped elsewhere.
class AccessibilityEvents : public Accessibility {
 protected:
  void SetUp() override {
    // Qt joins the accessibility bus, where there is one, once its event loop runs; the
    // offscreen platform has none.
    if (QGuiApplication::platformName() == "offscreen" ||
        !QTest::qWaitFor([] { return QAccessible::isActive(); }, 2000)) {
      GTEST_SKIP() << "needs assistive technology listening";
    }
    QAccessible::installUpdateHandler(&Record);
    events().clear();
  }
  void TearDown() override { QAccessible::installUpdateHandler(nullptr); }

  struct Seen {
    QAccessible::Event type;
    QObject* object;
    int child;
  };
  static std::vector<Seen>& events() {
    static std::vector<Seen> seen;
    return seen;
  }
  static void Record(QAccessibleEvent* event) {
    events().push_back({event->type(), event->object(), event->child()});
  }
  // The children of the object that events of that type were about, and forgets all events.
  std::vector<int> Announced(QAccessible::Event type, QObject* object = nullptr) const {
    std::vector<int> children;
    for (const Seen& seen : events()) {
      if (seen.type == type && seen.object == (object ? object : Grid())) {
        children.push_back(seen.child);
      }
    }
    events().clear();
    return children;
  }
};

TEST_F(AccessibilityEvents, TheCurrentCellHasTheFocusWhileTheGridHasIt) {
  Start();
  EXPECT_EQ(FocusedCells(), std::vector<int>{0});
  EXPECT_EQ(Of(Grid())->focusChild(), Table()->cellAt(0, 0));
  Announced(QAccessible::Focus);

  QTest::keyClick(Grid(), Qt::Key_Right);
  QTest::keyClick(Grid(), Qt::Key_Down);
  EXPECT_EQ(Announced(QAccessible::Focus), (std::vector<int>{1, 6}));
  EXPECT_EQ(FocusedCells(), std::vector<int>{6});

  Click(Qt::LeftButton, CellCentre(4, 2));
  EXPECT_EQ(Announced(QAccessible::Focus), std::vector<int>{14});
  Click(Qt::RightButton, CellCentre(0, 4));
  EXPECT_TRUE(Announced(QAccessible::Focus).empty()) << "only left presses move the mark";

  QTest::keyClick(Grid(), Qt::Key_Tab);
  EXPECT_TRUE(FocusedCells().empty()) << "the button has the focus";
  EXPECT_EQ(Of(Grid())->focusChild(), nullptr);
}

TEST_F(AccessibilityEvents, ASwapAnnouncesTheNamesOfItsTwoCells) {
  Start();
  Click(Qt::RightButton, CellCentre(3, 0));
  EXPECT_TRUE(Announced(QAccessible::NameChanged).empty()) << "a first press changes nothing";
  Click(Qt::RightButton, CellCentre(2, 4));
  EXPECT_EQ(Announced(QAccessible::NameChanged), (std::vector<int>{3, 22}));
}

TEST_F(AccessibilityEvents, EveryTickOfTheMarqueeAnnouncesTheMainWindowsNewName) {
  Start();
  Announced(QAccessible::NameChanged, test::Widget(Form1));
  for (int tick = 1; tick <= 55; ++tick) {
    Form1->Timer1Timer(Form1);
    EXPECT_EQ(Announced(QAccessible::NameChanged, test::Widget(Form1)), std::vector<int>{-1})
        << "tick " << tick;
  }
}

TEST_F(Accessibility, TheButtonIsAPushButtonThatPressOpensThePicture) {
  Start();
  QAccessibleInterface* button = Of(test::Widget(Form1->btView_source));
  EXPECT_EQ(button->role(), QAccessible::Button);
  EXPECT_EQ(button->text(QAccessible::Name), QString::fromUtf16(u"Просмотреть исходную картинку"));
  ASSERT_NE(button->actionInterface(), nullptr);
  button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  // The press animates the button before it clicks.
  EXPECT_TRUE(QTest::qWaitFor([] { return formSource_image->Visible(); }));
}

}  // namespace
