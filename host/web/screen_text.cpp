// The screen as text.
#include "host/web/screen_text.h"

#include "host/common/cp437.h"
#include "host/common/utf8_writer.h"

namespace sweatly {
std::string RowText(const ScreenState& screen, int row) {
  int last = ScreenState::kColumns;
  // Code 0 shows as a blank, as code 32 does.
  while (last > 0 && (screen.At(row, last).code == ' ' || screen.At(row, last).code == 0)) --last;
  std::string text;
  for (int column = 1; column <= last; ++column)
    AppendUtf8(Cp437ToUnicode(screen.At(row, column).code), text);
  return text;
}

std::string ScreenText(const ScreenState& screen) {
  std::string text;
  for (int row = 1; row <= ScreenState::kRows; ++row) {
    if (row > 1) text += '\n';
    text += RowText(screen, row);
  }
  return text;
}

}  // namespace sweatly
