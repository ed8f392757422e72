// The shortest escape sequences that move a terminal's cursor.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace sweatly {

// A control sequence of a few bytes, built on the stack: the renderer weighs
// several of them for every run of changed cells, and they should not
// allocate. Room for any move between two cells given as ints (at most 28
// bytes); what would not fit is dropped.
class ShortSequence {
 public:
  void Append(std::string_view bytes) {
    const size_t count = std::min(bytes.size(), bytes_.size() - size_);
    std::copy_n(bytes.begin(), count, bytes_.begin() + size_);
    size_ = static_cast<uint8_t>(size_ + count);
  }
  void Append(char byte) {
    if (size_ < bytes_.size()) bytes_[size_++] = byte;
  }
  void AppendNumber(int number);
  std::string_view View() const { return {bytes_.data(), size_}; }
  size_t size() const { return size_; }

 private:
  std::array<char, 32> bytes_{};
  uint8_t size_ = 0;
};

// CSI n final, with an n of 1 left out: the form of every counted move,
// erase and repeat.
ShortSequence CsiWithCount(int n, char final);

// The shortest sequence that moves the cursor from one cell to another
// (1-based rows and columns). A from_row or from_column of 0 means the
// position is unknown: then only an absolute move will do.
ShortSequence ShortestCursorMove(int from_row, int from_column, int to_row, int to_column);

// The shortest sequence that moves the cursor from one row to another and
// leaves its column alone (empty when the rows are equal).
ShortSequence ShortestVerticalMove(int from_row, int to_row);

// ShortestCursorMove as a string.
std::string CursorMove(int from_row, int from_column, int to_row, int to_column);

}  // namespace sweatly
