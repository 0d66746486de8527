// Writes the fuzzer's seed corpus: one small file of every common BMP layout.
// Usage: make-seeds FOLDER
#include <cstdio>
#include <filesystem>

#include "tests/fixtures/bmp_formats.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  for (const test::BmpFormat& format : test::CommonFormats()) {
    test::WriteFile(folder / (format.name + ".bmp"), test::WriteBmp(format, 9, 5).bytes);
  }
  return 0;
}
