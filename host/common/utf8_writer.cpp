// Writes Unicode scalars as UTF-8.
#include "host/common/utf8_writer.h"

namespace sweatly {

void AppendUtf8(char32_t scalar, std::string& out) {
  if (scalar < 0x80) {
    out += char(scalar);
  } else if (scalar < 0x800) {
    // The lead byte takes the bits above the low six, each later byte six more: U+00E9 gives C0 |
    // 3 = C3, then 80 | 29 = A9 (hex).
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

}  // namespace sweatly
