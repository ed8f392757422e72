// The PC's sixteen text colours and the fixed part of the 256-colour
// palette, each worked out from its definition, so that tests of the
// renderer's colour tables do not restate those tables.
#pragma once

#include <climits>

namespace sweatly::reference {

struct Color {
  int red = 0;
  int green = 0;
  int blue = 0;
};

// A PC colour number: bit 0 blue, bit 1 green, bit 2 red, each worth 0xAA,
// and bit 3 the intensity, adding 0x55 to all three. Colour 6 is brown, not
// dark yellow: its green is 0x55.
inline Color PcColor(int number) {
  const int intensity = (number & 8) != 0 ? 0x55 : 0;
  Color color{(number & 4) != 0 ? 0xAA : 0, (number & 2) != 0 ? 0xAA : 0,
              (number & 1) != 0 ? 0xAA : 0};
  if (number == 6) color.green = 0x55;
  color.red += intensity;
  color.green += intensity;
  color.blue += intensity;
  return color;
}

// Entries 16-231 of the 256-colour palette are a 6x6x6 cube (red, then
// green, then blue) on the levels 0, 95, 135, 175, 215, 255; entries
// 232-255 are grays from 8 in steps of 10.
inline Color FixedPaletteEntry(int index) {
  if (index >= 232) {
    const int gray = 8 + 10 * (index - 232);
    return {gray, gray, gray};
  }
  const auto level = [](int step) { return step == 0 ? 0 : 55 + 40 * step; };
  const int cube = index - 16;
  return {level(cube / 36), level(cube / 6 % 6), level(cube % 6)};
}

// The fixed entry nearest to color by squared distance in RGB; the lower
// index on a tie.
inline int NearestFixedEntry(const Color& color) {
  int nearest = 16;
  int nearest_distance = INT_MAX;
  for (int index = 16; index < 256; ++index) {
    const Color entry = FixedPaletteEntry(index);
    const int red = entry.red - color.red;
    const int green = entry.green - color.green;
    const int blue = entry.blue - color.blue;
    const int distance = red * red + green * green + blue * blue;
    if (distance < nearest_distance) {
      nearest = index;
      nearest_distance = distance;
    }
  }
  return nearest;
}

// The ANSI colour (0-15) of a PC colour: ANSI numbers red as bit 0 and blue
// as bit 2, the PC the other way round; the intensity bit is the same.
inline int AnsiColor(int pc_number) {
  return ((pc_number & 1) << 2) | (pc_number & 2) | ((pc_number & 4) >> 2) | (pc_number & 8);
}

// Perceived lightness (ITU-R BT.601 weights, times 1000).
inline int Lightness(int pc_number) {
  const Color color = PcColor(pc_number);
  return 299 * color.red + 587 * color.green + 114 * color.blue;
}

}  // namespace sweatly::reference
