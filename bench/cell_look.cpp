#include "bench/cell_look.h"

#include <array>
#include <climits>
#include <stdexcept>

#include "host/common/cp437.h"
#include "host/common/pc_palette.h"

namespace sweatly::bench {
namespace {

// ANSI colour numbers of PC colours 0-7 (PC counts blue first, ANSI red).
constexpr std::array<int, 8> kAnsiOfPc = {0, 4, 2, 6, 1, 5, 3, 7};

// Entry 16-255 of the xterm palette: a 6x6x6 cube, then 24 greys.
Rgb XtermEntry(int index) {
  if (index >= 232) {
    const int level = 8 + 10 * (index - 232);
    return {level, level, level};
  }
  constexpr std::array<int, 6> kLevels = {0, 95, 135, 175, 215, 255};
  const int cube = index - 16;
  return {kLevels[cube / 36], kLevels[cube / 6 % 6], kLevels[cube % 6]};
}

int Nearest256(const Rgb& color) {
  int best = 16;
  int best_distance = INT_MAX;
  for (int index = 16; index < 256; ++index) {
    const Rgb entry = XtermEntry(index);
    const int dr = entry.red - color.red;
    const int dg = entry.green - color.green;
    const int db = entry.blue - color.blue;
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < best_distance) {
      best = index;
      best_distance = distance;
    }
  }
  return best;
}

}  // namespace

int TerminalColor(ColorMode mode, int pc_color) {
  switch (mode) {
    case ColorMode::kBasic16:
      return kAnsiOfPc[pc_color & 7] + (pc_color & 8);
    case ColorMode::kPalette256:
      return Nearest256(kPcPalette[pc_color & 15]);
    default:
      throw std::invalid_argument("the benchmark supports the 16- and 256-colour modes");
  }
}

Look LookOf(ColorMode mode, const Cell& cell) {
  Look look;
  look.glyph = Cp437ToUnicode(cell.code);
  look.foreground = static_cast<int16_t>(TerminalColor(mode, cell.attribute & 0x0F));
  look.background = static_cast<int16_t>(TerminalColor(mode, (cell.attribute >> 4) & 0x07));
  look.blink = (cell.attribute & 0x80) != 0;
  return look;
}

bool IsBlank(const Look& look) {
  return look.glyph == U' ';
}

bool LooksAlike(const Look& a, const Look& b) {
  if (a.glyph != b.glyph || a.background != b.background) return false;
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
  const auto shown = [](const ScreenState& s) {
    return s.cursor_visible && s.display_row <= kTerminalRows;
  };
  if (shown(*before) != shown(next)) return true;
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
