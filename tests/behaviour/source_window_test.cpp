// The source picture window through real events: its view and when it hides.
#include "tests/behaviour/program.h"

namespace {

using namespace test;

class SourceWindow : public Program {
 protected:
  static void ClickButton() {
    ClickViewSource();
    HandleEvents();
  }

  // Checks the view pixel by pixel against the picture's top left, white past its edges. On a
  // real desktop a window just shown reaches the screen a moment later: its first pixel is
  // waited for.
  static void ExpectViewShows(int width, int height) {
    // A width and height of 200 and 150 make (199, 149) the last picture pixel, with (200, 0) and
    // (0, 150) already white.
    const auto expected = [&](int x, int y) {
      return x < width && y < height ? ToTColor(Signature(x, y)) : clWhite;
    };
    // A failed ASSERT here leaves only this helper: the calling test runs on, though it is marked
    // as failed.
    ASSERT_TRUE(WaitFor([&] { return Seen(formSource_image).At(0, 0) == expected(0, 0); }))
        << "the view's first pixel never showed";
    const Pixels seen = Seen(formSource_image);
    // The size is checked before the loops, which index the pixels by these same numbers.
    ASSERT_EQ(seen.Width, 392);
    ASSERT_EQ(seen.Height, 366);
    for (int y = 0; y < 366; ++y) {
      for (int x = 0; x < 392; ++x) {
        // ASSERT stops at the first wrong pixel; EXPECT could report all 143,472 of them.
        ASSERT_EQ(seen.At(x, y), expected(x, y)) << "at " << x << ", " << y;
      }
    }
  }
};

// Its frame and its owner are each platform's own.
TEST_F(SourceWindow, IsAHiddenWindowOfItsOwnPlaceAndSizeFilledByThePicture) {
  Start();
  EXPECT_FALSE(formSource_image->Visible());
  EXPECT_EQ(Title(formSource_image), u"formSource_image");
  const Place place = PlaceOf(formSource_image);
  EXPECT_EQ(place.Left, 281);
  EXPECT_EQ(place.Top, 199);
  EXPECT_EQ(place.ClientWidth, 392);
  EXPECT_EQ(place.ClientHeight, 366);
  EXPECT_EQ(BoundsOf(formSource_image->Image1), (TRect{0, 0, 392, 366}));
}

TEST_F(SourceWindow, ShowsTheUnscrambledPictureWhateverTheBoard) {
  Start();
  // Two presses on different cells exchange their tiles, so a view drawn from the board would not
  // match the picture.
  Click(mbLeft, CellCentre(0, 0));
  Click(mbLeft, CellCentre(4, 4));
  ClickButton();
  EXPECT_TRUE(formSource_image->Visible());
  EXPECT_TRUE(WaitFor([] { return IsActive(formSource_image); }));
  // The picture is larger than the 392 x 366 view, so no white is expected: its last 8 columns and
  // 34 rows are cut off.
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
  Activate(Form1);
  EXPECT_FALSE(formSource_image->Visible());
  ClickButton();
  EXPECT_TRUE(formSource_image->Visible());
  ExpectViewShows(400, 400);
}

TEST_F(SourceWindow, StaysWhileAnotherProgramHasTheFocusAndHidesOnReturn) {
  Start();
  ClickButton();
  DeactivateProgram();
  EXPECT_TRUE(formSource_image->Visible());
  Activate(Form1);
  EXPECT_FALSE(formSource_image->Visible());
}

TEST_F(SourceWindow, APressOnTheGridHidesItAndCountsOnTheBoard) {
  Start();
  ClickButton();
  Activate(Form1);
  Click(mbRight, CellCentre(3, 3));
  EXPECT_FALSE(formSource_image->Visible());
  // One press leaves a pick waiting and a second would end it, so this also shows that the click
  // was not counted twice.
  EXPECT_TRUE(Form1->Puzzle.Picked);
}

TEST_F(SourceWindow, ItsCloseBoxOnlyHidesIt) {
  Start();
  ClickButton();
  CloseByItsBox(formSource_image);
  EXPECT_FALSE(formSource_image->Visible());
  // Opening it again shows that the form outlived its close box.
  ClickButton();
  ExpectViewShows(400, 400);
}

TEST_F(SourceWindow, ReturnOrSpaceOnTheFocusedButtonOpensIt) {
  Start();
  for (Key key : {Key::Return, Key::Enter, Key::Space}) {
    SCOPED_TRACE(static_cast<int>(key));
    // Hides the view that the key before opened; the check below keeps a view still open from
    // passing for this key's work.
    Activate(Form1);
    ASSERT_FALSE(formSource_image->Visible());
    Focus(Form1->btView_source);
    Type(Form1->btView_source, key);
    EXPECT_TRUE(WaitFor([] { return formSource_image->Visible(); }));
  }
}

TEST_F(SourceWindow, AfterAFailedSetUpTheViewIsWhite) {
  Start(std::nullopt);
  ClickButton();
  EXPECT_TRUE(formSource_image->Visible());
  // With no width or height, every pixel is expected white.
  ExpectViewShows(0, 0);
}

}  // namespace
