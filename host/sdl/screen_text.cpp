// The screen's rows as UTF-8 text.
#include "host/sdl/screen_text.h"

#include "host/common/cp437.h"
#include "host/common/utf8_writer.h"

namespace sweatly {
std::string ScreenText(const ScreenState& screen) {
  std::string text;
  for (int row = 1; row <= ScreenState::kRows; ++row) {
    // Blanks are judged by glyph, not by code, so any code that maps to a space is trimmed; an
    // all-blank row ends with last at 0 and gives just its line end.
    int last = ScreenState::kColumns;
    while (last > 0 && Cp437ToUnicode(screen.At(row, last).code) == U' ') --last;
    for (int column = 1; column <= last; ++column)
      AppendUtf8(Cp437ToUnicode(screen.At(row, column).code), text);
    text += '\n';
  }
  return text;
}

}  // namespace sweatly
