// Reading "BMP.bmp": what loads, and the error each kind of bad file raises.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QString>

#include <cctype>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "tests/bmp_writer.h"
#include "tests/test_access.h"
#include "vcl/graphics.h"

namespace {

using test::Bytes;

// A table of bad files and one parameterised test check which exception a load throws, what its
// message says, and that the bitmap keeps its size; separate tests cover loads that succeed,
// leaked descriptors, odd folder names, locales and memory use. Each test constructs a
// test::WorkingDirectory before it writes or loads anything, because both sides use the relative
// name BMP.bmp. Most files are patched or shortened copies of one good picture, so a case differs
// from a loadable file only in the fault it names.
enum class Raises { Nothing, OpenError, ReadError, InvalidGraphic };

struct BadFile {
  const char* name;
  std::function<void()> make;  // creates BMP.bmp in the working directory
  Raises raises;
  std::u16string message;  // after the working directory's path, for open errors
};

void Write(const Bytes& bytes) {
  test::WriteFile("BMP.bmp", bytes);
}

// Works on its own copy, as With32 and With16 do, so kGood stays intact for the next case. A size
// above the current one would pad with zeros instead of cutting.
Bytes Cut(Bytes bytes, size_t size) {
  bytes.resize(size);
  return bytes;
}

// Returning the patched copy lets calls nest, as "absurd size" does to change width and height
// together.
Bytes With32(Bytes bytes, size_t at, std::uint32_t value) {
  test::Poke32(bytes, at, value);
  return bytes;
}

// Stores the low byte first, the order BMP uses: 7 becomes the bytes 07 00. There is no bounds
// check, so at + 1 must lie inside the bytes.
Bytes With16(Bytes bytes, size_t at, std::uint16_t value) {
  bytes[at] = value & 0xFF;
  bytes[at + 1] = value >> 8;
  return bytes;
}

// 20 pixels of 3 bytes make rows of 60 bytes, already a multiple of four, so the ten rows take 600
// bytes after 54 bytes of headers. The cuts at 13, 14, 30 and 54 and the patched offsets 10 and 14
// count on this layout.
const Bytes kGood = test::Bmp24(20, 10);

// What the system says of an error, in the locale's language, as the loader quotes it.
std::u16string SystemText(int error) {
  return QString::fromLocal8Bit(std::strerror(error)).toStdU16String();
}

std::vector<BadFile> Cases() {
  // The messages are built when this list is, but a file only when a test calls make, inside its
  // own folder. For "not BM", 0x4D42 is "BM" with the low byte first, so adding 1 writes "CM". For
  // "width beyond the pixels", ten rows of 4000 pixels need 120000 bytes where 600 exist, so the
  // header passes and the read fails.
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
      {"one byte", [] { Write({'B'}); }, Raises::ReadError, u"Stream read error"},
      {"thirteen bytes", [] { Write(Cut(kGood, 13)); }, Raises::ReadError, u"Stream read error"},
      {"not BM", [] { Write(With16(kGood, 0, 0x4D42 + 1)); }, Raises::InvalidGraphic,
       u"Bitmap image is not valid"},
      {"text file", [] { Write(Bytes(100, 'x')); }, Raises::InvalidGraphic,
       u"Bitmap image is not valid"},
      {"header cut short", [] { Write(Cut(kGood, 30)); }, Raises::ReadError, u"Stream read error"},
      {"file header only", [] { Write(Cut(kGood, 14)); }, Raises::ReadError, u"Stream read error"},
      {"pixels cut short", [] { Write(Cut(kGood, kGood.size() - 1)); }, Raises::ReadError,
       u"Stream read error"},
      {"no pixels", [] { Write(Cut(kGood, 54)); }, Raises::ReadError, u"Stream read error"},
      {"unknown header size", [] { Write(With32(kGood, 14, 41)); }, Raises::InvalidGraphic,
       u"Bitmap image is not valid"},
      {"zero width", [] { Write(With32(kGood, test::kWidthAt, 0)); }, Raises::InvalidGraphic,
       u"Bitmap image is not valid"},
      {"negative width", [] { Write(With32(kGood, test::kWidthAt, -20)); }, Raises::InvalidGraphic,
       u"Bitmap image is not valid"},
      {"zero height", [] { Write(With32(kGood, test::kHeightAt, 0)); }, Raises::InvalidGraphic,
       u"Bitmap image is not valid"},
      {"absurd size",
       [] { Write(With32(With32(kGood, test::kWidthAt, 1 << 30), test::kHeightAt, 1 << 30)); },
       Raises::InvalidGraphic, u"Bitmap image is too large"},
      {"width beyond the pixels", [] { Write(With32(kGood, test::kWidthAt, 4000)); },
       Raises::ReadError, u"Stream read error"},
      {"no such bit count", [] { Write(With16(kGood, test::kBitCountAt, 7)); },
       Raises::InvalidGraphic, u"Bitmap image is not valid"},
      {"embedded JPEG", [] { Write(With32(kGood, test::kCompressionAt, 4)); },
       Raises::InvalidGraphic, u"Bitmap image is not valid"},
      {"embedded PNG", [] { Write(With32(kGood, test::kCompressionAt, 5)); },
       Raises::InvalidGraphic, u"Bitmap image is not valid"},
      {"unknown compression", [] { Write(With32(kGood, test::kCompressionAt, 77)); },
       Raises::InvalidGraphic, u"Bitmap image is not valid"},
      {"run-length with 24 bits", [] { Write(With32(kGood, test::kCompressionAt, 1)); },
       Raises::InvalidGraphic, u"Bitmap image is not valid"},
      {"pixels before the header's end", [] { Write(With32(kGood, 10, 20)); },
       Raises::InvalidGraphic, u"Bitmap image is not valid"},
  };
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in BadFile's namespace.
// Without it a failure would print the struct as raw bytes.
void PrintTo(const BadFile& file, std::ostream* out) {
  *out << file.name;
}

class LoadBadFile : public testing::TestWithParam<BadFile> {};

TEST_P(LoadBadFile, RaisesItsErrorAndLeavesTheBitmap) {
  const BadFile& c = GetParam();
  test::WorkingDirectory folder;
  c.make();
  TBitmap bitmap;
  // 3 x 4 matches no size written in the table, so finding it unchanged at the end shows that the
  // failed load did not touch the bitmap.
  bitmap.SetWidth(3);
  bitmap.SetHeight(4);
  std::u16string message;
  // Stays Nothing if the load throws nothing, and then the comparison with c.raises fails, since
  // no case expects Nothing.
  Raises raised = Raises::Nothing;
  try {
    bitmap.LoadFromFile(u"BMP.bmp");
  } catch (const EFOpenError& e) {
    raised = Raises::OpenError;
    message = e.Message();
  } catch (const EReadError& e) {
    raised = Raises::ReadError;
    message = e.Message();
  } catch (const EInvalidGraphic& e) {
    raised = Raises::InvalidGraphic;
    message = e.Message();
  }
  EXPECT_EQ(raised, c.raises);
  if (c.raises == Raises::OpenError) {
    const String path = (folder.Path() / "BMP.bmp").u16string();
    EXPECT_EQ(ToUtf8(message), ToUtf8(u"Cannot open file \"" + path + u"\". " + c.message));
  } else {
    EXPECT_EQ(ToUtf8(message), ToUtf8(c.message));
  }
  EXPECT_EQ(bitmap.Width(), 3);
  EXPECT_EQ(bitmap.Height(), 4);
}

INSTANTIATE_TEST_SUITE_P(Files, LoadBadFile, testing::ValuesIn(Cases()), [](const auto& info) {
  std::string name = info.param.name;
  for (char& c : name) {
    // GoogleTest accepts only letters, digits and underscores in test names, so "not BM" becomes
    // "not_BM". Names must still differ after this. The cast matters because isalnum is undefined
    // for negative char values.
    c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  }
  return name;
});

TEST(Load, AFileWithoutReadPermissionCannotBeOpened) {
  if (geteuid() == 0) {
    GTEST_SKIP() << "root reads any file";
  }
  test::WorkingDirectory folder;
  Write(kGood);
  // Permissions are removed only after writing; the file exists, so the refusal comes from its
  // mode and not from a missing name.
  std::filesystem::permissions("BMP.bmp", std::filesystem::perms::none);
  TBitmap bitmap;
  EXPECT_THROW(bitmap.LoadFromFile(u"BMP.bmp"), EFOpenError);
}

TEST(Load, AnEmptyFileGivesAnEmptyBitmap) {
  test::WorkingDirectory folder;
  Write({});
  TBitmap bitmap;
  // A size other than zero beforehand, so that the zeros below come from the load and not from a
  // new bitmap's defaults.
  bitmap.SetWidth(3);
  bitmap.SetHeight(3);
  bitmap.LoadFromFile(u"BMP.bmp");
  EXPECT_TRUE(bitmap.Empty());
  EXPECT_EQ(bitmap.Width(), 0);
  EXPECT_EQ(bitmap.Height(), 0);
}

TEST(Load, GivesTheFilesOwnSizeAndPixels) {
  test::WorkingDirectory folder;
  Write(test::Bmp24(37, 5));  // rows padded to four bytes
  TBitmap bitmap;
  bitmap.SetWidth(400);
  bitmap.SetHeight(400);
  bitmap.LoadFromFile(u"BMP.bmp");
  ASSERT_EQ(bitmap.Width(), 37);
  ASSERT_EQ(bitmap.Height(), 5);
  // A row of 37 pixels is 111 bytes plus one of padding. A loader that ignored the padding would
  // be one byte further off with each row, which checking every pixel reveals.
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 37; ++x) {
      const test::Rgb expected = test::Signature(x, y);
      ASSERT_EQ(test::Pixel(bitmap.Canvas(), x, y), RGB(expected.r, expected.g, expected.b));
    }
  }
}

