// The loader on Windows: the system's reasons as the system words them, and the file opened
// as the original platform opens it, shared with readers and denying writers.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/fixtures/bad_files.h"
#include "tests/fixtures/bmp_writer.h"
#include "vcl/graphics.h"
// Last: its macros take the names of RGB and the character sets.
#include <windows.h>

namespace {

using test::Raises;

// The system's own words for an error, without the line break and full stop that end them.
std::u16string SystemText(DWORD error) {
  wchar_t text[512] = {};
  DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                error, 0, text, 512, nullptr);
  while (length > 0 && (text[length - 1] == L'\n' || text[length - 1] == L'\r' ||
                        text[length - 1] == L'.' || text[length - 1] == L' ')) {
    --length;
  }
  return std::u16string(reinterpret_cast<const char16_t*>(text), length);
}

// Another program's hold on the picture file, for as long as the object lives.
class HeldFile {
 public:
  explicit HeldFile(DWORD access)
      : handle_(CreateFileW(L"BMP.bmp", access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~HeldFile() { CloseHandle(handle_); }
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;
  bool Held() const { return handle_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE handle_;
};

}  // namespace

std::vector<test::BadFile> test::PlatformBadFiles() {
  return {
      {"missing", [] {}, Raises::OpenError, SystemText(ERROR_FILE_NOT_FOUND)},
      {"directory", [] { std::filesystem::create_directory("BMP.bmp"); }, Raises::OpenError,
       SystemText(ERROR_ACCESS_DENIED)},
  };
}

namespace {

TEST(Load, AFileThatAnotherProgramWritesCannotBeOpened) {
  test::WorkingDirectory folder;
  test::WriteBmp(test::Bmp24(20, 10));
  HeldFile writer(GENERIC_WRITE);
  ASSERT_TRUE(writer.Held());
  TBitmap bitmap;
  try {
    bitmap.LoadFromFile(u"BMP.bmp");
    FAIL() << "opened a file that another program writes";
  } catch (const EFOpenError& e) {
    const std::u16string path = (folder.Path() / "BMP.bmp").u16string();
    EXPECT_EQ(ToUtf8(e.Message()), ToUtf8(u"Cannot open file \"" + path + u"\". " +
                                          SystemText(ERROR_SHARING_VIOLATION)));
  }
}

TEST(Load, AFileThatAnotherProgramReadsOpens) {
  test::WorkingDirectory folder;
  test::WriteBmp(test::Bmp24(20, 10));
  HeldFile reader(GENERIC_READ);
  ASSERT_TRUE(reader.Held());
  TBitmap bitmap;
  bitmap.LoadFromFile(u"BMP.bmp");
  EXPECT_EQ(bitmap.Width(), 20);
}

}  // namespace
