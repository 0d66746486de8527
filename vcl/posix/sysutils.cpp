// The system's texts on a POSIX system, which come in the locale's encoding.
#include "vcl/sysutils.h"

#include <cstring>
#include <cwchar>

namespace {

// Text in the locale's encoding, which need not be UTF-8. A byte that the encoding does not know
// becomes a replacement character.
String FromLocaleBytes(const char* text) {
  String result;
  std::mbstate_t state{};
  const char* at = text;
  std::size_t left = std::strlen(text);
  while (left > 0) {
    wchar_t character = 0;
    const std::size_t used = std::mbrtowc(&character, at, left, &state);
    if (used == 0) {
      break;
    }
    if (used == static_cast<std::size_t>(-1) || used == static_cast<std::size_t>(-2)) {
      result += u'\uFFFD';
      state = {};
      ++at;
      --left;
      continue;
    }
    const auto code = static_cast<char32_t>(character);
    if (code > 0xFFFF) {
      result += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
      result += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      result += static_cast<char16_t>(code);
    }
    at += used;
    left -= used;
  }
  return result;
}

}  // namespace

String SysErrorMessage(int ErrorCode) {
  String description = FromLocaleBytes(std::strerror(ErrorCode));
  while (!description.empty() && String(u" \r\n.").find(description.back()) != String::npos) {
    description.pop_back();
  }
  return description;
}
