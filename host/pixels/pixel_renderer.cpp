// The screen as the VGA text mode draws it.
#include "host/pixels/pixel_renderer.h"

#include <algorithm>

#include "host/common/pc_palette.h"

namespace sweatly {
namespace {

// The top attribute bit means blinking, which leaves three bits for the background colour.
constexpr uint8_t kBlinkBit = 0x80;
constexpr uint8_t kFirstLineDrawing = 0xC0;  // C0h-DFh: the ninth column repeats the eighth
constexpr uint8_t kLastLineDrawing = 0xDF;

// The nine pixels of one scan line of a glyph, bit 8 leftmost.
int NinePixels(uint8_t code, uint8_t eight) {
  const bool repeat = code >= kFirstLineDrawing && code <= kLastLineDrawing;
  // The font's eight pixels move up to bits 8-1 and bit 0 becomes the ninth: a line of FFh gives
  // 1FFh for code C4h but 1FEh for a letter.
  return eight << 1 | (repeat ? eight & 1 : 0);
}

}  // namespace

uint32_t PackedColor(int pc_color) {
  const Rgb& rgb = kPcPalette[pc_color & 0x0F];
  return uint32_t(rgb.red) << 16 | uint32_t(rgb.green) << 8 | uint32_t(rgb.blue);
}

void RenderCell(const ScreenState& screen, const Cp437Font& font, BlinkPhase phase, int row,
                int column, Picture& picture) {
  const Cell& cell = screen.At(row, column);
  const uint32_t foreground = PackedColor(cell.attribute & 0x0F);
  // Attribute 9Fh thus gives foreground 15 on background 1, with the blink bit masked off.
  const uint32_t background = PackedColor(cell.attribute >> 4 & 0x07);
  const bool glyph_shown = !Blinks(cell) || phase.text_on;
  const bool cursor_shown = phase.cursor_on && CursorStandsAt(screen, row, column);
  // Rows and columns count from 1, pixels from 0: row 2, column 3 starts at left 18, top 16.
  const int left = (column - 1) * Picture::kCellWidth;
  const int top = (row - 1) * Picture::kCellHeight;
  for (int line = 0; line < Picture::kCellHeight; ++line) {
    const bool cursor_line = cursor_shown && line >= kCursorFirstLine && line <= kCursorLastLine;
    // A blinked-out glyph has no bits set, so its cell shows plain background; the cursor lines
    // are still drawn in the foreground colour.
    const int bits = glyph_shown ? NinePixels(cell.code, font[cell.code][line]) : 0;
    // Walking this pointer across the cell relies on a picture line's pixels lying next to each
    // other in memory.
    uint32_t* pixel = &picture.At(left, top + line);
    for (int x = 0; x < Picture::kCellWidth; ++x) {
      const bool lit = cursor_line || (bits >> (Picture::kCellWidth - 1 - x) & 1);
      pixel[x] = lit ? foreground : background;
    }
  }
}

// Each cell overwrites all its pixels, so what picture held before does not matter.
void RenderScreen(const ScreenState& screen, const Cp437Font& font, BlinkPhase phase,
                  Picture& picture) {
  for (int row = 1; row <= ScreenState::kRows; ++row)
    for (int column = 1; column <= ScreenState::kColumns; ++column)
      RenderCell(screen, font, phase, row, column, picture);
}

Picture RenderScreen(const ScreenState& screen, const Cp437Font& font, BlinkPhase phase) {
  Picture picture;
  RenderScreen(screen, font, phase, picture);
  return picture;
}

bool Blinks(const Cell& cell) {
  return cell.attribute & kBlinkBit;
}

bool HasBlinkingCells(const ScreenState& screen) {
  return std::any_of(screen.cells.begin(), screen.cells.end(), Blinks);
}

bool CursorStandsAt(const ScreenState& screen, int row, int column) {
  return screen.cursor_visible && screen.display_row == row && screen.display_column == column;
}

// The blink phase is not compared here: a cell whose look changes only with the phase is not
// listed.
std::vector<std::pair<int, int>> ChangedCells(const ScreenState& shown,
                                              const ScreenState& presented) {
  std::vector<std::pair<int, int>> changed;
  // The cursor is compared too, since it can come or go over a cell whose contents stay the same.
  const auto note = [&](int row, int column) {
    if (presented.At(row, column) != shown.At(row, column) ||
        CursorStandsAt(presented, row, column) != CursorStandsAt(shown, row, column))
      changed.emplace_back(row, column);
  };
  // Row 0 starts the search, and a result of 0 ends it.
  for (int row = presented.changes.NextMarkedRow(0); row != 0;
       row = presented.changes.NextMarkedRow(row)) {
    const ChangedSpan span = presented.changes.Row(row);
    for (int column = span.first; column <= span.last; ++column) note(row, column);
  }
  // A cursor's old and new cells may lie outside the marked spans, so both are looked at
  // separately.
  for (const ScreenState* cursor : {&shown, &presented}) {
    const int row = cursor->display_row;
    const int column = cursor->display_column;
    // A cursor position off the screen has no cell to compare.
    if (row < 1 || row > ScreenState::kRows || column < 1 || column > ScreenState::kColumns)
      continue;
    const ChangedSpan span = presented.changes.Row(row);
    const bool marked = span.Any() && column >= span.first && column <= span.last;
    // Cells in a marked span were compared above. The search stops a second entry when both
    // cursors share an unmarked cell: a cursor switched on at (5, 10) is met twice but listed
    // once.
    if (!marked &&
        std::find(changed.begin(), changed.end(), std::pair{row, column}) == changed.end())
      note(row, column);
  }
  return changed;
}

}  // namespace sweatly