TEST(Load, ReadsAHugeFileOnlyAsFarAsItsPictureGoes) {
  test::WorkingDirectory folder;
  Write(kGood);
  // A sparse tail of 8 GB: reading it would take the memory the picture never needs.
  ASSERT_EQ(truncate("BMP.bmp", off_t{8} << 30), 0);
  TBitmap bitmap;
  bitmap.LoadFromFile(u"BMP.bmp");
  EXPECT_EQ(bitmap.Width(), 20);
  EXPECT_EQ(bitmap.Height(), 10);
}

TEST(Load, FailedLoadsLeaveNoDescriptorOpen) {
  test::WorkingDirectory folder;
  // The iterator holds a descriptor of its own while it counts, but it does so in both counts, so
  // the comparison still holds.
  const auto openDescriptors = [] {
    return std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                         std::filesystem::directory_iterator());
  };
  // Linux lets a directory be opened for reading and refuses only the read, so this failure can
  // come when a descriptor is already held.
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
  // The byte FF never occurs in UTF-8. The markup characters after it must reach the message
  // unchanged.
  const std::string odd = "\xFF<h1>a&amp;b";
  std::filesystem::create_directory(odd);
  std::filesystem::current_path(odd);
  TBitmap bitmap;
  try {
    bitmap.LoadFromFile(u"BMP.bmp");
    FAIL() << "loaded a missing file";
  } catch (const EFOpenError& e) {
    const std::u16string path =
        folder.Path().u16string() + u"/" + QFile::decodeName(odd.c_str()).toStdU16String();
    // Checks the test's own premise: decoding really replaced the bad byte, so the path compared
    // below is not plain text.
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
  // Must come before the load, because strerror picks its language and encoding from the current
  // locale. The empty name makes setlocale read the environment, where LC_ALL takes precedence.
  ASSERT_NE(std::setlocale(LC_ALL, ""), nullptr) << wanted << " is not generated";
  test::WorkingDirectory folder;
  String message;
  try {
    TBitmap bitmap;
    bitmap.LoadFromFile(u"BMP.bmp");
  } catch (const EFOpenError& e) {
    message = e.Message();
  }
  // Restored before the checks, so later tests in this process run in the "C" locale even if the
  // comparison fails.
  std::setlocale(LC_ALL, "C");
  const String path = (folder.Path() / "BMP.bmp").u16string();
  EXPECT_EQ(ToUtf8(message),
            ToUtf8(u"Cannot open file \"" + path + u"\". Нет такого файла или каталога"));
}

