// Turns the program's screen into terminal output. It keeps what the
// terminal shows, cell by cell, and draws each row the screen marks as
// changed once, left to right: a cell whose look differs from the one
// shown is sent as the cursor move to it (the shortest from the distance,
// or the cells between written again), the pen change it needs (the
// fewest SGR bytes that show its colours, reverse video or only the
// background for a blank), the character set, and its glyph, followed by
// the glyphs of the cells after it that need drawing in that same pen and
// set (a stretch); a run of like blanks goes as one erase (of the
// characters, the rest of the row or the rest of the screen) and a run of
// like single-byte glyphs as one repeat, where the terminal has them and
// that is shorter. Everything a frame sends is appended to one buffer,
// written by the host as it is.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "console/ports.h"
#include "host/terminal/render/glyphs.h"
#include "host/terminal/render/render_options.h"
#include "host/terminal/render/sgr.h"
#include "host/terminal/sequences.h"

namespace sweatly {

class Renderer {
 public:
  explicit Renderer(RenderOptions options);
  // The terminal's size; the next frame repaints everything. Below 80x24 the
  // frame is a centred notice of the size needed instead of the screen.
  void Resize(int rows, int columns);
  // Forget what the terminal shows (after a resume); the next frame repaints whole.
  void Invalidate();
  // The terminal has confirmed that it repeats characters (REP); believed
  // only from a terminal that was asked.
  void AllowRepeats() { options_.repeats_characters = options_.ask_for_repeat; }
  // Appends to out the bytes that bring the terminal to show screen; appends
  // nothing when the terminal already shows it.
  void Frame(const ScreenState& screen, std::string& out);
  // Frame again with the last screen given (after a resize or a resume, to
  // repaint); nothing before the first.
  void Redraw(std::string& out) {
    if (given_) Frame(drawn_, out);
  }
  // True when the last frame erased the terminal and drew it whole (a first
  // frame, a repaint, the size notice).
  bool Repainted() const { return repainted_; }

 private:
  static constexpr int kColumns = ScreenState::kColumns;

  // A cell as the terminal shows it: its glyph's table key (GlyphTable::Key)
  // and the pen it was drawn with.
  struct Shown {
    uint8_t glyph = 0;
    Pen pen;
  };
  // A run of like cells on a row: the first, the last that needs drawing,
  // and the last that looks like the first.
  struct Run {
    int row, first, end, like_end;
  };

  bool TooSmall() const;
  int ShownRows() const;
  bool Blank(const Shown& cell) const { return cell.glyph == glyphs_.BlankKey(); }
  bool LooksSame(const Shown& a, const Shown& b) const {
    return a.glyph == b.glyph && (a.pen == b.pen || (Blank(a) && BlankLooksSame(a.pen, b.pen)));
  }
  Shown Wanted(const Cell& cell) const { return {glyphs_.Key(cell.code), pens_[cell.attribute]}; }
  Shown& FrontAt(int row, int column) { return front_[(row - 1) * kColumns + (column - 1)]; }
  bool UnderCursor(const ScreenState& screen, int row, int column) const {
    return screen.cursor_visible && row == screen.display_row && column == screen.display_column;
  }
  bool AtBottomRight(int row, int column) const {
    return row == rows_ && column == kColumns && columns_ == kColumns;
  }

