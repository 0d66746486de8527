// The picture file on Windows, opened as the original platform opens it: for reading, shared
// with readers and denying writers, so that a file another program holds open for writing
// cannot be opened.
#include "vcl/qt/picturefile.h"

#include <windows.h>

#include <algorithm>
#include <filesystem>

namespace {

HANDLE Handle(std::intptr_t handle) {
  return reinterpret_cast<HANDLE>(handle);
}

[[noreturn]] void ThrowOpenError(const String& fileName, const String& reason) {
  std::error_code error;
  const std::filesystem::path path = std::filesystem::absolute(fileName, error);
  throw EFOpenError(OpenErrorMessage(error ? fileName : path.u16string(), reason));
}

}  // namespace

PictureFile::PictureFile(const String& fileName)
    : handle_(reinterpret_cast<std::intptr_t>(
          ::CreateFileW(reinterpret_cast<const wchar_t*>(fileName.c_str()), GENERIC_READ,
                        FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr))) {
  if (Handle(handle_) == INVALID_HANDLE_VALUE) {
    ThrowOpenError(fileName, SysErrorMessage(static_cast<int>(::GetLastError())));
  }
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(Handle(handle_), &size)) {
    const auto error = static_cast<int>(::GetLastError());
    ::CloseHandle(Handle(handle_));
    ThrowOpenError(fileName, SysErrorMessage(error));
  }
  size_ = size.QuadPart;
}

PictureFile::~PictureFile() {
  ::CloseHandle(Handle(handle_));
}

void PictureFile::AppendTo(QByteArray& bytes, std::int64_t at, std::int64_t count) const {
  const qsizetype start = bytes.size();
  bytes.resize(start + static_cast<qsizetype>(count));
  std::int64_t done = 0;
  while (done < count) {
    // The offset in the request makes a read at a place, as pread does.
    OVERLAPPED place{};
    place.Offset = static_cast<DWORD>(static_cast<std::uint64_t>(at + done) & 0xFFFFFFFF);
    place.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(at + done) >> 32);
    const auto wanted = static_cast<DWORD>(std::min<std::int64_t>(count - done, 1 << 30));
    DWORD got = 0;
    if (!::ReadFile(Handle(handle_), bytes.data() + start + done, wanted, &got, &place) ||
        got == 0) {
      throw EReadError(u"Stream read error");
    }
    done += got;
  }
}
