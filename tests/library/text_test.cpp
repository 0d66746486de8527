// The library's text conversions: UTF-8 to and from its UTF-16 strings, decimal numbers and
// small letters.
#include <gtest/gtest.h>

#include <string>

#include "vcl/sysutils.h"

namespace {

// The characters take 1, 2, 2, 3 and 4 bytes; the last needs two UTF-16 units, 0xD83D and 0xDE42.
TEST(Text, Utf8RoundTripsEveryPlane) {
  const std::string text = "a\xC3\xA9\xD0\x96\xE2\x82\xAC\xF0\x9F\x99\x82";  // a, é, Ж, €, 🙂
  const String wide = FromUtf8(text);
  EXPECT_EQ(wide, u"a\u00E9\u0416\u20AC\U0001F642");
  EXPECT_EQ(ToUtf8(wide), text);
}

// Each rejected byte gives its own U+FFFD, so the cut-off pair E2 82 gives two.
TEST(Text, BytesThatAreNoUtf8BecomeReplacementCharacters) {
  struct Case {
    const char* name;
    std::string bytes;
    String text;
  };
  for (const Case& c : {
           Case{"stray continuation", "a\x80z", u"a\uFFFDz"},
           Case{"cut off", "a\xE2\x82", u"a\uFFFD\uFFFD"},
           Case{"overlong", "\xC0\xAF", u"\uFFFD\uFFFD"},
           Case{"surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
           Case{"past Unicode", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
       }) {
    EXPECT_EQ(FromUtf8(c.bytes), c.text) << c.name;
  }
  // The other way, a lone surrogate becomes U+FFFD's three bytes.
  EXPECT_EQ(ToUtf8(u"a\xD800z"), "a\xEF\xBF\xBDz");
}

TEST(Text, NumbersAndSmallLetters) {
  // The smallest int, whose negation does not fit in an int.
  EXPECT_EQ(IntToStr(-2147483647 - 1), u"-2147483648");
  EXPECT_EQ(IntToStr(0), u"0");
  // The multiplication sign U+00D7 lies among the capitals but has no small form; U+0401 moves by
  // 80, not 32.
  EXPECT_EQ(AnsiLowerCase(u"Picture-PUZZLE \u00C9\u00D7 \u041F\u0410\u0417\u041B \u0401"),
            u"picture-puzzle \u00E9\u00D7 \u043F\u0430\u0437\u043B \u0451");
}

}  // namespace
