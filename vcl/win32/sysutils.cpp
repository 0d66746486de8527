// The system's texts on Windows, worded by the system in its own language.
#include "vcl/sysutils.h"

#include <windows.h>

String SysErrorMessage(int ErrorCode) {
  wchar_t* text = nullptr;
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(ErrorCode), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  String description(reinterpret_cast<const char16_t*>(text), length);
  ::LocalFree(text);
  while (!description.empty() && String(u" \r\n.").find(description.back()) != String::npos) {
    description.pop_back();
  }
  return description;
}
