// The bad picture files that every platform shares the loader's answers to, and the cases of
// the platform's own file system beside them (bad_files_posix.cpp, bad_files_windows.cpp).
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/suites/bmp_writer.h"

namespace test {

enum class Raises { Nothing, OpenError, ReadError, InvalidGraphic };

struct BadFile {
  const char* name;
  std::function<void()> make;  // creates BMP.bmp in the working directory
  Raises raises;
  std::u16string message;  // after the working directory's path, for open errors
};

inline void PrintTo(const BadFile& file, std::ostream* out) {
  *out << file.name;
}

inline void WriteBmp(const Bytes& bytes) {
  WriteFile("BMP.bmp", bytes);
}

// What a missing file, a folder and the file system's own kinds of file raise here.
std::vector<BadFile> PlatformBadFiles();

}  // namespace test
