// The loader on a POSIX file system: the system's reasons in the locale's words and encoding,
// the kinds of file that are no picture file, descriptors, the memory a far offset costs, a
// picture too big for the memory left.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/fixtures/bad_files.h"
#include "tests/fixtures/bmp_writer.h"
#include "tests/fixtures/test_access.h"
#include "vcl/graphics.h"

namespace {

using test::Bytes;
using test::Raises;
using test::WriteBmp;

const Bytes kGood = test::Bmp24(20, 10);

// What the system says of an error, in the locale's language, as the loader quotes it.
std::u16string SystemText(int error) {
  return FromUtf8(std::strerror(error));
}

}  // namespace

std::vector<test::BadFile> test::PlatformBadFiles() {
  return {
      {"missing", [] {}, Raises::OpenError, SystemText(ENOENT)},
      {"directory", [] { std::filesystem::create_directory("BMP.bmp"); }, Raises::OpenError,
       SystemText(EISDIR)},
      {"fifo", [] { ASSERT_EQ(mkfifo("BMP.bmp", 0600), 0); }, Raises::OpenError,
       u"Not a regular file"},
      {"device", [] { std::filesystem::create_symlink("/dev/zero", "BMP.bmp"); }, Raises::OpenError,
       u"Not a regular file"},
      {"dangling link", [] { std::filesystem::create_symlink("nowhere.bmp", "BMP.bmp"); },
       Raises::OpenError, SystemText(ENOENT)},
  };
}

namespace {

// CTest runs this as a user without privileges.
TEST(Load, AFileWithoutReadPermissionCannotBeOpened) {
  if (geteuid() == 0) {
    GTEST_SKIP() << "root reads any file";
  }
  test::WorkingDirectory folder;
  WriteBmp(kGood);
  std::filesystem::permissions("BMP.bmp", std::filesystem::perms::none);
  TBitmap bitmap;
  EXPECT_THROW(bitmap.LoadFromFile(u"BMP.bmp"), EFOpenError);
}

TEST(Load, FailedLoadsLeaveNoDescriptorOpen) {
  test::WorkingDirectory folder;
  const auto openDescriptors = [] {
    return std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                         std::filesystem::directory_iterator());
  };
  std::filesystem::create_directory("BMP.bmp");
  const auto before = openDescriptors();
  for (int i = 0; i < 100; ++i) {
    TBitmap bitmap;
    EXPECT_THROW(bitmap.LoadFromFile(u"BMP.bmp"), EFOpenError);
  }
  EXPECT_EQ(openDescriptors(), before);
}

// A folder name that is not valid UTF-8 still names the file, as the desktop shows it, and the
// error stays the real one.
TEST(Load, AFolderNameThatIsNotUtf8StillNamesTheFile) {
  test::WorkingDirectory folder;
  const std::string odd = "\xFF<h1>a&amp;b";
  std::filesystem::create_directory(odd);
  std::filesystem::current_path(odd);
  TBitmap bitmap;
  try {
    bitmap.LoadFromFile(u"BMP.bmp");
    FAIL() << "loaded a missing file";
  } catch (const EFOpenError& e) {
    const std::u16string path = folder.Path().u16string() + u"/" + FromUtf8(odd);
    EXPECT_NE(path.find(u'\uFFFD'), std::u16string::npos) << "a replacement character";
    EXPECT_EQ(ToUtf8(e.Message()),
              ToUtf8(u"Cannot open file \"" + path + u"/BMP.bmp\". " + SystemText(ENOENT)));
  }
}

// The system's reason in the words and the encoding of the player's locale: CTest runs this under
// ru_RU.UTF-8 and ru_RU.KOI8-R, where the reason's bytes are not UTF-8.
TEST(SystemText, TheReasonIsReadInTheLocalesOwnEncoding) {
  const char* wanted = std::getenv("LC_ALL");
  if (!wanted || std::string(wanted).rfind("ru_RU", 0) != 0) {
    GTEST_SKIP() << "runs under a Russian locale";
  }
  ASSERT_NE(std::setlocale(LC_ALL, ""), nullptr) << wanted << " is not generated";
  test::WorkingDirectory folder;
  String message;
  try {
    TBitmap bitmap;
    bitmap.LoadFromFile(u"BMP.bmp");
  } catch (const EFOpenError& e) {
    message = e.Message();
  }
  std::setlocale(LC_ALL, "C");
  const String path = (folder.Path() / "BMP.bmp").u16string();
  EXPECT_EQ(ToUtf8(message),
            ToUtf8(u"Cannot open file \"" + path + u"\". Нет такого файла или каталога"));
}

