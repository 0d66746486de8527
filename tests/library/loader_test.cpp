// Reading "BMP.bmp": what loads, and the error each kind of bad file raises.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/fixtures/bad_files.h"
#include "tests/fixtures/bmp_writer.h"
#include "tests/fixtures/test_access.h"
#include "vcl/graphics.h"

namespace {

using test::BadFile;
using test::Bytes;
using test::Raises;
using test::WriteBmp;

// Takes its bytes by value, so a shared picture such as kGood stays intact for the next case. A
// size beyond the current one would pad with zeros instead of cutting.
Bytes Cut(Bytes bytes, size_t size) {
  bytes.resize(size);
  return bytes;
}

// A negative value wraps to its two's complement: a width of -20 is passed on as 0xFFFFFFEC.
Bytes With32(Bytes bytes, size_t at, std::uint32_t value) {
  test::Poke32(bytes, at, value);
  return bytes;
}

// Stores the low byte first, as BMP files do: 0x4D42 + 1 at offset 0 gives 0x43, 0x4D, which reads
// "CM" where "BM" belongs.
Bytes With16(Bytes bytes, size_t at, std::uint16_t value) {
  bytes[at] = value & 0xFF;
  bytes[at + 1] = value >> 8;
  return bytes;
}

const Bytes kGood = test::Bmp24(20, 10);

// Each case holds a maker that runs only inside its test, so the file lands in that test's folder.
// Files that end too early expect ReadError; headers with impossible values expect InvalidGraphic.
// Lengths sit on the borders: 13 is one byte short of the 14-byte file header, and 54 ends just
// where the pixels begin. The text file has 100 bytes, more than both headers, so its signature is
// what fails and not its length.
std::vector<BadFile> Cases() {
  std::vector<BadFile> cases{
      {"one byte", [] { WriteBmp({'B'}); }, Raises::ReadError, u"Stream read error"},
      {"thirteen bytes", [] { WriteBmp(Cut(kGood, 13)); }, Raises::ReadError, u"Stream read error"},
      {"not BM", [] { WriteBmp(With16(kGood, 0, 0x4D42 + 1)); }, Raises::InvalidGraphic,
       u"Bitmap image is not valid"},
      {"text file", [] { WriteBmp(Bytes(100, 'x')); }, Raises::InvalidGraphic,
       u"Bitmap image is not valid"},
      {"header cut short", [] { WriteBmp(Cut(kGood, 30)); }, Raises::ReadError,
       u"Stream read error"},
      {"file header only", [] { WriteBmp(Cut(kGood, 14)); }, Raises::ReadError,
       u"Stream read error"},
      {"pixels cut short", [] { WriteBmp(Cut(kGood, kGood.size() - 1)); }, Raises::ReadError,
       u"Stream read error"},
      {"no pixels", [] { WriteBmp(Cut(kGood, 54)); }, Raises::ReadError, u"Stream read error"},
      {"unknown header size", [] { WriteBmp(With32(kGood, 14, 41)); }, Raises::InvalidGraphic,
       u"Bitmap image is not valid"},
      {"zero width", [] { WriteBmp(With32(kGood, test::kWidthAt, 0)); }, Raises::InvalidGraphic,
       u"Bitmap image is not valid"},
      {"negative width", [] { WriteBmp(With32(kGood, test::kWidthAt, -20)); },
       Raises::InvalidGraphic, u"Bitmap image is not valid"},
      {"zero height", [] { WriteBmp(With32(kGood, test::kHeightAt, 0)); }, Raises::InvalidGraphic,
       u"Bitmap image is not valid"},
      {"absurd size",
       [] { WriteBmp(With32(With32(kGood, test::kWidthAt, 1 << 30), test::kHeightAt, 1 << 30)); },
       Raises::InvalidGraphic, u"Bitmap image is too large"},
      {"width beyond the pixels", [] { WriteBmp(With32(kGood, test::kWidthAt, 4000)); },
       Raises::ReadError, u"Stream read error"},
      {"no such bit count", [] { WriteBmp(With16(kGood, test::kBitCountAt, 7)); },
       Raises::InvalidGraphic, u"Bitmap image is not valid"},
      {"embedded JPEG", [] { WriteBmp(With32(kGood, test::kCompressionAt, 4)); },
       Raises::InvalidGraphic, u"Bitmap image is not valid"},
      {"embedded PNG", [] { WriteBmp(With32(kGood, test::kCompressionAt, 5)); },
       Raises::InvalidGraphic, u"Bitmap image is not valid"},
      {"unknown compression", [] { WriteBmp(With32(kGood, test::kCompressionAt, 77)); },
       Raises::InvalidGraphic, u"Bitmap image is not valid"},
      {"run-length with 24 bits", [] { WriteBmp(With32(kGood, test::kCompressionAt, 1)); },
       Raises::InvalidGraphic, u"Bitmap image is not valid"},
      {"pixels before the header's end", [] { WriteBmp(With32(kGood, 10, 20)); },
       Raises::InvalidGraphic, u"Bitmap image is not valid"},
  };
  // The platform's cases carry the system's own wording, so each platform's test file defines this
  // function.
  for (BadFile& file : test::PlatformBadFiles()) {
    cases.push_back(std::move(file));
  }
  return cases;
}

// Adds nothing to the base; it ties the parameter type to the suite's name.
class LoadBadFile : public testing::TestWithParam<BadFile> {};

// The folder must exist before make runs, because the makers write to the relative name BMP.bmp.
TEST_P(LoadBadFile, RaisesItsErrorAndLeavesTheBitmap) {
  const BadFile& c = GetParam();
  test::WorkingDirectory folder;
  c.make();
  TBitmap bitmap;
  // A size unlike the 20 by 10 of kGood, so a load that resized the bitmap before failing would
  // show.
  bitmap.SetWidth(3);
  bitmap.SetHeight(4);
  std::u16string message;
  // Stays Nothing if the load succeeds, which then fails the comparison below. An exception of
  // another type leaves the test body and googletest reports it as a failure.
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
  // For open errors the case holds only the system's reason, since the folder's path is known only
  // at run time.
  if (c.raises == Raises::OpenError) {
    const String path = (folder.Path() / "BMP.bmp").u16string();
    EXPECT_EQ(ToUtf8(message), ToUtf8(u"Cannot open file \"" + path + u"\". " + c.message));
  } else {
    EXPECT_EQ(ToUtf8(message), ToUtf8(c.message));
  }
  EXPECT_EQ(bitmap.Width(), 3);
  EXPECT_EQ(bitmap.Height(), 4);
}

// Googletest takes only letters, digits and underscores in these names, and they must be unique:
// "not BM" becomes not_BM. Two case names that differ only in punctuation would collide.
INSTANTIATE_TEST_SUITE_P(Files, LoadBadFile, testing::ValuesIn(Cases()), [](const auto& info) {
  std::string name = info.param.name;
  for (char& c : name) {
    c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  }
  return name;
});

// No bytes at all is no error, unlike the one-byte case above: the load succeeds and clears the
// earlier 3 by 3 size.
TEST(Load, AnEmptyFileGivesAnEmptyBitmap) {
  test::WorkingDirectory folder;
  WriteBmp({});
  TBitmap bitmap;
  bitmap.SetWidth(3);
  bitmap.SetHeight(3);
  bitmap.LoadFromFile(u"BMP.bmp");
  EXPECT_TRUE(bitmap.Empty());
  EXPECT_EQ(bitmap.Width(), 0);
  EXPECT_EQ(bitmap.Height(), 0);
}

// A row of 37 pixels takes 111 bytes and is stored as 112, so a reader that ignored the padding
// would drift by one byte a row. The size is asserted first, so the loop reads only pixels that
// exist.
TEST(Load, GivesTheFilesOwnSizeAndPixels) {
  test::WorkingDirectory folder;
  WriteBmp(test::Bmp24(37, 5));  // rows padded to four bytes
  TBitmap bitmap;
  bitmap.SetWidth(400);
  bitmap.SetHeight(400);
  bitmap.LoadFromFile(u"BMP.bmp");
  ASSERT_EQ(bitmap.Width(), 37);
  ASSERT_EQ(bitmap.Height(), 5);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 37; ++x) {
      const test::Rgb expected = test::Signature(x, y);
      ASSERT_EQ(test::Pixel(bitmap.Canvas(), x, y), test::ToTColor(expected));
    }
  }
}

TEST(Load, ReadsAHugeFileOnlyAsFarAsItsPictureGoes) {
  test::WorkingDirectory folder;
  WriteBmp(kGood);
  // A sparse tail of 8 GB: reading it would take the memory the picture never needs.
  std::filesystem::resize_file("BMP.bmp", std::uintmax_t{8} << 30);
  TBitmap bitmap;
  bitmap.LoadFromFile(u"BMP.bmp");
  EXPECT_EQ(bitmap.Width(), 20);
  EXPECT_EQ(bitmap.Height(), 10);
}

}  // namespace
