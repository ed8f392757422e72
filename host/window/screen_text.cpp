// The screen's rows as UTF-8 text.
#include "host/window/screen_text.h"

#include "host/common/cp437.h"

namespace sweatly {
namespace {

void AppendUtf8(char32_t scalar, std::string& out) {
  if (scalar < 0x80) {
    out += char(scalar);
  } else if (scalar < 0x800) {
    out += char(0xC0 | scalar >> 6);
    out += char(0x80 | (scalar & 0x3F));
  } else {
    // Code page 437's glyphs all lie in the Basic Multilingual Plane.
    out += char(0xE0 | scalar >> 12);
    out += char(0x80 | (scalar >> 6 & 0x3F));
    out += char(0x80 | (scalar & 0x3F));
  }
}

}  // namespace

std::string ScreenText(const ScreenState& screen) {
  std::string text;
  for (int row = 1; row <= ScreenState::kRows; ++row) {
    // Blank is judged by glyph, not by code. Columns count from 1, so an all-blank row leaves last
    // at 0 and gives only its line end.
    int last = ScreenState::kColumns;
    while (last > 0 && Cp437ToUnicode(screen.At(row, last).code) == U' ') --last;
    for (int column = 1; column <= last; ++column)
      AppendUtf8(Cp437ToUnicode(screen.At(row, column).code), text);
    text += '\n';
  }
  return text;
}

}  // namespace sweatly
