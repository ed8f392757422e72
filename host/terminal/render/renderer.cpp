#include "host/terminal/render/renderer.h"

#include <algorithm>
#include <bit>
#include <string_view>
#include <vector>

#include "host/terminal/render/cursor_moves.h"
#include "host/terminal/render/size_notice.h"
#include "host/terminal/sequences.h"

namespace sweatly {
namespace {

using namespace sequence;

// The colours of the size notice: light grey on black.
constexpr uint8_t kNoticeAttribute = 0x07;
// Everything of a larger terminal outside the screen shows the PC's border
// colour, black (the program sets no other): an erase in the pen of light
// grey on black gives it.
constexpr uint8_t kBorderAttribute = 0x07;
// Bit r - 1 for each row r of the screen.
constexpr uint32_t kEveryRow = (uint32_t{1} << ScreenState::kRows) - 1;

}  // namespace

Renderer::Renderer(RenderOptions options) : options_(options), glyphs_(options.glyphs) {
  for (int attribute = 0; attribute < 256; ++attribute) {
    pens_[attribute] = PenFor(options_.colors, uint8_t(attribute));
  }
}

void Renderer::Resize(int rows, int columns) {
  rows_ = rows;
  columns_ = columns;
  Invalidate();
}

void Renderer::Invalidate() {
  valid_ = false;
  notice_shown_ = false;
}

bool Renderer::TooSmall() const {
  return rows_ < kMinimumRows || columns_ < kMinimumColumns;
}

int Renderer::ShownRows() const {
  return std::min(rows_, ScreenState::kRows);
}

void Renderer::Frame(const ScreenState& screen, std::string& out) {
  if (TooSmall()) {
    repainted_ = !notice_shown_;
    if (repainted_) DrawNotice(out);
    Record(screen, repainted_);
    return;
  }
  repainted_ = !valid_;
  if (repainted_) Repaint(screen, out);
  // The marked rows, lowest first; all of them after a repaint.
  const uint32_t rows = repainted_ ? kEveryRow : screen.changes.marked;
  for (uint32_t left = rows; left != 0; left &= left - 1) {
    const int row = std::countr_zero(left) + 1;
    if (row > ShownRows()) break;
    DrawRow(screen, row, repainted_, out);
  }
  UseCharset(Charset::kAscii, out);
  PlaceCursor(screen, out);
  Record(screen, repainted_);
}

// Keeps what the screen holds now: its changed cells (all of them after a
// repaint, which looked at every cell) and where its cursor and selection are.
void Renderer::Record(const ScreenState& screen, bool whole) {
  given_ = true;
  if (&screen == &drawn_) return;
  if (whole) {
    drawn_ = screen;
  } else {
    drawn_.TakeChanges(screen);
  }
  drawn_.changes.Clear();
}

void Renderer::DrawNotice(std::string& out) {
  out += kHideCursor;  // it may be shown whatever we last sent
  cursor_shown_ = false;
  pen_ = look_ = Pen{};
  AppendPenReset(options_.colors, pen_, out);
  out += kHomeAndErase;
  if (options_.glyphs == GlyphMode::kLineDrawing) out += kShiftIn;
  graphics_ = false;
  UseLook(PenFor(options_.colors, kNoticeAttribute), PenUse::kGlyph, out);
  // One column short of the edge, so no line ends in the bottom-right cell.
  std::vector<std::string> lines;
  if (columns_ > 0) lines = WrapText(SizeNotice(rows_, columns_), std::max(columns_ - 1, 1));
  const int count = std::min(int(lines.size()), std::max(rows_, 0));
  const int top = (rows_ - count) / 2 + 1;
  for (int i = 0; i < count; ++i) {
    const int column = (columns_ - int(lines[i].size())) / 2 + 1;
    out += CursorMoveBytes(0, 0, top + i, column);
    out += lines[i];
  }
  cursor_row_ = cursor_column_ = 0;
  notice_shown_ = true;
  valid_ = false;
}

void Renderer::Repaint(const ScreenState& screen, std::string& out) {
  out += kHideCursor;  // it may be shown whatever we last sent
  cursor_shown_ = false;
  pen_ = ClearPen(screen);
  look_ = LookOf(pen_);
  AppendPenReset(options_.colors, pen_, out);
  out += kHomeAndErase;
  front_.fill(Shown{glyphs_.BlankKey(), ErasedPen()});
  cursor_row_ = cursor_column_ = 1;
  if (options_.glyphs == GlyphMode::kLineDrawing) {
    out += kLineDrawingAsG1;
    out += kShiftIn;
  }
  graphics_ = false;
  notice_shown_ = false;
  valid_ = true;
}

// The pen to erase the whole terminal with before a repaint: the colour of
// the screen's most common blank; on a terminal larger than the screen, that
// of its most common black blank, so that the rest shows the border colour.
// Without erasing in colour, the terminal's default.
Pen Renderer::ClearPen(const ScreenState& screen) const {
  if (options_.colors == ColorMode::kMonochrome || !options_.erase_uses_background) return Pen{};
  const Pen border = pens_[kBorderAttribute];
  const bool larger = rows_ > ScreenState::kRows || columns_ > kColumns;
  std::array<int, 8> count{};
  std::array<Pen, 8> pen{};
  for (int row = 1; row <= ShownRows(); ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const Shown wanted = Wanted(screen.At(row, column));
      if (!Blank(wanted) || wanted.pen.blink()) continue;
      if (larger && wanted.pen.background() != border.background()) continue;
      if (count[wanted.pen.background()]++ == 0) pen[wanted.pen.background()] = wanted.pen;
    }
  }
  const auto most = std::max_element(count.begin(), count.end());
  if (*most == 0) return larger ? border : Pen{};
  return pen[most - count.begin()];
}

