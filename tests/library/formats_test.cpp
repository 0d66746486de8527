// Every common BMP layout loads with its exact pixels; damaged and exotic files load to a
// picture of their header's size or raise one of the loader's errors, and never crash.
#include <gtest/gtest.h>

#include "tests/fixtures/bmp_formats.h"
#include "tests/fixtures/test_access.h"
#include "vcl/graphics.h"

namespace {

using namespace test;

class LoadFormat : public testing::TestWithParam<BmpFormat> {};

void ExpectLoadsExactly(const BmpFile& file) {
  WorkingDirectory folder;
  WriteFile("BMP.bmp", file.bytes);
  TBitmap bitmap;
  bitmap.LoadFromFile(u"BMP.bmp");
  ASSERT_EQ(bitmap.Width(), file.width);
  ASSERT_EQ(bitmap.Height(), file.height);
  for (int y = 0; y < file.height; ++y) {
    for (int x = 0; x < file.width; ++x) {
      const Rgb expected = file.At(x, y);
      ASSERT_EQ(test::Pixel(bitmap.Canvas(), x, y), test::ToTColor(expected))
          << "at " << x << ", " << y;
    }
  }
}

TEST_P(LoadFormat, GivesTheExactPixels) {
  // Odd sizes, so that rows need padding and the last byte of a row is only partly used.
  ExpectLoadsExactly(WriteBmp(GetParam(), 37, 13));
}

INSTANTIATE_TEST_SUITE_P(Formats, LoadFormat, testing::ValuesIn(CommonFormats()),
                         [](const auto& info) { return info.param.name; });

// 24-bit rows are read a band at a time: many bands with a short last one, and rows longer
// than a band, in both row orders.
TEST(Load, GivesExact24BitPixelsAcrossBands) {
  for (const BmpFormat& format : CommonFormats()) {
    if (format.name != "rgb24" && format.name != "rgb24_top_down") {
      continue;
    }
    for (const auto& [width, height] : {std::pair{400, 400}, std::pair{22000, 3}}) {
      SCOPED_TRACE(format.name + " " + std::to_string(width) + " x " + std::to_string(height));
      ExpectLoadsExactly(WriteBmp(format, width, height));
    }
  }
}

struct Damage {
  const char* name;
  Bytes bytes;
};

void PrintTo(const Damage& damage, std::ostream* out) {
  *out << damage.name;
}

Bytes Format(const std::string& name) {
  for (const BmpFormat& format : CommonFormats()) {
    if (format.name == name) {
      return WriteBmp(format, 37, 13).bytes;
    }
  }
  throw std::invalid_argument(name);
}

constexpr size_t kPaletteAt = 14 + 40;
constexpr size_t kColoursUsedAt = 46;

Bytes Poked(Bytes bytes, size_t at, std::initializer_list<std::uint8_t> values) {
  std::copy(values.begin(), values.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
  return bytes;
}

std::uint32_t PixelOffset(const Bytes& bytes) {
  return bytes[10] | bytes[11] << 8 | bytes[12] << 16 | bytes[13] << 24;
}

// RLE8 data for the 37 x 13 picture, replacing the well-formed runs.
Bytes WithRuns(std::initializer_list<std::uint8_t> runs) {
  Bytes bytes = Format("rle8");
  bytes.resize(PixelOffset(bytes));
  bytes.insert(bytes.end(), runs);
  return bytes;
}

std::vector<Damage> Damages() {
  Bytes fewColours = Format("eight_bits");
  Poke32(fewColours, kColoursUsedAt, 4);  // indices go up to 255 while 4 colours are listed
  return {
      {"palette_index_past_the_palette", fewColours},
      {"run_past_the_row_end", WithRuns({255, 7, 255, 7, 0, 1})},
      {"delta_past_the_picture", WithRuns({0, 2, 200, 200, 5, 1, 0, 1})},
      {"absolute_run_past_the_data", WithRuns({0, 200, 1, 2, 3})},
      {"no_end_of_picture", WithRuns({37, 1, 0, 0, 37, 2})},
      {"only_end_of_picture", WithRuns({0, 1})},
      {"rle4_run_past_the_row_end",
       Poked(Format("rle4"), PixelOffset(Format("rle4")), {255, 0x12, 255, 0x34})},
      {"bit_fields_all_zero",
       Poked(Format("rgb565_bit_fields"), kPaletteAt, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
      {"bit_fields_overlapping",
       Poked(Format("rgb32_bit_fields"), kPaletteAt,
             {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})},
      {"colours_used_huge", Poked(Format("eight_bits"), kColoursUsedAt, {0xFF, 0xFF, 0xFF, 0x7F})},
      {"planes_zero", Poked(Format("rgb24"), 26, {0, 0})},
      {"negative_height_rle", Poked(Format("rle8"), 22, {0xF3, 0xFF, 0xFF, 0xFF})},
      {"height_minus_max", Poked(Format("rgb24"), 22, {0, 0, 0, 0x80})},
      {"os2_zero_width", Poked(Format("os2"), 18, {0, 0})},
      {"size_field_lies", Poked(Format("rgb24"), 2, {1, 0, 0, 0})},
  };
}

class LoadDamaged : public testing::TestWithParam<Damage> {};

TEST_P(LoadDamaged, LoadsToItsHeadersSizeOrRaisesALoaderError) {
  WorkingDirectory folder;
  WriteFile("BMP.bmp", GetParam().bytes);
  TBitmap bitmap;
  try {
    bitmap.LoadFromFile(u"BMP.bmp");
    EXPECT_EQ(bitmap.Width(), 37);
    EXPECT_EQ(bitmap.Height(), 13);
  } catch (const EReadError&) {
  } catch (const EInvalidGraphic&) {
  }
}

TEST(Load, PixelsTheRunsSkipShowTheFirstPaletteColour) {
  WorkingDirectory folder;
  // One run on the bottom row, then a jump to the end of the picture.
  WriteFile("BMP.bmp", WithRuns({5, 9, 0, 1}));
  TBitmap bitmap;
  bitmap.LoadFromFile(u"BMP.bmp");
  const Rgb first = detail::PaletteColour(0);
  const Rgb ninth = detail::PaletteColour(9);
  EXPECT_EQ(test::Pixel(bitmap.Canvas(), 4, 12), test::ToTColor(ninth));
  for (const auto& [x, y] : {std::pair{5, 12}, std::pair{0, 0}, std::pair{36, 0}}) {
    EXPECT_EQ(test::Pixel(bitmap.Canvas(), x, y), test::ToTColor(first)) << x << ", " << y;
  }
}

// RLE4 data for the 37 x 13 picture, replacing the well-formed runs.
Bytes WithRuns4(std::initializer_list<std::uint8_t> runs) {
  Bytes bytes = Format("rle4");
  bytes.resize(PixelOffset(bytes));
  bytes.insert(bytes.end(), runs);
  return bytes;
}

// What a damaged run-length stream leaves in some of the picture's rows, as the classic BMP
// readers place it: each row a palette index for each of its first pixels, the rest index 0.
struct Runs {
  const char* name;
  Bytes bytes;
  std::vector<std::pair<int, std::vector<int>>> rows;
};

void PrintTo(const Runs& runs, std::ostream* out) {
  *out << runs.name;
}

class LoadRuns : public testing::TestWithParam<Runs> {};

TEST_P(LoadRuns, PlaceTheirIndicesAsTheClassicReadersDo) {
  WorkingDirectory folder;
  WriteFile("BMP.bmp", GetParam().bytes);
  TBitmap bitmap;
  bitmap.LoadFromFile(u"BMP.bmp");
  const auto expectRow = [&](int y, const std::vector<int>& indices) {
    for (int x = 0; x < 37; ++x) {
      const int index = x < static_cast<int>(indices.size()) ? indices[x] : 0;
      ASSERT_EQ(test::Pixel(bitmap.Canvas(), x, y), test::ToTColor(detail::PaletteColour(index)))
          << "at " << x << ", " << y;
    }
  };
  for (const auto& [y, indices] : GetParam().rows) {
    expectRow(y, indices);
  }
}

std::vector<int> Repeated(int count, int index) {
  return std::vector<int>(static_cast<size_t>(count), index);
}

// Rows are 40 indices apart, 37 of them shown: a run longer than that goes on in the row below
// the one it started in, which is the stored row before it, up to the end of the bottom row.
std::vector<Runs> DamagedRuns() {
  std::vector<int> jumpedToTheEnd = Repeated(36, 0);
  jumpedToTheEnd.push_back(9);
  return {
      {"run_past_the_row_end_goes_on_in_the_row_below",
       WithRuns({0, 0, 45, 9, 0, 1}),
       {{12, Repeated(5, 9)}, {11, Repeated(37, 9)}}},
      {"run_stops_at_the_bottom_rows_end",
       WithRuns({255, 7, 255, 8, 0, 1}),
       {{12, Repeated(37, 7)}, {11, {}}}},
      {"jump_past_the_last_column_stops_there",
       WithRuns({0, 2, 200, 0, 3, 9, 0, 1}),
       {{12, jumpedToTheEnd}}},
      {"jump_past_the_top_stops_at_the_top_row",
       WithRuns({0, 2, 0, 200, 3, 9, 0, 1}),
       {{0, Repeated(3, 9)}, {12, {}}}},
      {"run_cut_off_by_the_end_takes_its_count_for_the_index",
       WithRuns({3}),
       {{12, Repeated(3, 3)}}},
      {"rle4_written_out_odd_count_then_a_run",
       WithRuns4({0, 3, 0x12, 0x30, 4, 0x56, 0, 1}),
       {{12, {1, 2, 3, 5, 6, 5, 6}}}},
      {"rle4_written_out_cut_off_repeats_its_last_byte",
       WithRuns4({0, 6, 0x12}),
       {{12, {1, 2, 1, 2, 1, 2}}}},
  };
}

INSTANTIATE_TEST_SUITE_P(Files, LoadRuns, testing::ValuesIn(DamagedRuns()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Load, AWrittenOutRunCutOffByTheEndIsNoPicture) {
  WorkingDirectory folder;
  WriteFile("BMP.bmp", WithRuns({0, 5, 1, 2}));
  TBitmap bitmap;
  EXPECT_THROW(bitmap.LoadFromFile(u"BMP.bmp"), EInvalidGraphic);
}

// A 1-bit picture that lists one colour shows its other pixels white.
TEST(Load, AOneColourTwoLevelPictureIsWhiteElsewhere) {
  WorkingDirectory folder;
  const BmpFile file = WriteBmp({"mono", 40, 1}, 37, 13);
  Bytes bytes = file.bytes;
  Poke32(bytes, kColoursUsedAt, 1);
  WriteFile("BMP.bmp", bytes);
  TBitmap bitmap;
  bitmap.LoadFromFile(u"BMP.bmp");
  int whites = 0;
  for (int y = 0; y < 13; ++y) {
    for (int x = 0; x < 37; ++x) {
      const bool first = file.At(x, y) == detail::PaletteColour(0);
      ASSERT_EQ(test::Pixel(bitmap.Canvas(), x, y),
                first ? test::ToTColor(detail::PaletteColour(0)) : clWhite)
          << "at " << x << ", " << y;
      whites += first ? 0 : 1;
    }
  }
  EXPECT_GT(whites, 0);
}

// A picture of one-pixel runs with one-pixel jumps between them: three bytes of data for each
// pixel, more than a stream of runs alone would ever need.
TEST(Load, OnePixelJumpsBetweenOnePixelRunsLoadWhole) {
  WorkingDirectory folder;
  Bytes runs;
  for (int row = 0; row < 400; ++row) {
    for (int x = 0; x < 400; x += 2) {
      runs.insert(runs.end(), {1, static_cast<std::uint8_t>(row % 7 + 1), 0, 2, 1, 0});
    }
    runs.insert(runs.end(), {0, 0});
  }
  runs.insert(runs.end(), {0, 1});
  Bytes bytes = WriteBmp({"rle8", 40, 8, kRle8}, 400, 400).bytes;
  bytes.resize(PixelOffset(bytes));
  bytes.insert(bytes.end(), runs.begin(), runs.end());
  WriteFile("BMP.bmp", bytes);
  TBitmap bitmap;
  bitmap.LoadFromFile(u"BMP.bmp");
  ASSERT_EQ(bitmap.Width(), 400);
  ASSERT_EQ(bitmap.Height(), 400);
  for (int y = 0; y < 400; ++y) {
    for (int x = 0; x < 400; ++x) {
      // Rows are stored bottom up; the jumps skip the odd columns.
      const Rgb expected = detail::PaletteColour(x % 2 ? 0 : (399 - y) % 7 + 1);
      ASSERT_EQ(test::Pixel(bitmap.Canvas(), x, y), test::ToTColor(expected))
          << "at " << x << ", " << y;
    }
  }
}

// Narrow colour fields widen to the full range: 5-bit 31 is 255 and 16 is 132, 6-bit 63 is 255
// and 32 is 130, 1 is 8 and 4.
TEST(Load, NarrowBitFieldsWidenToTheFullRange) {
  WorkingDirectory folder;
  Bytes bytes =
      WriteBmp({"rgb565", 40, 16, kBitFields, false, {0xF800, 0x07E0, 0x001F}}, 4, 1).bytes;
  const std::uint16_t pixels[4] = {
      31 << 11 | 63 << 5 | 31,  // white
      16 << 11 | 32 << 5 | 16,
      1 << 11 | 1 << 5 | 1,
      0,
  };
  for (size_t i = 0; i < 4; ++i) {
    bytes[PixelOffset(bytes) + 2 * i] = pixels[i] & 0xFF;
    bytes[PixelOffset(bytes) + 2 * i + 1] = pixels[i] >> 8;
  }
  WriteFile("BMP.bmp", bytes);
  TBitmap bitmap;
  bitmap.LoadFromFile(u"BMP.bmp");
  EXPECT_EQ(test::Pixel(bitmap.Canvas(), 0, 0), RGB(255, 255, 255));
  EXPECT_EQ(test::Pixel(bitmap.Canvas(), 1, 0), RGB(132, 130, 132));
  EXPECT_EQ(test::Pixel(bitmap.Canvas(), 2, 0), RGB(8, 4, 8));
  EXPECT_EQ(test::Pixel(bitmap.Canvas(), 3, 0), RGB(0, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(Files, LoadDamaged, testing::ValuesIn(Damages()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
