#include "host/terminal/render/cursor_moves.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

#include "host/terminal/sequences.h"

namespace sweatly {
namespace {

using namespace sequence;

// Single steps (BS, LF) beat a counted move up to this many.
constexpr int kMostSteps = 3;

size_t DecimalDigits(int n) {
  if (n < 10) return 1;
  if (n < 100) return 2;
  return n < 1000 ? 3 : 3 + DecimalDigits(n / 1000);
}

// A control sequence of at most two numbers, made where it is built and
// appended at once.
class Csi {
 public:
  Csi() { end_ = std::copy(kCsi.begin(), kCsi.end(), bytes_.begin()); }
  void Number(int n) { end_ = std::to_chars(end_, bytes_.end(), n).ptr; }
  void Byte(char byte) { *end_++ = byte; }
  void AppendTo(std::string& out) const { out.append(bytes_.data(), size_t(end_ - bytes_.data())); }

 private:
  std::array<char, 16> bytes_;
  char* end_;
};

}  // namespace

size_t CsiWithCountSize(int n) {
  return kCsi.size() + (n != 1 ? DecimalDigits(n) : 0) + 1;
}

void AppendCsiWithCount(int n, char final, std::string& out) {
  Csi csi;
  if (n != 1) csi.Number(n);
  csi.Byte(final);
  csi.AppendTo(out);
}

size_t CursorMove::Step::Size() const {
  switch (kind) {
    case kNone:
      return 0;
    case kRepeated:
      return size_t(count);
    case kReverseIndex:
      return sequence::kReverseIndex.size();
    case kCounted:
      return CsiWithCountSize(count);
  }
  return 0;
}

void CursorMove::Step::AppendTo(std::string& out) const {
  switch (kind) {
    case kNone:
      return;
    case kRepeated:
      out.append(size_t(count), byte);
      return;
    case kReverseIndex:
      out += sequence::kReverseIndex;
      return;
    case kCounted:
      AppendCsiWithCount(count, byte, out);
      return;
  }
}

// The shortest move along one row (none when the columns are equal).
CursorMove::Step CursorMove::Horizontal(int from_column, int to_column) {
  if (from_column == to_column) return {};
  if (to_column == 1) return {Step::kRepeated, kReturn, 1};
  const int distance = to_column - from_column;
  if (distance < 0 && -distance <= kMostSteps) return {Step::kRepeated, kBackspace, -distance};
  const char relative_final = distance > 0 ? kCursorRight : kCursorLeft;
  const int relative = distance > 0 ? distance : -distance;
  if (CsiWithCountSize(relative) < CsiWithCountSize(to_column)) {
    return {Step::kCounted, relative_final, relative};
  }
  return {Step::kCounted, kColumnAbsolute, to_column};
}

// The shortest move along one column (none when the rows are equal). Line
// feeds and reverse indexes move within the screen and never scroll it
// here: the target row lies between the cursor and the screen's edge.
CursorMove::Step CursorMove::VerticalStep(int from_row, int to_row) {
  const int distance = to_row - from_row;
  if (distance == 0) return {};
  if (distance > 0 && distance <= kMostSteps) return {Step::kRepeated, kLineFeed, distance};
  if (distance == -1) return {Step::kReverseIndex, 0, 1};
  const char relative_final = distance > 0 ? kCursorDown : kCursorUp;
  const int relative = distance > 0 ? distance : -distance;
  if (CsiWithCountSize(relative) < CsiWithCountSize(to_row)) {
    return {Step::kCounted, relative_final, relative};
  }
  return {Step::kCounted, kRowAbsolute, to_row};
}

// CUP with its parameters left out where they are 1.
size_t CursorMove::AbsoluteSize(int row, int column) {
  return kCsi.size() + (row != 1 ? DecimalDigits(row) : 0) +
         (column != 1 ? 1 + DecimalDigits(column) : 0) + 1;
}

CursorMove CursorMove::Shortest(int from_row, int from_column, int to_row, int to_column) {
  CursorMove move;
  if (from_row > 0 && from_column > 0) {
    move.vertical_ = VerticalStep(from_row, to_row);
    move.horizontal_ = Horizontal(from_column, to_column);
    move.size_ = move.vertical_.Size() + move.horizontal_.Size();
    if (move.size_ < AbsoluteSize(to_row, to_column)) return move;
  }
  move = CursorMove{};
  move.row_ = to_row;
  move.column_ = to_column;
  move.size_ = AbsoluteSize(to_row, to_column);
  return move;
}

CursorMove CursorMove::Vertical(int from_row, int to_row) {
  CursorMove move;
  move.vertical_ = VerticalStep(from_row, to_row);
  move.size_ = move.vertical_.Size();
  return move;
}

void CursorMove::AppendTo(std::string& out) const {
  if (row_ == 0) {
    vertical_.AppendTo(out);
    horizontal_.AppendTo(out);
    return;
  }
  Csi csi;
  if (row_ != 1) csi.Number(row_);
  if (column_ != 1) {
    csi.Byte(';');
    csi.Number(column_);
  }
  csi.Byte(kCursorPosition);
  csi.AppendTo(out);
}

std::string CursorMoveBytes(int from_row, int from_column, int to_row, int to_column) {
  std::string bytes;
  CursorMove::Shortest(from_row, from_column, to_row, to_column).AppendTo(bytes);
  return bytes;
}

}  // namespace sweatly
