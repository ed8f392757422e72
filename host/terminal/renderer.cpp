// Escape sequences this renderer sends (ESC is 1B, CSI is ESC [):
//
//   CSI ? 25 l          DECTCEM  hide the cursor
//   CSI ? 25 h          DECTCEM  show the cursor
//   CSI Ps ; ... m      SGR      0 reset (CSI m), 1 bold, 22 not bold, 5 blink,
//                                25 no blink, 7 reverse, 27 not reverse,
//                                30-37 / 90-97 foreground, 40-47 background,
//                                38;5;n / 48;5;n palette entry,
//                                38;2;r;g;b / 48;2;r;g;b exact colour
//   CSI row ; col H     CUP      absolute move; a parameter of 1 is left out
//                                (CSI H, CSI row H, CSI ; col H)
//   CSI 2 J             ED       erase the whole terminal
//   CSI n G             CHA      to column n of this row
//   CSI n C / CSI n D   CUF/CUB  n columns right / left (n of 1 left out)
//   CSI n d             VPA      to row n, same column
//   CSI n A / CSI n B   CUU/CUD  n rows up / down (n of 1 left out)
//   CR (0D)                      to column 1 of this row
//   BS (08)                      one column left
//   CSI @               ICH      insert one blank (for the bottom-right cell)
//   ESC ) 0             SCS      the DEC line-drawing set as G1
//   SO (0E) / SI (0F)   LS1/LS0  shift the line-drawing set in / out
//
// The renderer keeps a front buffer of what the terminal shows and sends only
// the cells that differ from the program's screen, with the cheapest cursor
// moves and pen changes between them.
#include "host/terminal/renderer.h"

#include <algorithm>
#include <vector>

#include "host/terminal/cursor_moves.h"
#include "host/terminal/size_notice.h"

namespace sweatly {
namespace {

constexpr char kShiftOut = '\x0e';  // the line-drawing set (G1) in use
constexpr char kShiftIn = '\x0f';   // ASCII (G0) in use
constexpr const char* kHideCursor = "\x1b[?25l";
constexpr const char* kShowCursor = "\x1b[?25h";
// Reset the pen, home the cursor and erase everything in default colours.
constexpr const char* kClearAll = "\x1b[m\x1b[H\x1b[2J";
constexpr const char* kLineDrawingAsG1 = "\x1b)0";
constexpr const char* kInsertBlank = "\x1b[@";

// The colours of the size notice: light grey on black.
constexpr uint8_t kNoticeAttribute = 0x07;

}  // namespace

Renderer::Renderer(RenderOptions options) : options_(options), glyphs_(options.glyphs) {}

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
  if (TooSmall()) {
    if (!notice_shown_) DrawNotice(out);
    return;
  }
  if (!valid_) Repaint(out);
  DrawChanges(screen, out);
  UseCharset(Charset::kAscii, out);
  PlaceCursor(screen, out);
}

bool Renderer::TooSmall() const {
  return rows_ < kMinimumRows || columns_ < kMinimumColumns;
}

int Renderer::ShownRows() const {
  return std::min(rows_, ScreenState::kRows);
}

Renderer::ShownCell& Renderer::FrontAt(int row, int column) {
  return front_[(row - 1) * ScreenState::kColumns + (column - 1)];
}

bool Renderer::LooksSame(const ShownCell& shown, const ShownCell& wanted) const {
  if (shown.glyph != wanted.glyph) return false;
  if (wanted.glyph == glyphs_.BlankKey()) return BlankLooksSame(shown.pen, wanted.pen);
  return shown.pen == wanted.pen;
}

// True when writing the cell again with the current pen and character set
// leaves it looking as it does.
bool Renderer::CanWriteOver(const ShownCell& shown) const {
  switch (glyphs_[shown.glyph].charset) {
    case Charset::kEither:
      break;
    case Charset::kAscii:
      if (graphics_) return false;
      break;
    case Charset::kGraphics:
      if (!graphics_) return false;
      break;
  }
  return LooksSame(ShownCell{shown.glyph, pen_}, shown);
}

