/*
 * Turns screen cells into looks and compares them, and gives the byte counts and SGR parameter
 * text that the lower bound adds up. LookOf sends both halves of a cell's attribute through
 * TerminalColor; PictureChanges builds looks for two screens and lets LooksAlike decide, cell by
 * cell. Nothing here keeps state between calls.
 */
#include "bench/cell_look.h"

#include <stdexcept>

#include "host/common/cp437.h"
#include "tests/support/reference_colors.h"

namespace sweatly::bench {

int TerminalColor(ColorMode mode, int pc_color) {
  switch (mode) {
    case ColorMode::kBasic16:
      return reference::AnsiColor(pc_color & 15);
    case ColorMode::kPalette256:
      return reference::NearestFixedEntry(reference::PcColor(pc_color & 15));
    default:
      throw std::invalid_argument("the benchmark supports the 16- and 256-colour modes");
  }
}

Look LookOf(ColorMode mode, const Cell& cell) {
  Look look;
  look.glyph = Cp437ToUnicode(cell.code);
  look.foreground = static_cast<int16_t>(TerminalColor(mode, cell.attribute & 0x0F));
  // Only three bits are background, since the top bit is blink: attribute 0x9E gives foreground
  // 14, background 1 and blink on.
  look.background = static_cast<int16_t>(TerminalColor(mode, (cell.attribute >> 4) & 0x07));
  look.blink = (cell.attribute & 0x80) != 0;
  return look;
}

bool IsBlank(const Look& look) {
  return look.glyph == U' ';
}

bool LooksAlike(const Look& a, const Look& b) {
  if (a.glyph != b.glyph || a.background != b.background) return false;
  // The glyphs are equal by now, so testing a alone settles whether both are blank.
  return IsBlank(a) || (a.foreground == b.foreground && a.blink == b.blink);
}

bool PictureChanges(const ScreenState* before, const ScreenState& next, ColorMode mode) {
  if (before == nullptr) return true;
  for (int row = 1; row <= kTerminalRows; ++row) {
    for (int column = 1; column <= kTerminalColumns; ++column) {
      if (!LooksAlike(LookOf(mode, before->At(row, column)), LookOf(mode, next.At(row, column)))) {
        return true;
      }
    }
  }
  // A cursor below the last terminal row counts as hidden, so moving it there changes nothing.
  const auto shown = [](const ScreenState& s) {
    return s.cursor_visible && s.display_row <= kTerminalRows;
  };
  if (shown(*before) != shown(next)) return true;
  // Both cursors are now shown or both hidden; a hidden one's position is ignored.
  return shown(next) &&
         (before->display_row != next.display_row || before->display_column != next.display_column);
}

int Utf8Length(char32_t glyph) {
  if (glyph < 0x80) return 1;
  if (glyph < 0x800) return 2;
  if (glyph < 0x10000) return 3;
  return 4;
}

std::string ForegroundParameters(int color) {
  if (color < 8) return std::to_string(30 + color);
  // Bright colours count from 90, so 12 gives "94".
  if (color < 16) return std::to_string(90 + color - 8);
  return "38;5;" + std::to_string(color);
}

std::string BackgroundParameters(int color) {
  if (color < 8) return std::to_string(40 + color);
  if (color < 16) return std::to_string(100 + color - 8);
  return "48;5;" + std::to_string(color);
}

const char* ColorModeName(ColorMode mode) {
  switch (mode) {
    case ColorMode::kTrueColor:
      return "24-bit";
    case ColorMode::kPalette256:
      return "256-colour";
    case ColorMode::kBasic16:
      return "16-colour";
    case ColorMode::kMonochrome:
      return "monochrome";
  }
  return "?";
}

}  // namespace sweatly::bench
