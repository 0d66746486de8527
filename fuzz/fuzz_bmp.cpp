// libFuzzer target: arbitrary bytes as "BMP.bmp", through the set-up's own cut of the picture.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/tiles.h"

namespace {

// The picture is read by its relative name, so every input runs in one private folder.
void EnterScratchFolder() {
  static bool entered = false;
  if (entered) {
    return;
  }
  std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-bmp-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    std::abort();
  }
  std::filesystem::current_path(pattern);
  entered = true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  EnterScratchFolder();
  std::ofstream("BMP.bmp", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  TImageList tiles(nullptr);
  tiles.SetWidth(TileSize);
  tiles.SetHeight(TileSize);
  std::unique_ptr<TPicture> picture;
  try {
    Cut(tiles, picture);
  } catch (const Exception&) {
    // A clear error is the expected answer to a bad file.
  }
  return 0;
}