  void Record(const ScreenState& screen, bool whole);
  void DrawNotice(std::string& out);
  void Repaint(const ScreenState& screen, std::string& out);
  Pen ClearPen(const ScreenState& screen) const;
  void DrawRow(const ScreenState& screen, int row, bool whole, std::string& out);
  int DrawFrom(const ScreenState& screen, int row, int column, const Shown& wanted,
               std::string& out);
  int WriteStretch(const ScreenState& screen, int row, int column, int decided, std::string& out);
  bool JoinsStretch(const ScreenState& screen, int row, int column, int decided,
                    const Shown& wanted, const Pen& look) const;
  int LastInStretch(int row) const;
  Run LikeRun(const ScreenState& screen, int row, int column) const;
  int Erase(const ScreenState& screen, const Run& run, std::string& out);
  bool RowsBelowAreBlank(const ScreenState& screen, int row, const Pen& pen) const;
  int Repeat(const Run& run, std::string& out);
  void DrawBottomRight(const ScreenState& screen, int row, std::string& out);
  // Writes one cell at the cursor: a blank with only its background unless
  // whole_pen. Inline, as the functions below: asked for every cell written.
  void Put(const Shown& wanted, bool whole_pen, std::string& out) {
    UseLook(wanted.pen, Blank(wanted) && !whole_pen ? PenUse::kBlank : PenUse::kGlyph, out);
    const Glyph& glyph = glyphs_[wanted.glyph];
    UseCharset(glyph.charset, out);
    if (glyph.size == 1) {
      out += glyph.bytes[0];
    } else {
      out.append(glyph.bytes.data(), glyph.size);
    }
    // Every cell is written after a move to it: the cursor is known.
    cursor_column_ = std::min(cursor_column_ + 1, columns_);
  }
  // The cursor after writing columns cells. Autowrap is off: past the
  // terminal's last column it stays on that column.
  void Advance(int columns) {
    if (cursor_column_ > 0) cursor_column_ = std::min(cursor_column_ + columns, columns_);
  }
  void UseLook(const Pen& look, PenUse use, std::string& out) {
    if (!ShowsLook(look, use)) ChangeLook(look, use, out);
  }
  void ChangeLook(const Pen& look, PenUse use, std::string& out);
  // True when the terminal's pen already shows look for that use.
  bool ShowsLook(const Pen& look, PenUse use) const {
    switch (use) {
      case PenUse::kGlyph:
        return look_ == look;
      case PenUse::kBlank:
        return BlankLooksSame(look_, look);
      case PenUse::kErase:
        // Terminals differ in what else of the pen an erase takes: only the
        // background may be set, and not under reverse video.
        if (options_.colors == ColorMode::kMonochrome) return pen_ == look;
        return pen_.background() == look.background() && !pen_.blink() && !pen_.reverse();
    }
    return false;
  }
  size_t LookChangeSize(const Pen& look, PenUse use) const;
  void UseCharset(Charset charset, std::string& out) {
    if (charset == Charset::kGraphics && !graphics_) {
      out += sequence::kShiftOut;
      graphics_ = true;
    } else if (charset == Charset::kAscii && graphics_) {
      out += sequence::kShiftIn;
      graphics_ = false;
    }
  }
  bool InCharset(Charset charset) const {
    return charset == Charset::kEither || (charset == Charset::kGraphics) == graphics_;
  }
  bool CanErase(const Pen& pen) const;
  Pen ErasedPen() const;
  void MoveTo(int row, int column, std::string& out) {
    if (row != cursor_row_ || column != cursor_column_) MoveElsewhere(row, column, out);
  }
  void MoveElsewhere(int row, int column, std::string& out);
  size_t WriteOver(int row, int column, size_t limit, std::array<char, 16>& bytes) const;
  void PlaceCursor(const ScreenState& screen, std::string& out);
  void ShowCursor(bool shown, std::string& out);

  RenderOptions options_;
  GlyphTable glyphs_;
  std::array<Pen, 256> pens_{};  // the pen of every attribute byte in the colour mode
  int rows_ = 24;
  int columns_ = 80;
  bool valid_ = false;         // front_, drawn_ and the state below are the terminal's
  bool notice_shown_ = false;  // the size notice is on the terminal
  bool repainted_ = false;     // the last frame erased the terminal first
  std::array<Shown, ScreenState::kRows * kColumns> front_{};  // what the terminal shows
  ScreenState drawn_;      // the screen last given, its changes cleared
  bool given_ = false;     // a screen has been given
  Pen pen_;                // the terminal's graphic rendition
  Pen look_;               // LookOf(pen_)
  bool graphics_ = false;  // the DEC line-drawing set is shifted in
  int cursor_row_ = 0;     // where the terminal's cursor stands; 0: unknown
  int cursor_column_ = 0;
  bool cursor_shown_ = false;
};

}  // namespace sweatly
