// What assistive technology sees, through Qt's accessible interfaces, offscreen: the windows as
// frames named by their steady titles, the grid as a container of 25 named pieces with the focus
// on the current one, the button that opens the picture, and the picture's name.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QGuiApplication>

#include <vector>

#include "tests/platform/qt/qt_program.h"

namespace {

using namespace test;

class Accessibility : public QtProgram {
 protected:
  static QAccessibleInterface* Of(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget);
  }
  QAccessibleInterface* Cell(int col, int row) const {
    return Of(GridWidget())->child(row * BoardSize + col);
  }
  QString CellName(int col, int row) const { return Cell(col, row)->text(QAccessible::Name); }
  // The cells that say they have the focus, as row * 5 + column.
  std::vector<int> FocusedCells() const {
    std::vector<int> focused;
    for (int index = 0; index < 25; ++index) {
      if (Of(GridWidget())->child(index)->state().focused) {
        focused.push_back(index);
      }
    }
    return focused;
  }
};

TEST_F(Accessibility, WindowsAreFramesNamedByTheirTitlesWhateverTheCaptionShows) {
  Start();
  QAccessibleInterface* main = Of(test::Widget(Form1));
  EXPECT_EQ(main->role(), QAccessible::Window);
  const QString title = QString::fromUtf16(u"ВОССТАНОВИ КАРТИНКУ");
  EXPECT_EQ(main->text(QAccessible::Name), title);
  for (int tick = 1; tick <= 55; ++tick) {
    Form1->Timer1Timer(Form1);
    ASSERT_EQ(main->text(QAccessible::Name), title) << "tick " << tick;
  }

  QAccessibleInterface* source = Of(test::Widget(formSource_image));
  EXPECT_EQ(source->role(), QAccessible::Window);
  EXPECT_EQ(source->text(QAccessible::Name), "formSource_image");
  QAccessibleInterface* picture = Of(test::Widget(formSource_image->Image1));
  EXPECT_EQ(picture->role(), QAccessible::Graphic);
  EXPECT_EQ(picture->text(QAccessible::Name), QString::fromUtf16(u"Исходная картинка"));
}

// Not a table: a screen reader reads a table's whole row on every change of row.
TEST_F(Accessibility, TheGridHoldsTheCellsNamedByTheirPiecesAndPlaces) {
  Start();
  EXPECT_EQ(Of(GridWidget())->role(), QAccessible::Client);
  EXPECT_EQ(Of(GridWidget())->tableInterface(), nullptr);
  EXPECT_EQ(Of(GridWidget())->childCount(), 25);
  // The scramble leaves tiles 7 and 1 exchanged between cells (0, 0) and (1, 1).
  EXPECT_EQ(CellName(0, 0), QString::fromUtf16(u"Кусочек 7, не на своём месте, ряд 1, столбец 1"));
  EXPECT_EQ(CellName(1, 1), QString::fromUtf16(u"Кусочек 1, не на своём месте, ряд 2, столбец 2"));
  EXPECT_EQ(CellName(4, 3), QString::fromUtf16(u"Кусочек 20, на своём месте, ряд 4, столбец 5"));
  QAccessibleInterface* cell = Cell(4, 3);
  EXPECT_EQ(cell->role(), QAccessible::Graphic);
  EXPECT_EQ(Of(GridWidget())->indexOfChild(cell), 19);
  EXPECT_EQ(cell->parent(), Of(GridWidget()));
  EXPECT_EQ(cell, Cell(4, 3)) << "one interface a cell";
  EXPECT_EQ(cell->rect().size(), QSize(TileSize, TileSize));
  EXPECT_EQ(Of(GridWidget())->childAt(cell->rect().center().x(), cell->rect().center().y()), cell);

  Click(Qt::RightButton, CellCentre(0, 0));
  EXPECT_EQ(CellName(0, 0),
            QString::fromUtf16(u"Кусочек 7 выбран, не на своём месте, ряд 1, столбец 1"));
  BoxCatcher catcher;  // the swap completes the picture
  Click(Qt::RightButton, CellCentre(1, 1));
  EXPECT_EQ(CellName(0, 0), QString::fromUtf16(u"Кусочек 1, на своём месте, ряд 1, столбец 1"));
  EXPECT_EQ(CellName(1, 1), QString::fromUtf16(u"Кусочек 7, на своём месте, ряд 2, столбец 2"));
}

TEST_F(Accessibility, AfterAFailedSetUpTheCellsSayTheyAreEmpty) {
  Start(std::nullopt);
  EXPECT_EQ(CellName(0, 0), QString::fromUtf16(u"Пустая клетка, ряд 1, столбец 1"));
  EXPECT_EQ(CellName(4, 4), QString::fromUtf16(u"Пустая клетка, ряд 5, столбец 5"));
  BoxCatcher catcher;  // the board was never scrambled, so the press wins
  Click(Qt::RightButton, CellCentre(4, 4));
  EXPECT_EQ(CellName(4, 4), QString::fromUtf16(u"Пустая клетка выбрана, ряд 5, столбец 5"));
}

// While assistive technology listens, focus moves are announced on the cell that the focus
// mark reaches. Nothing listens offscreen: CTest runs these on X11 with the accessibility bus up,
// and a run elsewhere skips them. What a press announces is heard on
// the bus itself (tests/drivers/screen_reader.py) and by a screen reader
// (tests/drivers/orca_speech.py).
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
      if (seen.type == type && seen.object == (object ? object : GridWidget())) {
        children.push_back(seen.child);
      }
    }
    events().clear();
    return children;
  }
};

TEST_F(AccessibilityEvents, TheCurrentCellHasTheFocusWhileTheGridHasIt) {
  Start();
  // On a display the window is exposed before the window manager activates it, and only the
  // active window's focus counts.
  ASSERT_TRUE(QTest::qWaitForWindowActive(test::Widget(Form1), kPatienceMs));
  EXPECT_EQ(FocusedCells(), std::vector<int>{0});
  EXPECT_EQ(Of(GridWidget())->focusChild(), Cell(0, 0));
  EXPECT_FALSE(Of(GridWidget())->state().focused)
      << "the cell has the focus, not the grid around it";
  Announced(QAccessible::Focus);

  QTest::keyClick(GridWidget(), Qt::Key_Right);
  QTest::keyClick(GridWidget(), Qt::Key_Down);
  EXPECT_EQ(Announced(QAccessible::Focus), (std::vector<int>{1, 6}));
  EXPECT_EQ(FocusedCells(), std::vector<int>{6});

  Click(Qt::LeftButton, CellCentre(4, 2));
  EXPECT_EQ(Announced(QAccessible::Focus), std::vector<int>{14});
  Click(Qt::RightButton, CellCentre(0, 4));
  EXPECT_TRUE(Announced(QAccessible::Focus).empty()) << "only left presses move the mark";

  QTest::keyClick(GridWidget(), Qt::Key_Tab);
  EXPECT_TRUE(FocusedCells().empty()) << "the button has the focus";
  EXPECT_EQ(Of(GridWidget())->focusChild(), nullptr);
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