void Renderer::DrawNotice(std::string& out) {
  out += kHideCursor;  // it may be shown whatever we last sent
  cursor_shown_ = false;
  out += kClearAll;
  if (options_.glyphs == GlyphMode::kLineDrawing) out += kShiftIn;
  pen_ = Pen{};
  graphics_ = false;
  // One column short of the edge, so no line ends in the bottom-right cell.
  std::vector<std::string> lines;
  if (columns_ > 0) lines = WrapText(SizeNotice(rows_, columns_), std::max(columns_ - 1, 1));
  int count = std::min(int(lines.size()), std::max(rows_, 0));
  UsePen(PenFor(options_.colors, kNoticeAttribute), out);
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

void Renderer::Repaint(std::string& out) {
  out += kHideCursor;  // it may be shown whatever we last sent
  cursor_shown_ = false;
  out += kClearAll;
  if (options_.glyphs == GlyphMode::kLineDrawing) {
    out += kLineDrawingAsG1;
    out += kShiftIn;
  }
  front_.fill(ShownCell{glyphs_.BlankKey(), Pen{}});
  pen_ = Pen{};
  graphics_ = false;
  cursor_row_ = cursor_column_ = 1;
  notice_shown_ = false;
  valid_ = true;
}

void Renderer::DrawChanges(const ScreenState& screen, std::string& out) {
  const int rows = ShownRows();
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= ScreenState::kColumns; ++column) {
      const Cell& cell = screen.At(row, column);
      ShownCell wanted{glyphs_.Key(cell.code), PenFor(options_.colors, cell.attribute)};
      if (LooksSame(FrontAt(row, column), wanted)) continue;
      ShowCursor(false, out);
      if (row == rows_ && column == columns_) {
        DrawLastCell(screen, row, out);
        continue;
      }
      MoveTo(row, column, out);
      FrontAt(row, column) = Put(wanted, out);
    }
  }
}

// The bottom-right cell of the terminal: writing it could scroll a terminal
// that wraps, so its glyph is written one column to the left and pushed into
// place by inserting a blank, and the cell to its left is written again.
void Renderer::DrawLastCell(const ScreenState& screen, int row, std::string& out) {
  const int last = ScreenState::kColumns;
  auto wanted = [&](int column) {
    const Cell& cell = screen.At(row, column);
    return ShownCell{glyphs_.Key(cell.code), PenFor(options_.colors, cell.attribute)};
  };
  MoveTo(row, last - 1, out);
  FrontAt(row, last) = Put(wanted(last), out);
  out += '\b';
  out += kInsertBlank;
  cursor_column_ = last - 1;
  FrontAt(row, last - 1) = Put(wanted(last - 1), out);
}

// Writes one cell at the cursor and returns what it shows.
Renderer::ShownCell Renderer::Put(const ShownCell& wanted, std::string& out) {
  bool blank = wanted.glyph == glyphs_.BlankKey();
  if (!blank || !BlankLooksSame(pen_, wanted.pen)) UsePen(wanted.pen, out);
  const Glyph& glyph = glyphs_[wanted.glyph];
  UseCharset(glyph.charset, out);
  out += glyph.View();
  if (cursor_column_ > 0) ++cursor_column_;
  // At the terminal's last column the cursor stays or wraps: unknown.
  if (cursor_column_ > columns_) cursor_row_ = cursor_column_ = 0;
  return ShownCell{wanted.glyph, pen_};
}

void Renderer::UsePen(const Pen& pen, std::string& out) {
  AppendPenChange(options_.colors, pen_, pen, out);
  pen_ = pen;
}

void Renderer::UseCharset(Charset charset, std::string& out) {
  if (charset == Charset::kGraphics && !graphics_) {
    out += kShiftOut;
    graphics_ = true;
  } else if (charset == Charset::kAscii && graphics_) {
    out += kShiftIn;
    graphics_ = false;
  }
}

void Renderer::MoveTo(int row, int column, std::string& out) {
  if (row == cursor_row_ && column == cursor_column_) return;
  std::string best = CursorMove(cursor_row_, cursor_column_, row, column);
  // Writing the unchanged cells up to the target again can be cheaper.
  if (cursor_row_ > 0 && column > cursor_column_ && !cursor_shown_) {
    std::string step = VerticalMove(cursor_row_, row);
    if (step.size() < best.size() &&
        WriteOverBytes(row, cursor_column_, column, best.size() - step.size(), step)) {
      best = std::move(step);
    }
  }
  out += best;
  cursor_row_ = row;
  cursor_column_ = column;
}

// Appends to bytes the glyphs of the shown cells from_column to to_column - 1
// of a row, if they can be written again as they are and take fewer than
// limit bytes.
bool Renderer::WriteOverBytes(int row, int from_column, int to_column, size_t limit,
                              std::string& bytes) const {
  size_t used = 0;
  for (int column = from_column; column < to_column; ++column) {
    const ShownCell& shown = front_[(row - 1) * ScreenState::kColumns + (column - 1)];
    if (!CanWriteOver(shown)) return false;
    std::string_view glyph = glyphs_[shown.glyph].View();
    used += glyph.size();
    if (used >= limit) return false;
    bytes += glyph;
  }
  return true;
}

void Renderer::PlaceCursor(const ScreenState& screen, std::string& out) {
  bool visible = screen.cursor_visible && screen.display_row <= ShownRows();
  if (visible) MoveTo(screen.display_row, screen.display_column, out);
  ShowCursor(visible, out);
}

void Renderer::ShowCursor(bool shown, std::string& out) {
  if (shown == cursor_shown_) return;
  out += shown ? kShowCursor : kHideCursor;
  cursor_shown_ = shown;
}

}  // namespace sweatly
