// The caption's marquee: the sequence of captions, and the real timer behind it.
#include "tests/behaviour/program.h"

namespace {

using namespace test;

class Marquee : public Program {
 protected:
  // The marquee's state belongs to no form and outlasts a test, so a test that counts ticks from
  // the beginning must reset it.
  static void Restart() {
    TitleShrinking = false;
    TitleStep = 0;
  }
};

TEST_F(Marquee, GrowsToTheWholeTextThenShrinksToNothingIn55Ticks) {
  Start();
  ASSERT_EQ(Length(TitleText), 27);
  ASSERT_EQ(TitleText, u"\r\r     ВОССТАНОВИ КАРТИНКУ\r");
  Restart();
  std::vector<String> captions;
  // Calls the handler directly and handles no events, so the real timer cannot add ticks. The 56th
  // call shows the cycle starting over.
  for (int tick = 1; tick <= 56; ++tick) {
    Form1->Timer1Timer(Form1);
    captions.push_back(Form1->Caption());
    if (tick == 55) {
      EXPECT_FALSE(TitleShrinking) << "back to growing";
      EXPECT_EQ(TitleStep, 0);
    }
  }
  EXPECT_EQ(captions[0], u"\r");
  EXPECT_EQ(captions[1], u"У\r");
  EXPECT_EQ(captions[26], TitleText) << "tick 27";
  EXPECT_EQ(captions[27], TitleText) << "tick 28";
  EXPECT_EQ(captions[53], u"\r") << "tick 54";
  EXPECT_EQ(captions[54], u"") << "tick 55";
  EXPECT_EQ(captions[55], u"\r") << "the next cycle";
  for (int tick = 1; tick <= 55; ++tick) {
    // Tick 3 shows 3 characters from position 24; tick 30 shows 25 from position 2. The whole text
    // comes twice, at ticks 27 and 28.
    const String& caption = captions[tick - 1];
    // Growing shows the text's end, shrinking its part from a position on.
    const int length = tick <= 27 ? tick : 55 - tick;
    ASSERT_EQ(Length(caption), length) << "tick " << tick;
    ASSERT_EQ(caption, tick <= 27 ? TitleText.substr(27 - length) : TitleText.substr(tick - 28))
        << "tick " << tick;
  }
  EXPECT_EQ(std::count(captions.begin(), captions.end(), u""), 1);
}

TEST_F(Marquee, ShowsTheLayoutsCaptionUntilTheFirstTick) {
  Start();
  TForm1 built;  // a window as its layout makes it, before any event is handled
  EXPECT_EQ(built.Caption(), u"ВОССТАНОВИ КАРТИНКУ");
  EXPECT_TRUE(WaitFor([&] { return built.Caption() != u"ВОССТАНОВИ КАРТИНКУ"; }))
      << "its own timer ticks";
}

TEST_F(Marquee, TicksWhileTheWinMessageIsOpen) {
  Start();
  bool tickedWhileOpen = false;
  BoxCatcher catcher([&] {
    const int before = TitleStep;
    // The step may wrap to 0 meanwhile: from 27 to 1 gives (1 - 27 + 28) % 28 = 2 ticks. Without
    // the added 28 the remainder would be negative.
    tickedWhileOpen = WaitFor([&] { return (TitleStep - before + 28) % 28 >= 2; });
  });
  Click(mbLeft, CellCentre(0, 0));
  Click(mbLeft, CellCentre(1, 1));
  ASSERT_EQ(catcher.Seen().size(), 1u);
  EXPECT_TRUE(tickedWhileOpen);
}

TEST_F(Marquee, RunsBeforeTheWindowOpensWhenSetUpFails) {
  // Before Start, since the timer already ticks in the error box's event loop.
  Restart();
  whileSetUpBoxIsOpen = [] {
    EXPECT_TRUE(WaitFor([] { return TitleStep >= 2; })) << "ticks meanwhile";
  };
  Start(std::nullopt);
  ASSERT_EQ(setUpBoxes_.size(), 1u);
  // Holds while the text grows: after 2 ticks the caption starts at position 25, the last two
  // characters.
  EXPECT_EQ(Form1->Caption(), TitleText.substr(27 - TitleStep)) << "the window opens with it";
}

}  // namespace
