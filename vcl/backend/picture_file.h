// The picture file, opened once for reading only, shared with other readers and, where the
// system can say so, not with writers.
#pragma once

#include <cstdint>
#include <vector>

#include "vcl/sysutils.h"

using Bytes = std::vector<std::uint8_t>;

class PictureFile {
 public:
  // Raises EFOpenError with the file's full path and the system's reason.
  explicit PictureFile(const String& fileName);
  ~PictureFile();
  PictureFile(const PictureFile&) = delete;
  PictureFile& operator=(const PictureFile&) = delete;

  std::int64_t Size() const { return size_; }

  // The first count bytes of the file; the file must hold them.
  Bytes ReadStart(std::int64_t count) const { return Read(0, count); }

  // count bytes from offset at on; the file must hold them.
  Bytes Read(std::int64_t at, std::int64_t count) const {
    Bytes bytes;
    AppendTo(bytes, at, count);
    return bytes;
  }

  // Reads count bytes from offset at on to the end of bytes, in place. Raises EReadError when
  // the file ends before them.
  void AppendTo(Bytes& bytes, std::int64_t at, std::int64_t count) const;

 private:
  // A file descriptor, or a Windows handle.
  std::intptr_t handle_;
  std::int64_t size_ = 0;
};

// The message of the error that a file which cannot be opened raises.
inline String OpenErrorMessage(const String& fullPath, const String& reason) {
  return u"Cannot open file \"" + fullPath + u"\". " + reason;
}
