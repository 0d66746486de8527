// The picture file on Windows, opened as the original platform opens it: for reading, shared
// with readers and denying writers, so that a file another program holds open for writing
// cannot be opened.
#include "vcl/backend/picture_file.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "vcl/win32/file.h"

namespace {

[[noreturn]] void ThrowOpenError(const String& fileName, const String& reason) {
  std::error_code error;
  const std::filesystem::path path = std::filesystem::absolute(fileName, error);
  throw EFOpenError(OpenErrorMessage(error ? fileName : path.u16string(), reason));
}

}  // namespace

PictureFile::PictureFile(const String& fileName) : handle_(OpenDenyingWriters(fileName)) {
  if (handle_ == kNoFile) {
    ThrowOpenError(fileName, SysErrorMessage(LastSystemError()));
  }
  const std::optional<std::int64_t> size = FileSizeOf(handle_);
  if (!size) {
    const int error = LastSystemError();
    CloseFile(handle_);
    ThrowOpenError(fileName, SysErrorMessage(error));
  }
  size_ = *size;
}

PictureFile::~PictureFile() {
  CloseFile(handle_);
}

void PictureFile::AppendTo(Bytes& bytes, std::int64_t at, std::int64_t count) const {
  const size_t start = bytes.size();
  bytes.resize(start + static_cast<size_t>(count));
  std::int64_t done = 0;
  while (done < count) {
    const auto wanted = static_cast<std::uint32_t>(std::min<std::int64_t>(count - done, 1 << 30));
    const std::uint32_t got =
        ReadAt(handle_, at + done, reinterpret_cast<char*>(bytes.data()) + start + done, wanted);
    if (got == 0) {
      throw EReadError(u"Stream read error");
    }
    done += got;
  }
}
