#include "host/terminal/sgr.h"

#include <array>

namespace sweatly {
namespace {

struct Rgb {
  int red, green, blue;
};

// The sixteen text colours as the colour adapter shows them, by PC number.
constexpr std::array<Rgb, 16> kCgaPalette = {{
    {0x00, 0x00, 0x00},  // 0 black
    {0x00, 0x00, 0xAA},  // 1 blue
    {0x00, 0xAA, 0x00},  // 2 green
    {0x00, 0xAA, 0xAA},  // 3 cyan
    {0xAA, 0x00, 0x00},  // 4 red
    {0xAA, 0x00, 0xAA},  // 5 magenta
    {0xAA, 0x55, 0x00},  // 6 brown
    {0xAA, 0xAA, 0xAA},  // 7 light grey
    {0x55, 0x55, 0x55},  // 8 dark grey
    {0x55, 0x55, 0xFF},  // 9 light blue
    {0x55, 0xFF, 0x55},  // 10 light green
    {0x55, 0xFF, 0xFF},  // 11 light cyan
    {0xFF, 0x55, 0x55},  // 12 light red
    {0xFF, 0x55, 0xFF},  // 13 light magenta
    {0xFF, 0xFF, 0x55},  // 14 yellow
    {0xFF, 0xFF, 0xFF},  // 15 white
}};

// ANSI colour number (0-7) of PC colours 0-7; PC orders blue first, ANSI red.
constexpr std::array<int, 8> kAnsiColor = {
    0,  // 0 black
    4,  // 1 blue
    2,  // 2 green
    6,  // 3 cyan
    1,  // 4 red
    5,  // 5 magenta
    3,  // 6 brown: ANSI yellow
    7,  // 7 light grey: ANSI white
};

// Entries of the fixed part (16-255) of a 256-colour palette nearest to the
// sixteen colours, by PC number.
constexpr std::array<int, 16> kPalette256 = {
    16,   // 0 black: 000000
    19,   // 1 blue: 0000af
    34,   // 2 green: 00af00
    37,   // 3 cyan: 00afaf
    124,  // 4 red: af0000
    127,  // 5 magenta: af00af
    130,  // 6 brown: af5f00
    248,  // 7 light grey: a8a8a8
    240,  // 8 dark grey: 585858
    63,   // 9 light blue: 5f5fff
    83,   // 10 light green: 5fff5f
    87,   // 11 light cyan: 5fffff
    203,  // 12 light red: ff5f5f
    207,  // 13 light magenta: ff5fff
    227,  // 14 yellow: ffff5f
    231,  // 15 white: ffffff
};

// Perceived lightness of a colour (ITU-R BT.601 weights, times 1000).
int Lightness(int color) {
  const Rgb& rgb = kCgaPalette[color];
  return 299 * rgb.red + 587 * rgb.green + 114 * rgb.blue;
}

void AddParameter(std::string& list, std::string_view parameter) {
  if (!list.empty()) list += ';';
  list += parameter;
}

// Parameters for the parts of to that differ from from.
std::string ChangedParameters(ColorMode mode, const Pen& from, const Pen& to) {
  std::string list;
  if (to.foreground != from.foreground && to.foreground >= 0) {
    AddParameter(list, ColorParameters(mode, to.foreground, false));
  }
  if (to.background != from.background && to.background >= 0) {
    AddParameter(list, ColorParameters(mode, to.background, true));
  }
  if (to.blink != from.blink) AddParameter(list, to.blink ? "5" : "25");
  if (to.bold != from.bold) AddParameter(list, to.bold ? "1" : "22");
  if (to.reverse != from.reverse) AddParameter(list, to.reverse ? "7" : "27");
  return list;
}

// Parameters that reset everything and then set all of to.
std::string ResetParameters(ColorMode mode, const Pen& to) {
  std::string list = ChangedParameters(mode, Pen{}, to);
  return list.empty() ? std::string() : "0;" + list;
}

}  // namespace

Pen PenFor(ColorMode mode, uint8_t attribute) {
  int foreground = attribute & 0x0F;
  int background = (attribute >> 4) & 0x07;
  Pen pen;
  pen.blink = (attribute & 0x80) != 0;
  if (mode == ColorMode::kMonochrome) {
    pen.reverse = Lightness(background) > Lightness(foreground);
    pen.bold = foreground >= 8;
  } else {
    pen.foreground = int8_t(foreground);
    pen.background = int8_t(background);
  }
  return pen;
}

bool BlankLooksSame(const Pen& a, const Pen& b) {
  return a.background == b.background && a.blink == b.blink && a.bold == b.bold &&
         a.reverse == b.reverse;
}

std::string ColorParameters(ColorMode mode, int color, bool background) {
  switch (mode) {
    case ColorMode::kTrueColor: {
      const Rgb& rgb = kCgaPalette[color];
      return std::string(background ? "48;2;" : "38;2;") + std::to_string(rgb.red) + ';' +
             std::to_string(rgb.green) + ';' + std::to_string(rgb.blue);
    }
    case ColorMode::kPalette256:
      return std::string(background ? "48;5;" : "38;5;") + std::to_string(kPalette256[color]);
    case ColorMode::kBasic16: {
      int base = color >= 8 ? (background ? 100 : 90) : (background ? 40 : 30);
      return std::to_string(base + kAnsiColor[color & 7]);
    }
    case ColorMode::kMonochrome:
      break;
  }
  return {};
}

void AppendPenChange(ColorMode mode, const Pen& from, const Pen& to, std::string& out) {
  if (from == to) return;
  std::string reset = ResetParameters(mode, to);
  // Only SGR 0 brings back a default colour.
  bool to_default =
      (to.foreground < 0 && from.foreground >= 0) || (to.background < 0 && from.background >= 0);
  std::string changed = to_default ? reset : ChangedParameters(mode, from, to);
  out += "\x1b[";
  out += reset.size() < changed.size() ? reset : changed;
  out += 'm';
}

void AppendPenReset(ColorMode mode, const Pen& pen, std::string& out) {
  out += "\x1b[";
  out += ResetParameters(mode, pen);
  out += 'm';
}

}  // namespace sweatly