// A pixel offset of almost 4 GB in a sparse file of 10 GB: only the picture is read, so the load
// fits in a few megabytes of memory.
TEST(HostileOffsets, AFarPixelArrayCostsOnlyThePicture) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's own memory does not fit the limit";
#endif
  test::WorkingDirectory folder;
  // 4026531840, which fits an unsigned 32-bit offset but turns negative in a signed one.
  constexpr std::uint32_t kFar = 0xF0000000;
  Bytes header(kGood.begin(), kGood.begin() + 54);
  test::Poke32(header, 10, kFar);
  Write(header);
  {
    // "r+b" keeps the header just written, where "wb" would empty the file. Seeking past the end
    // and writing there leaves a hole that takes no disk space.
    std::FILE* file = std::fopen("BMP.bmp", "r+b");
    ASSERT_EQ(fseeko(file, kFar, SEEK_SET), 0);
    std::fwrite(kGood.data() + 54, 1, kGood.size() - 54, file);
    std::fclose(file);
  }
  ASSERT_EQ(truncate("BMP.bmp", off_t{10} << 30), 0);
  // The memory limit is set in a child because a lowered hard limit cannot be raised again without
  // privilege, and it would bind all later tests.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // 256 << 20 is 256 MB, ample for a 20 x 10 picture, while a buffer reaching to the pixel
    // offset would need almost 4 GB and fail to allocate.
    const rlimit limit{256 << 20, 256 << 20};
    setrlimit(RLIMIT_DATA, &limit);
    try {
      TBitmap bitmap;
      bitmap.LoadFromFile(u"BMP.bmp");
      const test::Rgb corner = test::Signature(19, 9);
      // _exit ends the child at once, without running the parent's exit handlers or flushing its
      // copied output buffers a second time. The exit code is the only result the parent gets.
      _exit(bitmap.Width() == 20 && bitmap.Height() == 10 &&
                    test::Pixel(bitmap.Canvas(), 19, 9) == RGB(corner.r, corner.g, corner.b)
                ? 0
                : 2);
    } catch (...) {
      _exit(3);
    }
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // A child killed by a signal has no exit code, so this must hold before the status is read.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "2: wrong pixels, 3: an error";
}

}  // namespace
