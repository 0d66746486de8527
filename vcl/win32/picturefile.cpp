// The picture file on Windows, opened as the original platform opens it: for reading, shared
// with readers and denying writers, so that a file another program holds open for writing
// cannot be opened.
#include "vcl/backend/picture_file.h"

#include <algorithm>

#include <windows.h>

namespace {

HANDLE HandleOf(std::intptr_t file) {
  return reinterpret_cast<HANDLE>(file);
}

// The file's full path as the system makes it from the working folder; the name as it stands
// where the system cannot.
String FullPath(const String& fileName) {
  const auto* name = reinterpret_cast<const wchar_t*>(fileName.c_str());
  const DWORD length = GetFullPathNameW(name, 0, nullptr, nullptr);
  String path(length, u'\0');
  const DWORD written =
      length ? GetFullPathNameW(name, length, reinterpret_cast<wchar_t*>(path.data()), nullptr) : 0;
  if (written == 0 || written >= length) {
    return fileName;
  }
  path.resize(written);
  return path;
}

[[noreturn]] void ThrowOpenError(const String& fileName, DWORD error) {
  throw EFOpenError(OpenErrorMessage(FullPath(fileName), SysErrorMessage(static_cast<int>(error))));
}

}  // namespace

PictureFile::PictureFile(const String& fileName) {
  const HANDLE file =
      CreateFileW(reinterpret_cast<const wchar_t*>(fileName.c_str()), GENERIC_READ, FILE_SHARE_READ,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    ThrowOpenError(fileName, GetLastError());
  }
  handle_ = reinterpret_cast<std::intptr_t>(file);
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file, &size)) {
    const DWORD error = GetLastError();
    CloseHandle(file);
    ThrowOpenError(fileName, error);
  }
  size_ = size.QuadPart;
}

PictureFile::~PictureFile() {
  CloseHandle(HandleOf(handle_));
}

void PictureFile::AppendTo(Bytes& bytes, std::int64_t at, std::int64_t count) const {
  const size_t start = bytes.size();
  bytes.resize(start + static_cast<size_t>(count));
  std::int64_t done = 0;
  while (done < count) {
    const auto wanted = static_cast<DWORD>(std::min<std::int64_t>(count - done, 1 << 30));
    // The offset in the request makes a read at a place, as pread does.
    const auto offset = static_cast<std::uint64_t>(at + done);
    OVERLAPPED place{};
    place.Offset = static_cast<DWORD>(offset & 0xFFFFFFFF);
    place.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD got = 0;
    if (!ReadFile(HandleOf(handle_), bytes.data() + start + done, wanted, &got, &place) ||
        got == 0) {
      throw EReadError(u"Stream read error");
    }
    done += got;
  }
}