// Draws the cells of a row's marked span (of all of it, whole) that do not
// look as wanted, left to right. A cell as it was drawn last time shows
// already.
void Renderer::DrawRow(const ScreenState& screen, int row, bool whole, std::string& out) {
  const ChangedSpan span = whole ? ChangedSpan{1, kColumns} : screen.changes.Row(row);
  const Cell* const now = &screen.At(row, 1);
  const Cell* const before = &drawn_.At(row, 1);
  for (int column = span.first; column <= span.last;) {
    if (!whole && now[column - 1] == before[column - 1]) {
      ++column;
    } else if (const Shown wanted = Wanted(now[column - 1]);
               LooksSame(FrontAt(row, column), wanted)) {
      ++column;
    } else {
      column = DrawFrom(screen, row, column, wanted, out);
    }
  }
}

// Draws the cell at column, which needs it, and the cells after it that go
// with it; returns the column after the last one drawn. A run of blanks may
// go as one erase, and a run of like glyphs as one repeat, where the
// terminal has them and that is shorter; otherwise the cell is written with
// the cells after it that go in the same pen and character set.
int Renderer::DrawFrom(const ScreenState& screen, int row, int column, const Shown& wanted,
                       std::string& out) {
  int decided = column;  // the cells up to here are written, blanks or not
  if (Blank(wanted) && CanErase(wanted.pen)) {
    const Run run = LikeRun(screen, row, column);
    if (const int erased = Erase(screen, run, out)) return erased + 1;
    decided = run.end;
  }
  // The cursor stays shown only while cells are typed where it stands.
  if (cursor_shown_ && (row != cursor_row_ || column != cursor_column_)) ShowCursor(false, out);
  if (AtBottomRight(row, column)) {
    DrawBottomRight(screen, row, out);
    return column + 1;
  }
  MoveTo(row, column, out);
  if (!options_.repeats_characters) return WriteStretch(screen, row, column, decided, out);
  // Each cell alone, so that a run of like ones after it can be repeated.
  WriteStretch(screen, row, column, column, out);
  if (const int repeated = Repeat(LikeRun(screen, row, column), out)) return repeated + 1;
  return column + 1;
}

