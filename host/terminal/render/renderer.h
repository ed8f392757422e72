// Turns the program's screen into terminal output: it keeps what the
// terminal shows and sends only what changed, as one buffer per frame.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "console/ports.h"
#include "host/terminal/render/cursor_moves.h"
#include "host/terminal/render/frame_bytes.h"
#include "host/terminal/render/glyphs.h"
#include "host/terminal/render/look_changes.h"
#include "host/terminal/render/move_table.h"
#include "host/terminal/render/render_options.h"
#include "host/terminal/render/sgr.h"
#include "host/terminal/render/shown_cell.h"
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
  // The rows the last frame looked at cell by cell: only rows marked as
  // changed, and of them only those not drawn already.
  int RowsVisited() const { return rows_visited_; }

 private:
  static constexpr int kColumns = ScreenState::kColumns;

  // The decisions of the frame being drawn, made as it starts and dropped as
  // it ends; what outlives a frame is what the terminal shows.
  struct FramePlan {
    const ScreenState& screen;
    bool every_cell = false;   // a repaint: every cell of every row is drawn
    bool typing = false;       // the frame only types at the shown cursor
    bool keep_cursor = false;  // the cursor stays shown while it is written
    int blank_tail_row = 0;    // rows from here down hold only blanks like
    Pen blank_tail_pen;        // this one; 0 until an erase asks
  };

  bool TooSmall() const;
  int ShownRows() const;
  ShownCell Wanted(const Cell& cell) const { return std::bit_cast<ShownCell>(WantedBits(cell)); }
  // Its word, built from the words of its glyph and its pen. Where cells are
  // compared in a loop they are compared as words: a ShownCell made from
  // one is kept in memory by the compiler, in several copies.
  uint64_t WantedBits(const Cell& cell) const {
    return code_glyphs_[0][cell.code].KeyBits() | pen_bits_[cell.attribute];
  }
  // LooksSame(shown, the cell of wanted's word).
  bool LooksAsWanted(const ShownCell& shown, uint64_t wanted) const {
    uint64_t shown_bits = 0;
    std::memcpy(&shown_bits, &shown, sizeof shown_bits);
    return ((shown_bits ^ wanted) & ShowingBits(shown.glyph == glyphs_.BlankKey())) == 0;
  }
  ShownCell Wanted(const ScreenState& screen, int row, int column) const {
    return Wanted(screen.At(row, column));
  }
  ShownCell& FrontAt(int row, int column) { return front_[(row - 1) * kColumns + (column - 1)]; }
  const ShownCell& FrontAt(int row, int column) const {
    return front_[(row - 1) * kColumns + (column - 1)];
  }
  bool LooksSame(const ShownCell& a, const ShownCell& b) const {
    return LooksAlike(a, b, glyphs_.BlankKey());
  }
  bool CanErase(const Pen& pen) const;
  Pen ErasedPen() const;
  Pen ClearPen(const ScreenState& screen) const;
  bool LargerThanScreen() const;

  void Draw(const ScreenState& screen, FrameBytes& out);
  void Record(const ScreenState& screen, bool whole);
  void DrawNotice(FrameBytes& out);
  void Repaint(const ScreenState& screen, FrameBytes& out);
  void DrawChanges(FramePlan& plan, FrameBytes& out);
  bool TypesAtCursor(const ScreenState& screen) const;
  bool OnlyErases(const ScreenState& screen) const;
  // True when the cell does not look as wanted. A cell as drawn last time
  // is skipped: that frame brought the terminal to it. Inline, as the two
  // below: asked for every changed cell.
  bool NeedsDrawing(const ScreenState& screen, int row, int column) const {
    const size_t index = size_t(row - 1) * kColumns + size_t(column - 1);
    if (screen.cells[index] == drawn_.cells[index]) return false;
    return !LooksAsWanted(front_[index], WantedBits(screen.cells[index]));
  }
  bool DrawnAlready(const ScreenState& screen, int row) const;
  int NextChangedColumn(const ScreenState& screen, int row, int column, int last) const;
  void DrawRow(FramePlan& plan, int row, FrameBytes& out);
  int DrawRun(FramePlan& plan, int row, int column, FrameBytes& out);
  int PutPlainGlyphs(const FramePlan& plan, int row, int column, int last, FrameBytes& out);
  bool StartsGlyphs(const ScreenState& screen, int row, int column) const;
  bool LoneBlank(const FramePlan& plan, int row, int column, const Pen& look) const;
  int CellToDraw(const FramePlan& plan, int row, int column, int last) const;
  bool InCharset(Charset charset) const {
    return charset == Charset::kEither || (charset == Charset::kGraphics) == graphics_;
  }
  // Inline: asked for every glyph written.
  static void AppendGlyph(const Glyph& glyph, FrameBytes& out) {
    if (glyph.size == 1) {
      out.push_back(glyph.bytes[0]);
    } else {
      out.append(glyph.bytes.data(), glyph.size);
    }
  }
  void WriteLikeRun(const FramePlan& plan, int row, int column, int end, const ShownCell& wanted,
                    FrameBytes& out);
  bool UnderCursor(const ScreenState& screen, int row, int column) const {
    return screen.cursor_visible && row == screen.display_row && column == screen.display_column;
  }
  void FindBlankTail(FramePlan& plan) const;
  bool CanEraseBelow(const Pen& pen) const;
  bool EraseRun(FramePlan& plan, int row, int column, int end, int like_end, const Pen& pen,
                FrameBytes& out);
  bool RepeatRun(int row, int column, int end, FrameBytes& out);
  void DrawLastCell(const ScreenState& screen, int row, FrameBytes& out);
  ShownCell Put(const ShownCell& wanted, bool whole_pen, FrameBytes& out);
  // The cursor after writing columns cells. Autowrap is off: past the
  // terminal's last column it stays on that column. Inline, as UseCharset:
  // asked for every run written.
  void Advance(int columns) {
    if (cursor_column_ > 0) cursor_column_ = std::min(cursor_column_ + columns, columns_);
  }
  // Inline: most cells are written with the pen already in use.
  void UseLook(const Pen& look, PenUse use, FrameBytes& out) {
    if (!ShowsLook(look, use)) SetPen(look_changes_.Append(pen_, look, use, out));
  }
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
        return pen_.background == look.background && !pen_.blink && !pen_.reverse;
    }
    return false;
  }
  size_t LookChangeBytes(const Pen& look, PenUse use);
  // The terminal's pen, and its look with it: asked for at every cell.
  void SetPen(const Pen& pen) {
    pen_ = pen;
    look_ = LookOf(pen);
  }
  void UseCharset(Charset charset, FrameBytes& out) {
    if (charset == Charset::kGraphics && !graphics_) {
      out += sequence::kShiftOut;
      graphics_ = true;
    } else if (charset == Charset::kAscii && graphics_) {
      out += sequence::kShiftIn;
      graphics_ = false;
    }
  }
  // Inline: most moves asked for are to where the cursor stands.
  void MoveTo(int row, int column, FrameBytes& out) {
    if (row != cursor_row_ || column != cursor_column_) MoveElsewhere(row, column, out);
  }
  void MoveElsewhere(int row, int column, FrameBytes& out);
  void MoveWithin(int row, int column, FrameBytes& out);
  size_t WriteOverBytes(int row, int from_column, int to_column, size_t limit, char* bytes) const;
  // Room for WriteOverBytes at the longest limit a move can give it.
  static constexpr size_t kOverRoom = 16;
  void PlaceCursor(const ScreenState& screen, FrameBytes& out);
  void ShowCursor(bool shown, FrameBytes& out) {
    if (shown == cursor_shown_) return;
    out += shown ? sequence::kShowCursor : sequence::kHideCursor;
    cursor_shown_ = shown;
  }

  RenderOptions options_;
  GlyphTable glyphs_;
  std::array<Pen, 256> pens_{};           // the pen of every attribute byte in the colour mode
  std::array<uint64_t, 256> pen_bits_{};  // each as the word of a ShownCell with no glyph
  // A character code's glyph and key, and whether it shows as wanted in one
  // state of the line-drawing set. Eight bytes: a code indexes the table
  // without a multiply, in the loops over cells.
  struct CodeGlyph {
    std::array<char, 4> bytes{};  // the glyph's bytes, size of them sent
    uint8_t size = 0;
    uint8_t key = 0;
    bool shown = false;
    bool plain = false;  // shown, and not a blank
    uint64_t KeyBits() const { return KeyWordBits(key); }
  };
  static_assert(sizeof(CodeGlyph) == 8, "a code's glyph fits a word");
  using CodeGlyphs = std::array<CodeGlyph, 256>;
  // The codes' glyphs in the character set now in use.
  const CodeGlyphs& Codes() const { return code_glyphs_[graphics_ ? 1 : 0]; }
  // The cells of one row written as glyphs in one look: look_bits is the
  // word of a ShownCell with no glyph, pen_bits those of pens_.
  struct GlyphRun {
    const Cell* cells;
    ShownCell* front;
    const CodeGlyph* codes;
    const uint64_t* pen_bits;
    uint64_t look_bits;
    int Put(int column, int end, char* bytes, size_t& size) const;
  };
  // With the line-drawing set shifted out [0] and in [1].
  std::array<CodeGlyphs, 2> code_glyphs_{};
  int rows_ = 24;
  int columns_ = 80;
  bool valid_ = false;         // front_, drawn_ and the state below are the terminal's
  bool notice_shown_ = false;  // the size notice is on the terminal
  bool repainted_ = false;     // the last frame erased the terminal first
  std::array<ShownCell, ScreenState::kRows * kColumns> front_{};
  ScreenState drawn_;      // the screen last given, its changes cleared
  bool given_ = false;     // a screen has been given
  Pen pen_;                // the terminal's graphic rendition, set by SetPen
  Pen look_;               // LookOf(pen_)
  bool graphics_ = false;  // the DEC line-drawing set is shifted in
  int cursor_row_ = 0;     // where the terminal's cursor stands; 0: unknown
  int cursor_column_ = 0;
  bool cursor_shown_ = false;
  LookChanges look_changes_;  // worked out once, weighed and sent many times
  MoveTable moves_;           // likewise
  int rows_visited_ = 0;      // by the last frame
  FrameBytes bytes_;          // the frame being drawn
};

}  // namespace sweatly