// The process's data segment and private mappings, which its data limit counts.
rlim_t DataHeld() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmData:", 0) == 0) {
      return static_cast<rlim_t>(std::stoull(line.substr(7))) * 1024;
    }
  }
  return 0;
}

// The exit status of body, run in a child process whose data limit is limit bytes: 4 where body
// throws, and -1 where the child does not exit.
int StatusUnderDataLimit(rlim_t limit, const std::function<int()>& body) {
  const pid_t child = fork();
  if (child == 0) {
    const rlimit data{limit, limit};
    setrlimit(RLIMIT_DATA, &data);
    try {
      _exit(body());
    } catch (...) {
      _exit(4);
    }
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
    return -1;
  }
  return WEXITSTATUS(status);
}

// A pixel offset of almost 4 GB in a sparse file of 10 GB: only the picture is read, so the load
// fits in 64 MB more than the process holds.
TEST(Load, AFarPixelArrayCostsOnlyThePicture) {
  test::WorkingDirectory folder;
  constexpr std::uint32_t kFar = 0xF0000000;
  Bytes header(kGood.begin(), kGood.begin() + 54);
  test::Poke32(header, 10, kFar);
  WriteBmp(header);
  {
    std::FILE* file = std::fopen("BMP.bmp", "r+b");
    ASSERT_EQ(fseeko(file, kFar, SEEK_SET), 0);
    std::fwrite(kGood.data() + 54, 1, kGood.size() - 54, file);
    std::fclose(file);
  }
  ASSERT_EQ(truncate("BMP.bmp", off_t{10} << 30), 0);
  const int status = StatusUnderDataLimit(DataHeld() + (64 << 20), [] {
    TBitmap bitmap;
    bitmap.LoadFromFile(u"BMP.bmp");
    const test::Rgb corner = test::Signature(19, 9);
    return bitmap.Width() == 20 && bitmap.Height() == 10 &&
                   test::Pixel(bitmap.Canvas(), 19, 9) == test::ToTColor(corner)
               ? 0
               : 2;
  });
  EXPECT_EQ(status, 0) << "2: wrong pixels, 4: an error";
}

// The largest picture the loader takes, run-length coded into a file of 150 KB: decoding it
// needs 16 MB for the palette indices and 64 MB for the pixels. With the data limit 48 MB above
// what the process holds, the second cannot be had, and the load says so as the original
// platform does.
TEST(Load, APictureThatDoesNotFitRaisesOutOfMemory) {
  test::WorkingDirectory folder;
  constexpr int kSide = 4096;
  Bytes row;
  for (int left = kSide; left > 0; left -= 255) {
    row.insert(row.end(), {static_cast<std::uint8_t>(std::min(left, 255)), 1});
  }
  row.insert(row.end(), {0, 0});
  Bytes pixels;
  for (int y = 0; y < kSide; ++y) {
    pixels.insert(pixels.end(), row.begin(), row.end());
  }
  pixels.insert(pixels.end(), {0, 1});
  Bytes file = test::Bmp24(1, 1);
  file.resize(54);
  test::Poke32(file, test::kWidthAt, kSide);
  test::Poke32(file, test::kHeightAt, kSide);
  file[test::kBitCountAt] = 8;
  test::Poke32(file, test::kCompressionAt, 1);  // eight-bit runs
  test::Poke32(file, 46, 2);                    // colours in the palette
  file.insert(file.end(), {0, 0, 0, 0, 0xFF, 0, 0, 0});
  test::Poke32(file, 10, static_cast<std::uint32_t>(file.size()));
  file.insert(file.end(), pixels.begin(), pixels.end());
  test::Poke32(file, 2, static_cast<std::uint32_t>(file.size()));
  WriteBmp(file);

  const int status = StatusUnderDataLimit(DataHeld() + (48 << 20), [] {
    try {
      TBitmap bitmap;
      bitmap.LoadFromFile(u"BMP.bmp");
      return 2;
    } catch (const Exception& error) {
      return error.Message() == u"Out of memory" ? 0 : 3;
    }
  });
  EXPECT_EQ(status, 0) << "2: loaded, 3: another error, 4: not the library's error";
}

}  // namespace