// Writes the cell at column, in the pen and character set it needs, and
// after it, with no move between, each cell that needs drawing in that pen
// and character set: glyphs, and blanks up to decided (an erase is weighed
// for any other), short of the bottom-right cell and of one under the cursor
// (which gets its whole pen). Returns the column after the last written.
int Renderer::WriteStretch(const ScreenState& screen, int row, int column, int decided,
                           std::string& out) {
  const Cell* const now = &screen.At(row, 1);
  Shown* const front = &FrontAt(row, 1);
  Shown cell = Wanted(now[column - 1]);
  // Some terminals draw the cursor in the colours of the cell under it: that
  // blank gets its whole pen.
  const bool whole_pen = !Blank(cell) || UnderCursor(screen, row, column);
  UseLook(cell.pen, whole_pen ? PenUse::kGlyph : PenUse::kBlank, out);
  UseCharset(glyphs_[cell.glyph].charset, out);
  const Pen look = look_;
  const int limit = std::max(LastInStretch(row), column);
  // Room for the longest glyph in every cell the stretch may reach, cut to
  // what is written.
  const size_t at = out.size();
  out.resize(at + Glyph::kMostBytes * size_t(limit - column + 1));
  char* to = out.data() + at;
  int next = column;
  for (;;) {
    front[next - 1] = Shown{cell.glyph, look};
    const Glyph& glyph = glyphs_[cell.glyph];
    for (uint8_t i = 0; i < glyph.size; ++i) *to++ = glyph.bytes[i];
    if (++next > limit) break;
    cell = Wanted(now[next - 1]);
    if (LooksSame(front[next - 1], cell)) break;  // a move, or writing over, is weighed
    if (!JoinsStretch(screen, row, next, decided, cell, look)) break;
    if (!InCharset(glyphs_[cell.glyph].charset)) break;
  }
  out.resize(size_t(to - out.data()));
  cursor_column_ = std::min(next, columns_);
  return next;
}

// True when the cell at column, which needs drawing, can be written in a
// stretch drawn with look: a glyph in just that look; a blank that shows in
// it, not under the cursor, and decided, or alone between glyphs, where an
// erase and the move over it are never shorter than the blank.
bool Renderer::JoinsStretch(const ScreenState& screen, int row, int column, int decided,
                            const Shown& wanted, const Pen& look) const {
  if (!Blank(wanted)) return look == wanted.pen;
  if (UnderCursor(screen, row, column) || !BlankLooksSame(look, wanted.pen)) return false;
  return column <= decided || (column < kColumns && !Blank(Wanted(screen.At(row, column + 1))));
}

// The last column a stretch of glyphs may reach on row: the bottom-right
// cell is drawn on its own, and with repeats each cell is.
int Renderer::LastInStretch(int row) const {
  if (options_.repeats_characters) return 0;
  return AtBottomRight(row, kColumns) ? kColumns - 1 : kColumns;
}

// The cells from column on that look like it.
Renderer::Run Renderer::LikeRun(const ScreenState& screen, int row, int column) const {
  const Cell* const cells = &screen.At(row, 1);
  const Shown first = Wanted(cells[column - 1]);
  Run run{row, column, column, column};
  for (int next = column + 1; next <= kColumns; ++next) {
    const Cell cell = cells[next - 1];
    if (!(cell == cells[column - 1]) && !LooksSame(first, Wanted(cell))) break;
    run.like_end = next;
    if (!LooksSame(front_[(row - 1) * kColumns + next - 1], first)) run.end = next;
  }
  return run;
}

