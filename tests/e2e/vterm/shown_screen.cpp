/*
 * Compares what an emulated terminal shows with what a console screen should look like there, and
 * puts the differences into words; an empty string means they agree. ScreenMismatch chooses
 * between two checks: on a terminal below the minimum size only the size notice is examined,
 * otherwise the cells and then the cursor. Each cell on the screen is checked for its glyph first
 * and its colours second, so a wrong glyph hides a colour error in the same cell. ColorMismatch
 * also serves alone, for one cell and attribute.
 */
#include "tests/e2e/vterm/shown_screen.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "host/terminal/render/size_notice.h"
#include "tests/e2e/vterm/shown_glyphs.h"
#include "tests/support/reference_colors.h"

namespace sweatly::testing {
namespace {

std::string Where(int row, int column) {
  return "row " + std::to_string(row) + ", column " + std::to_string(column);
}

// Empty when an emulator's colour is the PC colour pc in the mode.
std::string ColorIsNot(ColorMode mode, const VTermColor& color, int pc, const char* name) {
  std::ostringstream error;
  switch (mode) {
    case ColorMode::kTrueColor: {
      const reference::Color rgb = reference::PcColor(pc);
      if (!VTERM_COLOR_IS_RGB(&color) || color.rgb.red != rgb.red || color.rgb.green != rgb.green ||
          color.rgb.blue != rgb.blue) {
        error << name << " is not the colour " << pc << "'s RGB; ";
      }
      break;
    }
    case ColorMode::kPalette256:
    case ColorMode::kBasic16: {
      // The nearest fixed 256-colour entry, or the basic ANSI colour.
      const int index = mode == ColorMode::kPalette256
                            ? reference::NearestFixedEntry(reference::PcColor(pc))
                            : reference::AnsiColor(pc);
      // A default colour is refused even if its index is the expected one: the entry must have
      // been set explicitly.
      if (!VTERM_COLOR_IS_INDEXED(&color) || VTERM_COLOR_IS_DEFAULT_FG(&color) ||
          VTERM_COLOR_IS_DEFAULT_BG(&color) || color.indexed.idx != index) {
        error << name << " is not palette entry " << index << "; ";
      }
      break;
    }
    // ColorMismatch checks the default colours itself in this mode and doesn't come here.
    case ColorMode::kMonochrome:
      break;
  }
  return error.str();
}

// The cell's glyph and colours, or, beside the screen, a blank in the
// border's or the terminal's own colours.
std::string CellMismatch(const Emulator& emulator, const ScreenState& screen,
                         const RenderOptions& options, int row, int column, bool on_screen) {
  VTermScreenCell shown = emulator.CellAt(row, column);
  char32_t glyph = emulator.GlyphAt(row, column);
  if (!on_screen) {
    // Where erases take the background, the PC's black border; else the
    // terminal's own colours.
    const bool border = options.erase_uses_background && options.colors != ColorMode::kMonochrome;
    // Attribute 0x07 as a blank asks for a black background without blink or bold and ignores the
    // foreground. In the other case reverse video is refused too, since it would show the default
    // foreground as the background.
    const bool plain = border ? ColorMismatch(options.colors, 0x07, true, shown).empty()
                              : VTERM_COLOR_IS_DEFAULT_BG(&shown.bg) && !shown.attrs.reverse;
    return glyph == U' ' && plain ? "" : "not blank beside the screen";
  }
  const Cell& cell = screen.At(row, column);
  char32_t expected = ShownGlyph(options.glyphs, cell.code);
  if (glyph != expected) {
    std::ostringstream error;
    error << "code " << int(cell.code) << " shows U+" << std::hex << uint32_t(glyph)
          << " instead of U+" << uint32_t(expected);
    return error.str();
  }
  // Blank is judged by the glyph, not the code: code 0 counts as blank in every mode, code 255
  // only outside Unicode, where it is a no-break space and has its foreground checked.
  std::string color = ColorMismatch(options.colors, cell.attribute, expected == U' ', shown);
  return color.empty() ? "" : "attribute " + std::to_string(cell.attribute) + ": " + color;
}

// The notice: its words on centred lines, nothing else, no cursor.
std::string NoticeMismatch(const Emulator& emulator) {
  std::vector<std::string> lines;
  // Rows count from 1, so 0 means no line found yet.
  int first = 0, last = 0;
  for (int row = 1; row <= emulator.Rows(); ++row) {
    std::string text;
    for (int column = 1; column <= emulator.Columns(); ++column) {
      char32_t glyph = emulator.GlyphAt(row, column);
      // One char per column, whatever the glyph, so that offsets in text are columns.
      text += glyph < 0x80 ? char(glyph) : '?';
    }
    size_t left = text.find_first_not_of(' ');
    if (left == std::string::npos) continue;
    size_t right = text.size() - 1 - text.find_last_not_of(' ');
    // The margins may differ by one, for an odd remainder: 25 characters on 70 columns leave 22
    // and 23.
    if (left + 1 < right || right + 1 < left) return "notice line not centred: " + text;
    if (first == 0) first = row;
    last = row;
    lines.push_back(text.substr(left, text.size() - left - right));
  }
  std::string joined;
  for (const std::string& line : lines) joined += (joined.empty() ? "" : " ") + line;
  std::string notice = SizeNotice(emulator.Rows(), emulator.Columns());
  // On the smallest terminals words are split and the notice is cut short.
  auto squeezed = [](std::string text) {
    std::erase(text, ' ');
    return text;
  };
  // An empty text is refused first, as it would pass as a prefix of any notice. Without spaces, a
  // word split over two lines still matches, and a notice cut short matches as far as it goes.
  if (joined.empty() || squeezed(notice).rfind(squeezed(joined), 0) != 0) {
    return "notice reads: " + joined;
  }
  // From 10 rows up the notice must be whole, its words divided only where it has spaces.
  if (emulator.Rows() >= 10 && joined != notice) return "notice cut: " + joined;
  int above = first - 1, below = emulator.Rows() - last;
  if (above + 1 < below || below + 1 < above) return "notice not centred vertically";
  if (emulator.CursorVisible()) return "cursor shown over the notice";
  return "";
}

}  // namespace

// Decodes the attribute as foreground in bits 0-3, background in bits 4-6 and blink in bit 7: 0x9E
// is foreground 14 on background 1, blinking. Blink must match even on a blank; only the
// foreground colour is excused there.
std::string ColorMismatch(ColorMode mode, uint8_t attribute, bool blank,
                          const VTermScreenCell& cell) {
  const int foreground = attribute & 0x0F;
  const int background = (attribute >> 4) & 0x07;
  std::ostringstream error;
  if (bool(cell.attrs.blink) != bool(attribute & 0x80)) error << "blink; ";
  if (mode == ColorMode::kMonochrome) {
    if (!VTERM_COLOR_IS_DEFAULT_FG(&cell.fg) || !VTERM_COLOR_IS_DEFAULT_BG(&cell.bg)) {
      error << "colours are not the defaults; ";
    }
    // Without colours, a background lighter than the foreground must show as reverse video, as in
    // 0x70; equal lightness, as in 0x11, must not.
    if (bool(cell.attrs.reverse) !=
        (reference::Lightness(background) > reference::Lightness(foreground))) {
      error << "reverse; ";
    }
    // Foregrounds 8 to 15 show as bold here, blanks included.
    if (bool(cell.attrs.bold) != (foreground >= 8)) error << "bold; ";
  } else {
    // Reverse video shows the two colours swapped.
    const VTermColor& shown_foreground = cell.attrs.reverse ? cell.bg : cell.fg;
    const VTermColor& shown_background = cell.attrs.reverse ? cell.fg : cell.bg;
    if (!blank) error << ColorIsNot(mode, shown_foreground, foreground, "foreground");
    error << ColorIsNot(mode, shown_background, background, "background");
    // In the colour modes a bright foreground is a colour of its own, so bold is an error.
    if (cell.attrs.bold) error << "bold; ";
  }
  return error.str();
}

std::string ScreenMismatch(const Emulator& emulator, const ScreenState& screen,
                           const RenderOptions& options) {
  if (emulator.Rows() < kMinimumRows || emulator.Columns() < kMinimumColumns) {
    return NoticeMismatch(emulator);
  }
  std::ostringstream error;
  // On 24 rows the screen's row 25 is not compared; on 30x100, rows 26 to 30 and columns 81 to 100
  // lie beside the screen.
  const int shown_rows = std::min(emulator.Rows(), ScreenState::kRows);
  // Stops at five cells, to keep a failure readable when a whole frame is wrong.
  int errors = 0;
  for (int row = 1; row <= emulator.Rows() && errors < 5; ++row) {
    for (int column = 1; column <= emulator.Columns() && errors < 5; ++column) {
      const bool on_screen = row <= shown_rows && column <= ScreenState::kColumns;
      std::string cell_error = CellMismatch(emulator, screen, options, row, column, on_screen);
      if (!cell_error.empty()) {
        error << Where(row, column) << ": " << cell_error << "\n";
        ++errors;
      }
    }
  }
  // A cursor on a row the terminal lacks, such as 25 of 24, must be hidden. Its position counts
  // only when it should be visible.
  const bool visible = screen.cursor_visible && screen.display_row <= shown_rows;
  if (emulator.CursorVisible() != visible) error << "cursor visibility\n";
  if (visible && (emulator.CursorRow() != screen.display_row ||
                  emulator.CursorColumn() != screen.display_column)) {
    error << "cursor at " << Where(emulator.CursorRow(), emulator.CursorColumn()) << "\n";
  }
  return error.str();
}

}  // namespace sweatly::testing
