// A file opened for reading on Windows, shared with readers and denying writers.
#include "vcl/win32/file.h"

#include <windows.h>

namespace {

HANDLE Handle(std::intptr_t file) {
  return reinterpret_cast<HANDLE>(file);
}

}  // namespace

std::intptr_t OpenDenyingWriters(const std::u16string& path) {
  const HANDLE file =
      ::CreateFileW(reinterpret_cast<const wchar_t*>(path.c_str()), GENERIC_READ, FILE_SHARE_READ,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  return file == INVALID_HANDLE_VALUE ? kNoFile : reinterpret_cast<std::intptr_t>(file);
}

std::optional<std::int64_t> FileSizeOf(std::intptr_t file) {
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(Handle(file), &size)) {
    return std::nullopt;
  }
  return size.QuadPart;
}

std::uint32_t ReadAt(std::intptr_t file, std::int64_t at, char* buffer, std::uint32_t count) {
  // The offset in the request makes a read at a place, as pread does.
  OVERLAPPED place{};
  place.Offset = static_cast<DWORD>(static_cast<std::uint64_t>(at) & 0xFFFFFFFF);
  place.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(at) >> 32);
  DWORD got = 0;
  return ::ReadFile(Handle(file), buffer, count, &got, &place) ? got : 0;
}

void CloseFile(std::intptr_t file) {
  ::CloseHandle(Handle(file));
}

int LastSystemError() {
  return static_cast<int>(::GetLastError());
}
