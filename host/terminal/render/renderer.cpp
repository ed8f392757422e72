// The renderer keeps a front buffer of what the terminal shows and sends only
// the cells that differ from the program's screen, with the cheapest cursor
// moves (line feeds among them; with autowrap off the cursor stays on the
// last column) and pen changes between them (reverse video where the colours
// swap, only the background for a blank); runs of like cells go as one erase
// or one repeat where the terminal has them and that is shorter.
#include "host/terminal/render/renderer.h"

#include <algorithm>
#include <bit>
#include <cstring>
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

}  // namespace

Renderer::Renderer(RenderOptions options)
    : options_(options), glyphs_(options.glyphs), look_changes_(options.colors) {
  for (int code = 0; code < 256; ++code) {
    pens_[code] = PenFor(options_.colors, uint8_t(code));
    pen_bits_[code] = std::bit_cast<uint64_t>(ShownCell{0, pens_[code]});
    const uint8_t key = glyphs_.Key(uint8_t(code));
    const Glyph& glyph = glyphs_[key];
    const bool either = glyph.charset == Charset::kEither;
    const bool blank = key == glyphs_.BlankKey();
    for (const bool graphics : {false, true}) {
      const bool shown =
          either || glyph.charset == (graphics ? Charset::kGraphics : Charset::kAscii);
      code_glyphs_[graphics ? 1 : 0][code] =
          CodeGlyph{glyph.bytes, glyph.size, key, shown, shown && !blank};
    }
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

void Renderer::Frame(const ScreenState& screen, std::string& out) {
  rows_visited_ = 0;
  bytes_.clear();
  Draw(screen, bytes_);
  Record(screen, repainted_);
  out.append(bytes_.View());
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

void Renderer::Draw(const ScreenState& screen, FrameBytes& out) {
  if (TooSmall()) {
    repainted_ = !notice_shown_;
    if (repainted_) DrawNotice(out);
    return;
  }
  const bool repaint = !valid_;
  repainted_ = repaint;
  if (repaint) Repaint(screen, out);
  FramePlan plan{.screen = screen, .every_cell = repaint, .blank_tail_pen = Pen{}};
  // The cursor is hidden while cells are written away from it; a frame that
  // only types at the cursor leaves it shown.
  if (!repaint && cursor_shown_) {
    plan.typing = TypesAtCursor(screen);
    plan.keep_cursor = plan.typing || OnlyErases(screen);
  }
  DrawChanges(plan, out);
  UseCharset(Charset::kAscii, out);
  PlaceCursor(screen, out);
}

// True when the cursor stays shown and every cell to draw is a blank that an
// erase can give: erasing leaves the cursor's look alone, so it need not be
// hidden for it.
bool Renderer::OnlyErases(const ScreenState& screen) const {
  if (!screen.cursor_visible || screen.display_row > ShownRows()) return false;
  for (int row = screen.changes.NextMarkedRow(0); row != 0 && row <= ShownRows();
       row = screen.changes.NextMarkedRow(row)) {
    const ChangedSpan span = screen.changes.Row(row);
    if (DrawnAlready(screen, row)) continue;
    for (int column = span.first; column <= span.last; ++column) {
      if (!NeedsDrawing(screen, row, column)) continue;
      const ShownCell wanted = Wanted(screen, row, column);
      if (wanted.glyph != glyphs_.BlankKey() || !CanErase(wanted.pen)) return false;
    }
  }
  return true;
}

// True when the cursor stays shown and every cell to draw is in one run on
// its row that starts at it: the cursor only steps along the cells written
// at it and ends among them (or just after), so hiding it would show
// nothing different.
bool Renderer::TypesAtCursor(const ScreenState& screen) const {
  const int row = screen.display_row;
  if (!screen.cursor_visible || row > ShownRows() || row != cursor_row_ || cursor_column_ == 0) {
    return false;
  }
  int first = 0;
  int last = 0;
  for (int r = screen.changes.NextMarkedRow(0); r != 0 && r <= ShownRows();
       r = screen.changes.NextMarkedRow(r)) {
    const ChangedSpan span = screen.changes.Row(r);
    if (DrawnAlready(screen, r)) continue;
    for (int column = span.first; column <= span.last; ++column) {
      if (!NeedsDrawing(screen, r, column)) continue;
      if (r != row || (first != 0 && column != last + 1)) return false;
      if (first == 0) first = column;
      last = column;
    }
  }
  if (first == 0) return true;
  // A run into the last column may need the bottom-right cell's moves.
  return first == cursor_column_ && last < columns_ && screen.display_column >= first &&
         screen.display_column <= last + 1;
}

bool Renderer::TooSmall() const {
  return rows_ < kMinimumRows || columns_ < kMinimumColumns;
}

int Renderer::ShownRows() const {
  return std::min(rows_, ScreenState::kRows);
}

bool Renderer::LargerThanScreen() const {
  return rows_ > ScreenState::kRows || columns_ > kColumns;
}

// True when an erase can give a blank drawn with pen: erased cells take the
// background (on bce terminals) and nothing else of the pen.
bool Renderer::CanErase(const Pen& pen) const {
  if (options_.colors == ColorMode::kMonochrome) return pen == Pen{};
  return options_.erase_uses_background && !pen.blink;
}

// What an erase leaves in a cell with the current pen.
Pen Renderer::ErasedPen() const {
  if (options_.colors == ColorMode::kMonochrome || !options_.erase_uses_background) return Pen{};
  return Pen{pen_.foreground, pen_.background, false, false, false};
}

// The pen to erase the whole terminal with before a repaint: the colour of
// the screen's most common blank; on a terminal larger than the screen, that
// of its most common black blank, so that the rest shows the border colour.
// Without erasing in colour, the terminal's default.
Pen Renderer::ClearPen(const ScreenState& screen) const {
  if (options_.colors == ColorMode::kMonochrome || !options_.erase_uses_background) return Pen{};
  const Pen border = pens_[kBorderAttribute];
  const bool larger = LargerThanScreen();
  std::array<int, 8> count{};
  std::array<Pen, 8> pen{};
  for (int row = 1; row <= ShownRows(); ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      ShownCell wanted = Wanted(screen, row, column);
      if (wanted.glyph != glyphs_.BlankKey() || wanted.pen.blink) continue;
      if (larger && wanted.pen.background != border.background) continue;
      if (count[wanted.pen.background]++ == 0) pen[wanted.pen.background] = wanted.pen;
    }
  }
  auto most = std::max_element(count.begin(), count.end());
  if (*most == 0) return larger ? border : Pen{};
  return pen[most - count.begin()];
}

void Renderer::DrawNotice(FrameBytes& out) {
  out += kHideCursor;  // it may be shown whatever we last sent
  cursor_shown_ = false;
  SetPen(Pen{});
  std::string reset;
  AppendPenReset(options_.colors, pen_, reset);
  out += reset;
  out += kHomeAndErase;
  if (options_.glyphs == GlyphMode::kLineDrawing) out += kShiftIn;
  graphics_ = false;
  UseLook(PenFor(options_.colors, kNoticeAttribute), PenUse::kGlyph, out);
  // One column short of the edge, so no line ends in the bottom-right cell.
  std::vector<std::string> lines;
  if (columns_ > 0) lines = WrapText(SizeNotice(rows_, columns_), std::max(columns_ - 1, 1));
  int count = std::min(int(lines.size()), std::max(rows_, 0));
  int top = (rows_ - count) / 2 + 1;
  for (int i = 0; i < count; ++i) {
    int column = (columns_ - int(lines[i].size())) / 2 + 1;
    out += CursorMove(0, 0, top + i, column);
    out += lines[i];
  }
  cursor_row_ = cursor_column_ = 0;
  notice_shown_ = true;
  valid_ = false;
}

void Renderer::Repaint(const ScreenState& screen, FrameBytes& out) {
  out += kHideCursor;  // it may be shown whatever we last sent
  cursor_shown_ = false;
  SetPen(ClearPen(screen));
  std::string reset;
  AppendPenReset(options_.colors, pen_, reset);
  out += reset;
  out += kHomeAndErase;
  front_.fill(ShownCell{glyphs_.BlankKey(), ErasedPen()});
  cursor_row_ = cursor_column_ = 1;
  if (options_.glyphs == GlyphMode::kLineDrawing) {
    out += kLineDrawingAsG1;
    out += kShiftIn;
  }
  graphics_ = false;
  notice_shown_ = false;
  valid_ = true;
}

// Draws the rows marked as changed (all of them in a repaint).
void Renderer::DrawChanges(FramePlan& plan, FrameBytes& out) {
  constexpr uint32_t kEveryRow = (uint32_t{1} << ScreenState::kRows) - 1;
  const uint32_t rows = plan.every_cell ? kEveryRow : plan.screen.changes.marked;
  // Bit r - 1 for row r, lowest first. A marked row whose cells are back to
  // those drawn last time finds none changed in DrawRow: nothing is written
  // for it.
  for (uint32_t left = rows; left != 0; left &= left - 1) {
    const int row = std::countr_zero(left) + 1;
    if (row > ShownRows()) break;
    DrawRow(plan, row, out);
  }
}

// Draws the cells of a row that do not look as wanted, within the marked span.
void Renderer::DrawRow(FramePlan& plan, int row, FrameBytes& out) {
  ++rows_visited_;
  const ChangedSpan span =
      plan.every_cell ? ChangedSpan{1, kColumns} : plan.screen.changes.Row(row);
  int column = span.first;
  while (column <= span.last) {
    if (!plan.every_cell) {
      column = NextChangedColumn(plan.screen, row, column, span.last);
      if (column > span.last) break;
    }
    // The cell differs from the one drawn last time (or every cell is
    // looked at): it is drawn unless it looks as wanted already.
    if (LooksAsWanted(FrontAt(row, column), WantedBits(plan.screen.At(row, column)))) {
      ++column;
      continue;
    }
    if (!plan.keep_cursor) ShowCursor(false, out);
    // A glyph starts as DrawRun would start it, with the move and the pen;
    // then it and the plain glyphs after it go at once, unless a repeat
    // could take it (then DrawRun does, with nothing left to move or set).
    // A blank starts them only where it stands alone at the cursor.
    bool plain = false;
    if (StartsGlyphs(plan.screen, row, column)) {
      const ShownCell wanted = Wanted(plan.screen, row, column);
      MoveTo(row, column, out);
      UseLook(wanted.pen, PenUse::kGlyph, out);
      UseCharset(glyphs_[wanted.glyph].charset, out);
      plain = true;
    } else {
      plain = row == cursor_row_ && column == cursor_column_ && LoneBlank(plan, row, column, look_);
    }
    const int after = plain ? PutPlainGlyphs(plan, row, column, span.last, out) : column;
    column = after > column ? after : DrawRun(plan, row, column, out);
  }
}

// Writes the glyphs from column to end whose pen has the run's look, in the
// character set the terminal has, and that do not look right yet; returns
// the column of the first other cell (or end + 1). Each glyph's four bytes
// are copied whole and only its size counted.
int Renderer::GlyphRun::Put(int column, int end, char* bytes, size_t& size) const {
  // Held in locals: the bytes written could otherwise be taken to change
  // any of them, and each would be read again for every cell.
  const Cell* const row = cells;
  const CodeGlyph* const table = codes;
  const uint64_t* const pens = pen_bits;
  const uint64_t look = look_bits;
  const Cell* cell = row + (column - 1);
  const Cell* const stop = row + end;
  ShownCell* shown = front + (column - 1);
  char* written = bytes + size;
  for (; cell < stop; ++cell, ++shown) {
    if (pens[cell->attribute] != look) break;
    const CodeGlyph& code = table[cell->code];
    // As words: a glyph looks like another only with the same bits. They
    // are read and stored as words too, through no ShownCell: the compiler
    // then keeps no copy of one.
    const uint64_t wanted = look | code.KeyBits();
    uint64_t was = 0;
    std::memcpy(&was, shown, sizeof was);
    if (!code.plain || was == wanted) break;
    std::memcpy(written, code.bytes.data(), sizeof code.bytes);
    written += code.size;
    std::memcpy(static_cast<void*>(shown), &wanted, sizeof wanted);
  }
  size = size_t(written - bytes);
  return int(cell - row) + 1;
}

// Writes the cells from column on, where the cursor stands, that need only
// their glyph written: not blanks (an erase may take those), in the pen and
// the character set the terminal has, none that a repeat could take with
// the cell after it, not the bottom-right cell, each one needing drawing.
// Returns the column after them: most cells of a changed row go this way,
// with the same bytes DrawRun would send for them.
int Renderer::PutPlainGlyphs(const FramePlan& plan, int row, int column, int last,
                             FrameBytes& out) {
  const int end = row == rows_ && columns_ == kColumns ? std::min(last, kColumns - 1) : last;
  const Pen look = look_;
  const uint8_t blank = glyphs_.BlankKey();
  const Cell* const cells = &plan.screen.cells[size_t(row - 1) * kColumns];
  ShownCell* const front = &front_[size_t(row - 1) * kColumns];
  // Written in place, with room for a row's glyphs. Each glyph's four bytes
  // are copied whole and only its size counted.
  constexpr size_t kGlyphBytes = sizeof(Glyph::bytes);
  char* const bytes = out.Reserve(kColumns * kGlyphBytes);
  size_t size = 0;
  const int first = column;
  // The attribute of the last glyph written, whose pen is the look.
  int look_attribute = -1;
  const bool repeats = options_.repeats_characters;
  const uint64_t look_bits = std::bit_cast<uint64_t>(ShownCell{0, look});
  // Most cells are glyphs whose pen has the look already: they go in a loop
  // of their own, with the fewest tests, and the others one by one below.
  const GlyphRun run{cells, front, Codes().data(), pen_bits_.data(), look_bits};
  for (; column <= end; ++column) {
    if (!repeats) {
      column = run.Put(column, end, bytes, size);
      if (column > end) break;
    }
    const Cell cell = cells[column - 1];
    const uint8_t glyph_key = glyphs_.Key(cell.code);
    const bool in_look = cell.attribute == look_attribute;
    if (LooksAsWanted(front[column - 1], WantedBits(cell))) {
      // One or two cells that look right already before one that does not:
      // written over, as the step over them would be (MoveTo).
      const int next = CellToDraw(plan, row, column + 1, std::min(end, column + 2));
      const size_t over =
          next == 0 || cursor_shown_
              ? 0
              : WriteOverBytes(row, column, next, next - column == 1 ? 3 : 4, bytes + size);
      if (over == 0) break;
      size += over;
      column = next - 1;
      continue;
    }
    if (glyph_key == blank) {
      // A lone blank between glyphs goes as one too, where DrawRun would
      // write it as it is: no erase or repeat can take it alone.
      if (!LoneBlank(plan, row, column, look)) break;
      const Glyph& glyph = glyphs_[blank];
      std::memcpy(bytes + size, glyph.bytes.data(), kGlyphBytes);
      size += glyph.size;
      front[column - 1] = ShownCell{blank, look};
      continue;
    }
    if (!in_look && !(pens_[cell.attribute] == look)) break;
    look_attribute = cell.attribute;
    const Glyph& glyph = glyphs_[glyph_key];
    const ShownCell wanted{glyph_key, look};
    if (!InCharset(glyph.charset)) break;
    if (options_.repeats_characters && column < kColumns &&
        LooksSame(Wanted(cells[column]), wanted)) {
      break;
    }
    std::memcpy(bytes + size, glyph.bytes.data(), kGlyphBytes);
    size += glyph.size;
    front[column - 1] = wanted;
  }
  out.Commit(size);
  Advance(column - first);
  return column;
}

// True when the cell at column holds a glyph (not a blank) outside the
// bottom-right cell: DrawRun would move to it and set its pen and character
// set first whatever follows, so that can be done before PutPlainGlyphs.
bool Renderer::StartsGlyphs(const ScreenState& screen, int row, int column) const {
  if (glyphs_.Key(screen.At(row, column).code) == glyphs_.BlankKey()) return false;
  return !(row == rows_ && columns_ == kColumns && column == kColumns);
}

// True when the blank at column, where the cursor stands, is one DrawRun
// would write as it is with the pen whose look is look: a glyph follows it
// (so no erase or repeat takes it), its background shows already, and the
// display's cursor is not on it (that blank gets its whole pen).
bool Renderer::LoneBlank(const FramePlan& plan, int row, int column, const Pen& look) const {
  if (column >= kColumns) return false;
  const Cell* const cells = &plan.screen.At(row, 1);
  return glyphs_.Key(cells[column].code) != glyphs_.BlankKey() &&
         BlankLooksSame(look, pens_[cells[column - 1].attribute]) &&
         !UnderCursor(plan.screen, row, column) && InCharset(glyphs_[glyphs_.BlankKey()].charset);
}

// The first column from column to last whose cell does not look as wanted,
// or 0.
int Renderer::CellToDraw(const FramePlan& plan, int row, int column, int last) const {
  for (; column <= last; ++column) {
    if (!LooksAsWanted(FrontAt(row, column), WantedBits(plan.screen.At(row, column))))
      return column;
  }
  return 0;
}

// True when the row's cells are those drawn last time: it already looks
// right. Most rows of most frames are, so they are compared as bytes.
bool Renderer::DrawnAlready(const ScreenState& screen, int row) const {
  static_assert(sizeof(Cell) == 2, "cells compare as their two bytes");
  const size_t first = size_t(row - 1) * kColumns;
  return std::memcmp(&screen.cells[first], &drawn_.cells[first], kColumns * sizeof(Cell)) == 0;
}

// The first column from column to last whose cell differs from the one
// drawn last time, or last + 1: most cells of a changed row have not
// changed, and they are compared four at a time, as words whose lowest
// differing bits tell the cell.
int Renderer::NextChangedColumn(const ScreenState& screen, int row, int column, int last) const {
  static_assert(sizeof(Cell) == 2, "four cells compare as eight bytes");
  const size_t first = size_t(row - 1) * kColumns;
  const Cell* now = &screen.cells[first];
  const Cell* drawn = &drawn_.cells[first];
  int index = column - 1;
  for (; index + 4 <= last; index += 4) {
    uint64_t now_cells = 0;
    uint64_t drawn_cells = 0;
    std::memcpy(&now_cells, now + index, sizeof now_cells);
    std::memcpy(&drawn_cells, drawn + index, sizeof drawn_cells);
    const uint64_t differ = now_cells ^ drawn_cells;
    if (differ == 0) continue;
    const int bit = std::endian::native == std::endian::little ? std::countr_zero(differ)
                                                               : std::countl_zero(differ);
    return index + bit / 16 + 1;
  }
  while (index < last && now[index] == drawn[index]) ++index;
  return index + 1;
}

// Draws the changed cell at column and the like cells after it; returns the
// column after the last one drawn.
int Renderer::DrawRun(FramePlan& plan, int row, int column, FrameBytes& out) {
  const ScreenState& screen = plan.screen;
  const ShownCell first = Wanted(screen, row, column);
  const bool bottom_row = row == rows_ && columns_ == kColumns;
  // The cells after it that look like it; end is the last of them that changed.
  int end = column;
  int like_end = column;
  const Cell* const cells = &screen.At(row, 1);
  const ShownCell* const front = &FrontAt(row, 1);
  const Cell start = cells[column - 1];
  // Four cells equal to the first one at a time, as a word; then one by one.
  const uint64_t four_starts = uint64_t{std::bit_cast<uint16_t>(start)} * 0x0001000100010001;
  // LooksSame against the first cell, as words: a shown cell with another
  // glyph differs in its glyph's bits whatever the foreground does.
  const uint64_t first_bits = std::bit_cast<uint64_t>(first);
  const uint64_t looks = ShowingBits(first.glyph == glyphs_.BlankKey());
  while (like_end + 4 <= kColumns) {
    uint64_t four = 0;
    std::memcpy(&four, cells + like_end, sizeof four);
    if (four != four_starts) break;
    // The last of the four that does not look like the first, if any: most
    // often all of them or none.
    for (int i = 3; i >= 0; --i) {
      if (((std::bit_cast<uint64_t>(front[like_end + i]) ^ first_bits) & looks) != 0) {
        end = like_end + i + 1;
        break;
      }
    }
    like_end += 4;
  }
  while (like_end < kColumns) {
    // A cell equal to the first one looks like it without asking.
    const Cell cell = cells[like_end];
    if (!(cell == start) && ((WantedBits(cell) ^ first_bits) & looks) != 0) break;
    ++like_end;
    if (!LooksSame(front[like_end - 1], first)) end = like_end;
  }
  // An erase leaves the cursor where it is: not while typing at it.
  if (first.glyph == glyphs_.BlankKey() && !plan.typing &&
      EraseRun(plan, row, column, end, like_end, first.pen, out)) {
    return end + 1;
  }
  if (bottom_row && column == kColumns) {
    DrawLastCell(screen, row, out);
    return kColumns + 1;
  }
  if (bottom_row && end == kColumns) --end;  // the last cell has its own way
  MoveTo(row, column, out);
  // Some terminals draw the cursor in the colours of the cell under it: that
  // blank gets its whole pen.
  FrontAt(row, column) = Put(first, UnderCursor(screen, row, column), out);
  if (end > column && !(options_.repeats_characters && RepeatRun(row, column, end, out))) {
    WriteLikeRun(plan, row, column + 1, end, first, out);
  }
  return end + 1;
}

// Writes the cells from column to end that do not look like wanted yet, all
// in one pass: the pen and the character set stay as the first one left
// them, and cells that look right already are moved over.
void Renderer::WriteLikeRun(const FramePlan& plan, int row, int column, int end,
                            const ShownCell& wanted, FrameBytes& out) {
  const Glyph& glyph = glyphs_[wanted.glyph];
  const ScreenState& screen = plan.screen;
  const int cursor_column =
      screen.cursor_visible && row == screen.display_row ? screen.display_column : 0;
  ShownCell shown = FrontAt(row, column - 1);  // as the last one was written
  ShownCell* const front = &front_[size_t(row - 1) * kColumns];
  // Cells written at the cursor, in the pen and the character set the last
  // one left (what Put would send), are counted and sent at once.
  int pending = 0;
  const auto flush = [&] {
    if (glyph.size == 1) {
      out.append(size_t(pending), glyph.bytes[0]);
    } else {
      for (int i = 0; i < pending; ++i) out.append(glyph.bytes.data(), glyph.size);
    }
    Advance(pending);
    pending = 0;
  };
  // The column the next cell written at the cursor lands in (0 off the row),
  // held here as the cursor changes only in the moves and writes below.
  int next_at = row == cursor_row_ ? cursor_column_ : 0;
  for (; column <= end; ++column) {
    if (LooksSame(front[column - 1], wanted)) continue;
    if (column == cursor_column || column != next_at + pending) {
      flush();
      MoveTo(row, column, out);
      shown = Put(wanted, column == cursor_column, out);
      next_at = row == cursor_row_ ? cursor_column_ : 0;
    } else {
      ++pending;
    }
    front[column - 1] = shown;
  }
  flush();
}

// The rows at the bottom of the screen that hold only blanks of one look.
void Renderer::FindBlankTail(FramePlan& plan) const {
  const ScreenState& screen = plan.screen;
  plan.blank_tail_row = ShownRows() + 1;
  plan.blank_tail_pen = Wanted(screen, ShownRows(), 1).pen;
  for (int row = ShownRows(); row >= 1; --row) {
    const Cell* const cells = &screen.At(row, 1);
    // Most such rows are one cell throughout: then its first cell tells.
    if (std::memcmp(cells, cells + 1, (kColumns - 1) * sizeof(Cell)) == 0) {
      const ShownCell wanted = Wanted(cells[0]);
      if (wanted.glyph != glyphs_.BlankKey() || !BlankLooksSame(wanted.pen, plan.blank_tail_pen)) {
        return;
      }
      plan.blank_tail_row = row;
      continue;
    }
    for (int column = 1; column <= kColumns; ++column) {
      // A cell like the one before it looks as that one does.
      if (column > 1 && cells[column - 1] == cells[column - 2]) continue;
      ShownCell wanted = Wanted(cells[column - 1]);
      if (wanted.glyph != glyphs_.BlankKey() || !BlankLooksSame(wanted.pen, plan.blank_tail_pen)) {
        return;
      }
    }
    plan.blank_tail_row = row;
  }
}

// True when erasing to the end of the terminal leaves nothing beside the
// screen coloured.
bool Renderer::CanEraseBelow(const Pen& pen) const {
  if (options_.colors == ColorMode::kMonochrome) return pen == Pen{};
  return columns_ == kColumns && rows_ <= ScreenState::kRows;
}

// Erases the blanks from column to end (or to the end of the row, or of the
// screen, when all the cells there are like them) if that is shorter than
// writing them.
bool Renderer::EraseRun(FramePlan& plan, int row, int column, int end, int like_end, const Pen& pen,
                        FrameBytes& out) {
  if (!CanErase(pen)) return false;
  const int count = end - column + 1;
  const bool to_row_end = like_end == kColumns && columns_ == kColumns;
  const bool has_last_cell = row == rows_ && to_row_end && end == kColumns;
  // The blank rows at the bottom are worked out once a frame, when asked.
  if (to_row_end && plan.blank_tail_row == 0 && CanEraseBelow(pen)) FindBlankTail(plan);
  const bool to_screen_end = to_row_end && plan.blank_tail_row != 0 &&
                             row + 1 >= plan.blank_tail_row &&
                             BlankLooksSame(pen, plan.blank_tail_pen) && CanEraseBelow(pen);
  ShortSequence erase;
  int last_row = row;
  if (to_screen_end && row < ShownRows()) {
    erase.Append(kEraseBelow);
    end = kColumns;
    last_row = ShownRows();
  } else {
    // Writing the blanks instead: a byte each, in the pen they need.
    const size_t written = size_t(count) + LookChangeBytes(pen, PenUse::kBlank);
    const size_t pen_bytes = LookChangeBytes(pen, PenUse::kErase);
    if (to_row_end && (kEraseLine.size() + pen_bytes < written || has_last_cell)) {
      erase.Append(kEraseLine);
      end = kColumns;
    } else {
      // Counting the move over the erased cells that writing them would not
      // need (CSI n C, as long as CSI n X), weighed before either is built.
      if (2 * CsiWithCountSize(count) + pen_bytes >= written) return false;
      erase = CsiWithCount(count, kEraseCharacters);
    }
  }
  MoveTo(row, column, out);
  UseLook(pen, PenUse::kErase, out);
  out += erase.View();
  // The erased cells run on from column to end of the last row.
  const ShownCell erased{glyphs_.BlankKey(), ErasedPen()};
  std::fill(&FrontAt(row, column), &FrontAt(last_row, end) + 1, erased);
  return true;
}

// Sends the cells after column up to end, all like the one just written at
// column, as a repeat of it if that is shorter than writing them.
bool Renderer::RepeatRun(int row, int column, int end, FrameBytes& out) {
  const ShownCell shown = FrontAt(row, column);
  const Glyph& glyph = glyphs_[shown.glyph];
  // Whether a repeat maps through the line-drawing set differs among
  // terminals, and some (tmux among them) repeat only single-byte characters.
  if (glyph.charset == Charset::kGraphics || glyph.size > 1) return false;
  const int count = end - column;
  if (CsiWithCountSize(count) >= size_t(count) * glyph.size) return false;
  const ShortSequence repeat = CsiWithCount(count, kRepeatCharacter);
  out += repeat.View();
  Advance(count);
  // Some terminals take a repeat up to the last column as having filled it,
  // so the next character would wrap.
  if (cursor_column_ >= columns_) cursor_row_ = cursor_column_ = 0;
  for (int c = column + 1; c <= end; ++c) FrontAt(row, c) = shown;
  return true;
}

// The bottom-right cell of the terminal: writing it could scroll a terminal
// that wraps, so its glyph is written one column to the left and pushed into
// place by inserting a blank, and the cell to its left is written again.
void Renderer::DrawLastCell(const ScreenState& screen, int row, FrameBytes& out) {
  MoveTo(row, kColumns - 1, out);
  FrontAt(row, kColumns) = Put(Wanted(screen, row, kColumns), false, out);
  out += kBackspace;
  out += kInsertBlank;
  cursor_column_ = kColumns - 1;
  FrontAt(row, kColumns - 1) = Put(Wanted(screen, row, kColumns - 1), false, out);
}

// Writes one cell at the cursor and returns what it shows; a blank with
// only its background unless whole_pen.
ShownCell Renderer::Put(const ShownCell& wanted, bool whole_pen, FrameBytes& out) {
  const bool blank = wanted.glyph == glyphs_.BlankKey() && !whole_pen;
  UseLook(wanted.pen, blank ? PenUse::kBlank : PenUse::kGlyph, out);
  const Glyph& glyph = glyphs_[wanted.glyph];
  UseCharset(glyph.charset, out);
  AppendGlyph(glyph, out);
  Advance(1);
  return ShownCell{wanted.glyph, look_};
}

// The bytes of the pen change UseLook would send.
size_t Renderer::LookChangeBytes(const Pen& look, PenUse use) {
  if (ShowsLook(look, use)) return 0;
  return look_changes_.Bytes(pen_, look, use);
}

void Renderer::MoveElsewhere(int row, int column, FrameBytes& out) {
  // A step of one or two columns to the right: writing the cells over, when
  // they take fewer bytes than CSI C or CSI 2 C, is what the weighing below
  // would choose; it is asked for between most changed cells.
  const int step = column - cursor_column_;
  if (row == cursor_row_ && cursor_row_ > 0 && (step == 1 || step == 2) && !cursor_shown_) {
    char* const bytes = out.Reserve(kOverRoom);
    if (const size_t over = WriteOverBytes(row, cursor_column_, column, step == 1 ? 3 : 4, bytes)) {
      out.Commit(over);
      cursor_column_ = column;
      return;
    }
  }
  if (!MoveTable::Covers(cursor_row_, cursor_column_, row, column)) {
    // From an unknown place: only an absolute move will do. (The cursor
    // never stands further right than just past the screen's last column.)
    CursorMovePlan::Shortest(cursor_row_, cursor_column_, row, column).AppendTo(out);
  } else {
    MoveWithin(row, column, out);
  }
  cursor_row_ = row;
  cursor_column_ = column;
}

// The move CursorMovePlan::Shortest would choose, from the table, or the
// cells up to the target written again where that is cheaper.
void Renderer::MoveWithin(int row, int column, FrameBytes& out) {
  const MoveTable::Move& vertical = moves_.Vertical(cursor_row_, row);
  const MoveTable::Move& horizontal = moves_.Horizontal(cursor_column_, column);
  const size_t relative = size_t(vertical.size) + horizontal.size;
  const size_t absolute_size = moves_.AbsoluteSize(row, column);
  const bool absolute = CursorMovePlan::AbsoluteServes(relative, absolute_size);
  const size_t best = absolute ? absolute_size : relative;
  // Each move's bytes are copied whole and only their sizes counted.
  char* const bytes = out.Reserve(2 * sizeof vertical.bytes + kOverRoom);
  std::memcpy(bytes, vertical.bytes.data(), sizeof vertical.bytes);
  if (column > cursor_column_ && !cursor_shown_) {
    // Each cell written over takes a byte at least: fewer cells than the
    // bytes saved, or the writing cannot be cheaper.
    const size_t limit = vertical.size < best ? best - vertical.size : 0;
    if (size_t(column - cursor_column_) < limit) {
      if (const size_t over =
              WriteOverBytes(row, cursor_column_, column, limit, bytes + vertical.size)) {
        out.Commit(vertical.size + over);
        return;
      }
    }
  }
  if (absolute) {
    CursorMovePlan::Shortest(0, 0, row, column).AppendTo(out);
    return;
  }
  std::memcpy(bytes + vertical.size, horizontal.bytes.data(), sizeof horizontal.bytes);
  out.Commit(relative);
}

// Writes at bytes the glyphs of the shown cells from_column to to_column - 1
// of a row (at least one), if they can be written again as they are and
// take fewer than limit bytes (less than the move they replace), and
// returns their size; 0 if not. Each glyph's four bytes are copied whole:
// bytes has room for limit + 3.
size_t Renderer::WriteOverBytes(int row, int from_column, int to_column, size_t limit,
                                char* bytes) const {
  // A cell written again with the current pen and character set looks as
  // it does when its word is that of its glyph in the pen's look.
  const uint64_t look_bits = std::bit_cast<uint64_t>(ShownCell{0, look_});
  const ShownCell* const front = &FrontAt(row, 1);
  const CodeGlyphs& codes = Codes();
  size_t used = 0;
  for (int column = from_column; column < to_column; ++column) {
    // The size first: it is the cheaper test, and it ends most tries.
    const ShownCell& shown = front[column - 1];
    const CodeGlyph& code = codes[shown.glyph];
    if (used + code.size >= limit || !code.shown ||
        !LooksAsWanted(shown, look_bits | code.KeyBits())) {
      return 0;
    }
    std::memcpy(bytes + used, code.bytes.data(), sizeof code.bytes);
    used += code.size;
  }
  return used;
}

// The shown cursor where the screen has it; a hidden one, after it is
// hidden, on the selection (where screen readers look), if there is one.
void Renderer::PlaceCursor(const ScreenState& screen, FrameBytes& out) {
  const bool visible = screen.cursor_visible && screen.display_row <= ShownRows();
  if (visible) {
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

}  // namespace sweatly
