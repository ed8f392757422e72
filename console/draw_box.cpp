/*
 * Draws a rectangular box cell by cell: DrawBox walks the area and asks PieceAt which piece
 * belongs on each cell. The console calls that can raise an error each pass their own ErrorPlace,
 * so a report tells which step failed.
 */
#include "console/draw_box.h"

#include "console/values.h"

namespace sweatly {

// The places this file raises errors from (console/error_places.h).
using enum ErrorPlace;

namespace {

// A box one column wide takes only left pieces: rows 1 to 3 give top_left, vertical, bottom_left.
const BoxPiece& PieceAt(const BoxPieces& pieces, const BoxArea& area, int row, int column) {
  const bool top = row == area.top;
  const bool bottom = row == area.bottom;
  const bool left = column == area.left;
  const bool right = column == area.right;
  if (top && left) return pieces.top_left;
  if (top && right) return pieces.top_right;
  if (bottom && left) return pieces.bottom_left;
  if (bottom && right) return pieces.bottom_right;
  if (left || right) return pieces.vertical;
  if (top || bottom) return pieces.horizontal;
  return pieces.interior;
}

}  // namespace

void DrawBox(Console& console, const BoxPieces& pieces, const BoxArea& area,
             const BoxColors& colors) {
  console.SetColor(colors.foreground, colors.background, kBoxColors);
  // The default area (top 1, bottom 0) draws nothing, though the colours are already set.
  for (int row = area.top; row <= area.bottom; ++row) {
    for (int column = area.left; column <= area.right; ++column) {
      console.SetCursor(row, column, kBoxCursor);
      console.ShowCursor(0);
      const BoxPiece& piece = PieceAt(pieces, area, row, column);
      if (piece.highlight)
        console.SetColor(colors.highlight_foreground, colors.highlight_background,
                         kBoxHighlightColors);
      console.WriteText(CharText(piece.code, kBoxPiece));
      // Plain pieces set no colours themselves, so the next one relies on this.
      if (piece.highlight) console.SetColor(colors.foreground, colors.background, kBoxColorsAgain);
    }
  }
}

}  // namespace sweatly
