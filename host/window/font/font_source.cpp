// A font as C++ source.
#include "host/window/font/font_source.h"

#include <cstdio>

namespace sweatly {

std::string FontSource(const Cp437Font& font, const std::string& origin) {
  std::string text = "// Generated when the program is built; do not edit.\n// " + origin +
                     "\n#include \"host/window/font/cp437_font.h\"\n\nnamespace sweatly {\n\n"
                     "const Cp437Font& BuiltInFont() {\n  static constexpr Cp437Font kFont = {{\n";
  for (int code = 0; code < kFontCodes; ++code) {
    text += "      {";
    for (int row = 0; row < kGlyphHeight; ++row) {
      char byte[8];
      std::snprintf(byte, sizeof byte, "%s0x%02X", row == 0 ? "" : ", ", font[code][row]);
      text += byte;
    }
    text += "},  // " + std::to_string(code) + "\n";
  }
  text += "  }};\n  return kFont;\n}\n\n}  // namespace sweatly\n";
  return text;
}

}  // namespace sweatly
