// The shortest escape sequences that move a terminal's cursor, worked out
// from the distance, and the counted sequences they are built of.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace sweatly {

// The bytes of CSI n final, with an n of 1 left out (n >= 1): the form of
// every counted move, erase and repeat.
size_t CsiWithCountSize(int n);
void AppendCsiWithCount(int n, char final, std::string& out);

// A cursor move chosen by its size before any byte of it is written: one
// absolute move (CUP), or a move along the column and then one along the
// row, each single-byte steps, a reverse index or CSI count final.
class CursorMove {
 public:
  // The shortest from one cell to another (1-based rows and columns); a
  // from_row or from_column of 0 means the position is unknown: then only
  // an absolute move will do. The absolute move wins a tie.
  static CursorMove Shortest(int from_row, int from_column, int to_row, int to_column);
  // The shortest from one row to another leaving the column alone (none
  // when the rows are equal).
  static CursorMove Vertical(int from_row, int to_row);

  size_t size() const { return size_; }
  void AppendTo(std::string& out) const;

 private:
  // One move along a row or a column.
  struct Step {
    enum Kind : uint8_t { kNone, kRepeated, kReverseIndex, kCounted };
    Kind kind = kNone;
    char byte = 0;  // the single-byte step, or the final of the counted move
    int count = 0;
    size_t Size() const;
    void AppendTo(std::string& out) const;
  };
  static Step Horizontal(int from_column, int to_column);
  static Step VerticalStep(int from_row, int to_row);
  static size_t AbsoluteSize(int row, int column);

  Step vertical_;
  Step horizontal_;
  int row_ = 0;  // of the absolute move; 0: the two steps instead
  int column_ = 0;
  size_t size_ = 0;
};

// CursorMove::Shortest's bytes.
std::string CursorMoveBytes(int from_row, int from_column, int to_row, int to_column);

}  // namespace sweatly
