// The screen as text.
#include "host/web/screen_text.h"

#include "host/common/cp437.h"

namespace sweatly {
namespace {

void AppendUtf8(char32_t scalar, std::string& out) {
  if (scalar < 0x80) {
    out += char(scalar);
  } else if (scalar < 0x800) {
    out += char(0xC0 | scalar >> 6);
    out += char(0x80 | (scalar & 0x3F));
  } else if (scalar < 0x10000) {
    out += char(0xE0 | scalar >> 12);
    out += char(0x80 | (scalar >> 6 & 0x3F));
    out += char(0x80 | (scalar & 0x3F));
  } else {
    out += char(0xF0 | scalar >> 18);
    out += char(0x80 | (scalar >> 12 & 0x3F));
    out += char(0x80 | (scalar >> 6 & 0x3F));
    out += char(0x80 | (scalar & 0x3F));
  }
}

}  // namespace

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
