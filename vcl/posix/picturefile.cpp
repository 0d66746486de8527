// The picture file on a POSIX system, which has no way to keep writers out: opened read-only,
// once, and never blocking.
#include "vcl/backend/picture_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace {

// As the desktop shows file names, in UTF-8: a folder whose name is not valid UTF-8 still names
// the file, with replacement characters where it must.
String FullPath(const String& fileName) {
  std::error_code error;
  const auto path = std::filesystem::absolute(ToUtf8(fileName), error);
  return error ? fileName : FromUtf8(path.native());
}

[[noreturn]] void ThrowOpenError(const String& fileName, const String& reason) {
  throw EFOpenError(OpenErrorMessage(FullPath(fileName), reason));
}

// Why the open file is no picture file, or nothing when it is a regular file, whose size it
// then gives.
String WhyNotARegularFile(int fd, std::int64_t& size) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    return SysErrorMessage(errno);
  }
  if (S_ISDIR(status.st_mode)) {
    return SysErrorMessage(EISDIR);
  }
  if (!S_ISREG(status.st_mode)) {
    return u"Not a regular file";
  }
  size = status.st_size;
  return {};
}

}  // namespace

// Non-blocking, so that a FIFO or a device named like the picture cannot hang the program.
PictureFile::PictureFile(const String& fileName)
    : handle_(::open(ToUtf8(fileName).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)) {
  if (handle_ < 0) {
    ThrowOpenError(fileName, SysErrorMessage(errno));
  }
  const String reason = WhyNotARegularFile(static_cast<int>(handle_), size_);
  if (!reason.empty()) {
    ::close(static_cast<int>(handle_));
    ThrowOpenError(fileName, reason);
  }
}

PictureFile::~PictureFile() {
  ::close(static_cast<int>(handle_));
}

void PictureFile::AppendTo(Bytes& bytes, std::int64_t at, std::int64_t count) const {
  const size_t start = bytes.size();
  bytes.resize(start + static_cast<size_t>(count));
  std::int64_t done = 0;
  while (done < count) {
    const ssize_t got = ::pread(static_cast<int>(handle_), bytes.data() + start + done,
                                static_cast<size_t>(count - done), at + done);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got <= 0) {
      throw EReadError(u"Stream read error");
    }
    done += got;
  }
}