// Erases a run of blanks (or the rest of the row, or of the screen, when
// all the cells there are like them) if that is shorter than writing them;
// returns the last column erased, or 0.
int Renderer::Erase(const ScreenState& screen, const Run& run, std::string& out) {
  const Pen pen = Wanted(screen.At(run.row, run.first)).pen;
  const int count = run.end - run.first + 1;
  const bool to_row_end = run.like_end == kColumns && columns_ == kColumns;
  int last_row = run.row;
  int end = run.end;
  std::string_view erase;  // the erase to the end of something; none: CSI count X
  if (to_row_end && run.row < ShownRows() && RowsBelowAreBlank(screen, run.row, pen)) {
    erase = kEraseBelow;
    end = kColumns;
    last_row = ShownRows();
  } else {
    // Writing the blanks instead: a byte each, in the pen they need.
    const size_t written = size_t(count) + LookChangeSize(pen, PenUse::kBlank);
    const size_t pen_bytes = LookChangeSize(pen, PenUse::kErase);
    // The bottom-right cell cannot be written: it is erased.
    const bool last_cell = to_row_end && AtBottomRight(run.row, run.end);
    if (to_row_end && (kEraseLine.size() + pen_bytes < written || last_cell)) {
      erase = kEraseLine;
      end = kColumns;
    } else if (2 * CsiWithCountSize(count) + pen_bytes >= written) {
      // Erasing the characters is no shorter, counting the move over them
      // that writing them would not need (CSI n C, as long as CSI n X).
      return 0;
    }
  }
  MoveTo(run.row, run.first, out);
  UseLook(pen, PenUse::kErase, out);
  if (erase.empty()) {
    AppendCsiWithCount(count, kEraseCharacters, out);
  } else {
    out += erase;
  }
  // The erased cells run on from the first to end of the last row.
  std::fill(&FrontAt(run.row, run.first), &FrontAt(last_row, end) + 1,
            Shown{glyphs_.BlankKey(), ErasedPen()});
  return end;
}

// True when the rows below row hold only blanks that look like one of pen,
// and erasing to the end of the terminal leaves nothing beside the screen
// coloured.
bool Renderer::RowsBelowAreBlank(const ScreenState& screen, int row, const Pen& pen) const {
  if (options_.colors == ColorMode::kMonochrome
          ? !(pen == Pen{})
          : columns_ != kColumns || rows_ > ScreenState::kRows) {
    return false;
  }
  for (int below = row + 1; below <= ShownRows(); ++below) {
    for (int column = 1; column <= kColumns; ++column) {
      const Shown wanted = Wanted(screen.At(below, column));
      if (!Blank(wanted) || !BlankLooksSame(wanted.pen, pen)) return false;
    }
  }
  return true;
}

// Sends the cells of the run after its first, just written, as a repeat of
// it if that is shorter than writing them; returns the last column sent, or 0.
int Renderer::Repeat(const Run& run, std::string& out) {
  const Shown shown = FrontAt(run.row, run.first);
  const Glyph& glyph = glyphs_[shown.glyph];
  // Whether a repeat maps through the line-drawing set differs among
  // terminals, and some repeat only single-byte characters.
  if (glyph.charset == Charset::kGraphics || glyph.size > 1) return 0;
  const int end = AtBottomRight(run.row, run.end) ? run.end - 1 : run.end;
  const int count = end - run.first;
  if (count < 1 || CsiWithCountSize(count) >= size_t(count)) return 0;
  AppendCsiWithCount(count, kRepeatCharacter, out);
  Advance(count);
  // Some terminals take a repeat up to the last column as having filled it,
  // so the next character would wrap.
  if (cursor_column_ >= columns_) cursor_row_ = cursor_column_ = 0;
  std::fill(&FrontAt(run.row, run.first + 1), &FrontAt(run.row, end) + 1, shown);
  return end;
}

// The bottom-right cell of the terminal: writing it could scroll a terminal
// that wraps, so its glyph is written one column to the left and pushed into
// place by inserting a blank, and the cell to its left is written again.
void Renderer::DrawBottomRight(const ScreenState& screen, int row, std::string& out) {
  MoveTo(row, kColumns - 1, out);
  const Shown last = Wanted(screen.At(row, kColumns));
  Put(last, false, out);
  FrontAt(row, kColumns) = Shown{last.glyph, look_};
  out += kBackspace;
  out += kInsertBlank;
  cursor_column_ = kColumns - 1;
  const Shown before = Wanted(screen.At(row, kColumns - 1));
  Put(before, false, out);
  FrontAt(row, kColumns - 1) = Shown{before.glyph, look_};
}

