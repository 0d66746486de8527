// Text, errors and the random generator.
#include "sysutils.h"

#include <QString>

#include <algorithm>
#include <chrono>
#include <random>

String FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toStdU16String();
}

std::string ToUtf8(const String& text) {
  return QString::fromStdU16String(text).toStdString();
}

String IntToStr(int Value) {
  return QString::number(Value).toStdU16String();
}

int Length(const String& text) {
  return static_cast<int>(text.size());
}

String Copy(const String& text, int Index, int Count) {
  const int start = std::max(Index, 1) - 1;
  if (start >= Length(text) || Count <= 0) {
    return {};
  }
  return text.substr(static_cast<size_t>(start), static_cast<size_t>(Count));
}

Exception::Exception(String Message) : message_(std::move(Message)), utf8_(ToUtf8(message_)) {}

int ExitCode = 0;

namespace {

std::mt19937& Generator() {
  static std::mt19937 generator;
  return generator;
}

}  // namespace

int Random(int Range) {
  return std::uniform_int_distribution<int>(0, Range - 1)(Generator());
}

void Randomize() {
  const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  Generator().seed(static_cast<std::mt19937::result_type>(now));
}
