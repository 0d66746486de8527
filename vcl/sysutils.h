// Text, errors and the random generator: the run-time part of the class library.
#pragma once

#include <exception>
#include <string>
#include <string_view>

// One UTF-16 code unit per character for every text this program uses.
using String = std::u16string;

String FromUtf8(std::string_view text);
std::string ToUtf8(const String& text);

// The decimal digits of Value, with a minus sign when it is negative.
String IntToStr(int Value);

// Text with the capital letters of the Latin and Cyrillic alphabets made small.
String AnsiLowerCase(const String& text);

// Number of characters.
int Length(const String& text);
// Count characters from the 1-based position Index on, cut to what the text holds.
String Copy(const String& text, int Index, int Count);

// The system's description of an error (errno, or a Windows error code), in the user's language,
// without its trailing spaces, line breaks and full stops.
String SysErrorMessage(int ErrorCode);

class Exception : public std::exception {
 public:
  explicit Exception(String Message);
  const String& Message() const { return message_; }
  const char* what() const noexcept override { return utf8_.c_str(); }

 private:
  String message_;
  std::string utf8_;
};

// A file that cannot be opened.
class EFOpenError : public Exception {
  using Exception::Exception;
};
// A file that ends before the data it announces.
class EReadError : public Exception {
  using Exception::Exception;
};
// A file that is not a picture the library can read.
class EInvalidGraphic : public Exception {
  using Exception::Exception;
};

// The status the program ends with, which its entry returns.
extern int ExitCode;

// Uniform integer 0 .. Range - 1.
int Random(int Range);
// Seeds the generator from the clock.
void Randomize();
