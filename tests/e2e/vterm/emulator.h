// A terminal emulator (libvterm) for tests: bytes go in, cells and the
// cursor come out.
#pragma once

#include <vterm.h>

#include <string_view>

namespace sweatly::testing {

class Emulator {
 public:
  Emulator(int rows, int columns, bool utf8);
  ~Emulator();
  Emulator(const Emulator&) = delete;
  Emulator& operator=(const Emulator&) = delete;

  void Feed(std::string_view bytes);
  void Resize(int rows, int columns);

  int Rows() const { return rows_; }
  int Columns() const { return columns_; }
  // Row and column are 1-based.
  VTermScreenCell CellAt(int row, int column) const;
  // The character shown in a cell; an erased cell shows a blank.
  char32_t GlyphAt(int row, int column) const;
  bool CursorVisible() const { return cursor_visible_; }
  // True once a glyph has been written into the bottom-right cell, which
  // scrolls a terminal that wraps at once.
  bool WroteBottomRight() const { return wrote_bottom_right_; }
  int CursorRow() const;
  int CursorColumn() const;

 private:
  static int SetTermProp(VTermProp prop, VTermValue* value, void* user);
  static int PutGlyph(VTermGlyphInfo* info, VTermPos position, void* user);
  static int IgnoreScroll(VTermRect rect, int down, int right, void* user);

  VTerm* terminal_;
  VTermScreen* screen_;
  VTermScreenCallbacks callbacks_{};
  // A second emulator of the same bytes that reports each glyph's position.
  VTerm* probe_;
  VTermStateCallbacks probe_callbacks_{};
  bool wrote_bottom_right_ = false;
  int rows_;
  int columns_;
  bool cursor_visible_ = true;
};

}  // namespace sweatly::testing