void Renderer::ChangeLook(const Pen& look, PenUse use, std::string& out) {
  const PenChange change = CheapestPenChange(options_.colors, pen_, look, use);
  AppendPenChange(options_.colors, pen_, change, out);
  pen_ = change.pen;
  look_ = LookOf(pen_);
}

// The bytes of the pen change UseLook would send.
size_t Renderer::LookChangeSize(const Pen& look, PenUse use) const {
  if (ShowsLook(look, use)) return 0;
  return CheapestPenChange(options_.colors, pen_, look, use).size;
}

// True when an erase can give a blank drawn with pen: erased cells take the
// background (on bce terminals) and nothing else of the pen.
bool Renderer::CanErase(const Pen& pen) const {
  if (options_.colors == ColorMode::kMonochrome) return pen == Pen{};
  return options_.erase_uses_background && !pen.blink();
}

// What an erase leaves in a cell with the current pen.
Pen Renderer::ErasedPen() const {
  if (options_.colors == ColorMode::kMonochrome || !options_.erase_uses_background) return Pen{};
  return Pen{pen_.foreground(), pen_.background()};
}

// Moves the cursor by the shortest move, or, to the right, by a move along
// the column and the cells between written again where that is shorter.
void Renderer::MoveElsewhere(int row, int column, std::string& out) {
  const CursorMove move = CursorMove::Shortest(cursor_row_, cursor_column_, row, column);
  const bool rightwards = cursor_row_ > 0 && column > cursor_column_ && !cursor_shown_;
  const CursorMove vertical = rightwards ? CursorMove::Vertical(cursor_row_, row) : CursorMove{};
  std::array<char, 16> over;
  const size_t over_size =
      rightwards && vertical.size() < move.size()
          ? WriteOver(row, column, std::min(move.size() - vertical.size(), over.size()), over)
          : 0;
  if (over_size > 0) {
    vertical.AppendTo(out);
    out.append(over.data(), over_size);
  } else {
    move.AppendTo(out);
  }
  cursor_row_ = row;
  cursor_column_ = column;
}

// The bytes of the cells of row from the cursor's column up to column,
// written again, if each shows the same written in the pen and the
// character set in use and they take fewer than limit bytes; 0 when not.
size_t Renderer::WriteOver(int row, int column, size_t limit, std::array<char, 16>& bytes) const {
  size_t used = 0;
  for (int over = cursor_column_; over < column; ++over) {
    const Shown& shown = front_[(row - 1) * kColumns + (over - 1)];
    const Glyph& glyph = glyphs_[shown.glyph];
    if (used + glyph.size >= limit || !InCharset(glyph.charset) ||
        !LooksSame(shown, {shown.glyph, look_})) {
      return 0;
    }
    std::copy_n(glyph.bytes.begin(), glyph.size, bytes.begin() + used);
    used += glyph.size;
  }
  return used;
}

// The shown cursor where the screen has it; a hidden one, after it is
// hidden, on the selection (where screen readers look), if there is one.
void Renderer::PlaceCursor(const ScreenState& screen, std::string& out) {
  if (screen.cursor_visible && screen.display_row <= ShownRows()) {
    MoveTo(screen.display_row, screen.display_column, out);
    ShowCursor(true, out);
    return;
  }
  ShowCursor(false, out);
  if (screen.selection_row >= 1 && screen.selection_row <= ShownRows() &&
      screen.selection_column >= 1 && screen.selection_column <= kColumns) {
    MoveTo(screen.selection_row, screen.selection_column, out);
  }
}

void Renderer::ShowCursor(bool shown, std::string& out) {
  if (shown == cursor_shown_) return;
  out += shown ? kShowCursor : kHideCursor;
  cursor_shown_ = shown;
}

}  // namespace sweatly
