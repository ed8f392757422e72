// Text operations: characters and codes, parts, repeats, joins and order.
#include "console/values.h"

#include <algorithm>
#include <cstring>

#include "console/errors.h"

namespace sweatly {
namespace {

void TestCode(int code, SourceLocation where) {
  if (code < 0 || code > 255) RaiseError(kErrorIllegalArgument, where);
}

void TestLength(std::size_t length, SourceLocation where) {
  if (length > static_cast<std::size_t>(kMaxTextLength)) RaiseError(kErrorTextTooLong, where);
}

}  // namespace

Text CharText(int code, SourceLocation where) {
  TestCode(code, where);
  return Text(1, static_cast<char>(code));
}

int CharCode(const Text& text, SourceLocation where) {
  if (text.empty()) RaiseError(kErrorIllegalArgument, where);
  return static_cast<unsigned char>(text.front());
}

int TextLength(const Text& text) {
  return static_cast<int>(text.size());
}

Text RightPart(const Text& text, int count, SourceLocation where) {
  if (count < 0) RaiseError(kErrorIllegalArgument, where);
  const auto kept = std::min(text.size(), static_cast<std::size_t>(count));
  return text.substr(text.size() - kept);
}

Text RepeatChar(int count, int code, SourceLocation where) {
  if (count < 0) RaiseError(kErrorIllegalArgument, where);
  TestCode(code, where);
  TestLength(static_cast<std::size_t>(count), where);
  return Text(static_cast<std::size_t>(count), static_cast<char>(code));
}

Text Join(const Text& first, const Text& second, SourceLocation where) {
  TestLength(first.size() + second.size(), where);
  return first + second;
}

int CompareTexts(const Text& a, const Text& b) {
  // memcmp compares as unsigned bytes.
  const int common = std::memcmp(a.data(), b.data(), std::min(a.size(), b.size()));
  if (common != 0) return common < 0 ? -1 : 1;
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

}  // namespace sweatly
