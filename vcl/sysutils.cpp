// Text, errors and the random generator.
#include "sysutils.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <utility>

namespace {

// Converts text between UTF-8 and UTF-16, offers small string helpers, and keeps one random
// generator. FromUtf8 walks its input through DecodeUtf8, while ToUtf8 joins surrogate pairs
// itself; both put U+FFFD in place of malformed input instead of failing. Exception uses ToUtf8 to
// hold its message in both encodings. Random draws from the generator that Randomize seeds;
// without that call the sequence starts from the same fixed seed in each run.
constexpr char16_t kReplacement = u'\uFFFD';

// The code point that starts at text[at], and how many bytes it takes; a byte that starts no
// valid sequence is a replacement character of its own.
std::pair<char32_t, size_t> DecodeUtf8(std::string_view text, size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) {
    return {lead, 1};
  }
  // Leads 0x80 to 0xC1 get length 0: they are continuation bytes or could only begin overlong
  // forms. Leads above 0xF4 come out as 3 here, so the next test must reject them by value.
  const size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (length == 0 || lead > 0xF4 || at + length > text.size()) {
    return {kReplacement, 1};
  }
  // The mask keeps the lead's payload bits. For E2 82 AC, 0xE2 & 0x0F is 2, then 0x82, then
  // 0x20AC.
  char32_t code = lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0) != 0x80) {
      // Only the lead is consumed, so the byte that broke the sequence is decoded afresh and no
      // valid character after it is lost.
      return {kReplacement, 1};
    }
    code = code << 6 | (next & 0x3F);
  }
  // Overlong forms, surrogates and code points past Unicode's last are no characters.
  const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < least[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
    return {kReplacement, 1};
  }
  return {code, length};
}

}  // namespace

String FromUtf8(std::string_view text) {
  String result;
  result.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    const auto [code, length] = DecodeUtf8(text, at);
    at += length;
    if (code > 0xFFFF) {
      // U+1F600 less 0x10000 is 0xF600, which gives the pair D83D DE00.
      result += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
      result += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      result += static_cast<char16_t>(code);
    }
  }
  return result;
}

std::string ToUtf8(const String& text) {
  std::string result;
  result.reserve(text.size());
  for (size_t at = 0; at < text.size(); ++at) {
    char32_t code = text[at];
    const bool pair = code >= 0xD800 && code <= 0xDBFF && at + 1 < text.size() &&
                      text[at + 1] >= 0xDC00 && text[at + 1] <= 0xDFFF;
    if (pair) {
      // The ++at takes the low half as well, or the next round would turn it into a replacement
      // character.
      code = 0x10000 + ((code - 0xD800) << 10) + (text[++at] - 0xDC00);
    } else if (code >= 0xD800 && code <= 0xDFFF) {
      code = kReplacement;
    }
    if (code < 0x80) {
      result += static_cast<char>(code);
    } else if (code < 0x800) {
      result += static_cast<char>(0xC0 | code >> 6);
      result += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      result += static_cast<char>(0xE0 | code >> 12);
      result += static_cast<char>(0x80 | (code >> 6 & 0x3F));
      result += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      result += static_cast<char>(0xF0 | code >> 18);
      result += static_cast<char>(0x80 | (code >> 12 & 0x3F));
      result += static_cast<char>(0x80 | (code >> 6 & 0x3F));
      result += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return result;
}

String IntToStr(int Value) {
  const std::string digits = std::to_string(Value);
  return String(digits.begin(), digits.end());
}

String AnsiLowerCase(const String& text) {
  String result = text;
  for (char16_t& character : result) {
    // U+00D7 is the multiplication sign amid the capitals. The Cyrillic capitals from U+0400 lie
    // 0x50 below their small letters: U+0401 becomes U+0451.
    if ((character >= u'A' && character <= u'Z') ||
        (character >= u'\u00C0' && character <= u'\u00DE' && character != u'\u00D7') ||
        (character >= u'\u0410' && character <= u'\u042F')) {
      character += 0x20;
    } else if (character >= u'\u0400' && character <= u'\u040F') {
      character += 0x50;
    }
  }
  return result;
}

int Length(const String& text) {
  return static_cast<int>(text.size());
}

String Copy(const String& text, int Index, int Count) {
  // An Index below 1 counts as 1 without shortening Count. The test that follows also keeps substr
  // from throwing for a start past the end.
  const int start = std::max(Index, 1) - 1;
  if (start >= Length(text) || Count <= 0) {
    return {};
  }
  return text.substr(static_cast<size_t>(start), static_cast<size_t>(Count));
}

// message_ is declared before utf8_, so it is already filled when utf8_ is made from it.
Exception::Exception(String Message) : message_(std::move(Message)), utf8_(ToUtf8(message_)) {}

int ExitCode = 0;

namespace {

std::mt19937& Generator() {
  static std::mt19937 generator;
  return generator;
}

}  // namespace

int Random(int Range) {
  // Range must be at least 1, as the distribution needs a lower bound no greater than its upper.
  return std::uniform_int_distribution<int>(0, Range - 1)(Generator());
}

void Randomize() {
  const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  Generator().seed(static_cast<std::mt19937::result_type>(now));
}
