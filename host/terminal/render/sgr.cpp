#include "host/terminal/render/sgr.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "host/common/pc_palette.h"
#include "host/terminal/sequences.h"

namespace sweatly {
namespace {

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
  const Rgb& rgb = kPcPalette[color];
  return 299 * rgb.red + 587 * rgb.green + 114 * rgb.blue;
}

// ColorParameters of all sixteen colours in one mode, made once: pens change
// many times a frame.
struct ColorTable {
  std::array<std::string, 16> foreground;
  std::array<std::string, 16> background;
};

// Made before main: a static in ColorsOf would be checked at every call.
const std::array<ColorTable, 4> kColorTables = [] {
  std::array<ColorTable, 4> made;
  for (ColorMode each : {ColorMode::kTrueColor, ColorMode::kPalette256, ColorMode::kBasic16,
                         ColorMode::kMonochrome}) {
    ColorTable& table = made[static_cast<size_t>(each)];
    for (int color = 0; color < 16; ++color) {
      table.foreground[color] = ColorParameters(each, color, false);
      table.background[color] = ColorParameters(each, color, true);
    }
  }
  return made;
}();

const ColorTable& ColorsOf(ColorMode mode) {
  return kColorTables[static_cast<size_t>(mode)];
}

// Parameters go to a sink: one counts their bytes, to weigh a change before
// it is chosen, the other appends them; so the bytes weighed are the bytes
// sent.
struct CountParameters {
  size_t size = 0;
  void Add(std::string_view parameter) { size += (size > 0 ? 1 : 0) + parameter.size(); }
};
// Builds the sequence where it is made and appends it at once.
struct AppendParameters {
  std::array<char, 64> bytes;  // the longest: a reset, two 24-bit colours and blink
  char* end = bytes.data();
  void Add(std::string_view parameter) {
    if (end != bytes.data()) *end++ = ';';
    end = std::copy(parameter.begin(), parameter.end(), end);
  }
};

// A sink that takes nothing: the change not asked for.
struct NoParameters {
  void Add(std::string_view) {}
};

// Hands the parameters of the two ways from pen from to pen to to their
// sinks in one visit of to's parts: to reset every part of to after a 0
// (nothing for the default pen), to changed only the parts that differ.
template <typename Reset, typename Changed>
void AddParameters(ColorMode mode, const Pen& from, const Pen& to, Reset& reset, Changed& changed) {
  const ColorTable& colors = ColorsOf(mode);
  if (!(to == Pen{})) reset.Add("0");
  if (to.foreground() >= 0) {
    const std::string_view color = colors.foreground[to.foreground()];
    reset.Add(color);
    if (to.foreground() != from.foreground()) changed.Add(color);
  }
  if (to.background() >= 0) {
    const std::string_view color = colors.background[to.background()];
    reset.Add(color);
    if (to.background() != from.background()) changed.Add(color);
  }
  if (to.blink()) reset.Add("5");
  if (to.blink() != from.blink()) changed.Add(to.blink() ? "5" : "25");
  if (to.bold()) reset.Add("1");
  if (to.bold() != from.bold()) changed.Add(to.bold() ? "1" : "22");
  if (to.reverse()) reset.Add("7");
  if (to.reverse() != from.reverse()) changed.Add(to.reverse() ? "7" : "27");
}

// The parameters' bytes of the change from from to to that resets first,
// and of the one that does not; SIZE_MAX where only a reset will do (only
// SGR 0 brings back a default colour).
struct ChangeSizes {
  size_t reset, changed;
  bool ResetIsShorter() const { return reset < changed; }
};
ChangeSizes WeighChanges(ColorMode mode, const Pen& from, const Pen& to) {
  CountParameters reset;
  CountParameters changed;
  AddParameters(mode, from, to, reset, changed);
  if ((to.foreground() < 0 && from.foreground() >= 0) ||
      (to.background() < 0 && from.background() >= 0)) {
    return {reset.size, SIZE_MAX};
  }
  return {reset.size, changed.size};
}

// The shortest SGR sequence from one pen to another.
PenChange Weigh(ColorMode mode, const Pen& from, const Pen& to) {
  if (from == to) return PenChange{to, 0, false};
  const ChangeSizes sizes = WeighChanges(mode, from, to);
  return PenChange{to, sequence::kCsi.size() + std::min(sizes.reset, sizes.changed) + 1,
                   sizes.ResetIsShorter()};
}

// The pens that show look for a use, the plain look first.
int LookCandidates(ColorMode mode, const Pen& from, const Pen& look, PenUse use,
                   std::array<Pen, 4>& pens) {
  int count = 0;
  pens[count++] = look;
  if (mode == ColorMode::kMonochrome) return count;  // there reverse is part of the look
  if (use != PenUse::kErase && look.foreground() >= 0 && look.background() >= 0) {
    pens[count++] = Pen{look.background(), look.foreground(), look.blink(), look.bold(), true};
  }
  // A blank shows no foreground: the one in use may stay, if it is explicit
  // (every cell is drawn in explicit colours).
  if (use == PenUse::kGlyph || from.foreground() < 0) return count;
  pens[count++] = from.WithBackground(look.background()).WithReverse(false).WithBlink(look.blink());
  if (use == PenUse::kBlank && from.background() >= 0 && look.background() >= 0) {
    // or shown as the foreground under reverse video
    pens[count++] =
        from.WithForeground(look.background()).WithReverse(true).WithBlink(look.blink());
  }
  return count;
}

}  // namespace

Pen PenFor(ColorMode mode, uint8_t attribute) {
  const int foreground = attribute & 0x0F;
  const int background = (attribute >> 4) & 0x07;
  const bool blink = (attribute & 0x80) != 0;
  if (mode == ColorMode::kMonochrome) {
    return Pen{-1, -1, blink, foreground >= 8, Lightness(background) > Lightness(foreground)};
  }
  return Pen{foreground, background, blink};
}

std::string ColorParameters(ColorMode mode, int color, bool background) {
  switch (mode) {
    case ColorMode::kTrueColor: {
      const Rgb& rgb = kPcPalette[color];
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

PenChange CheapestPenChange(ColorMode mode, const Pen& from, const Pen& look, PenUse use) {
  std::array<Pen, 4> pens;
  const int count = LookCandidates(mode, from, look, use, pens);
  for (int i = 0; i < count; ++i) {
    if (pens[i] == from) return PenChange{from, 0, false};
  }
  PenChange best = Weigh(mode, from, pens[0]);
  for (int i = 1; i < count; ++i) {
    const PenChange change = Weigh(mode, from, pens[i]);
    if (change.size < best.size) best = change;
  }
  return best;
}

void AppendPenChange(ColorMode mode, const Pen& from, const PenChange& change, std::string& out) {
  if (change.size == 0) return;
  AppendParameters parameters;
  NoParameters other;
  if (change.reset) {
    AddParameters(mode, from, change.pen, parameters, other);
  } else {
    AddParameters(mode, from, change.pen, other, parameters);
  }
  out += sequence::kCsi;
  out.append(parameters.bytes.data(), parameters.end);
  out += sequence::kGraphicRendition;
}

void AppendPenReset(ColorMode mode, const Pen& pen, std::string& out) {
  AppendParameters parameters;
  NoParameters other;
  AddParameters(mode, Pen{}, pen, parameters, other);
  out += sequence::kCsi;
  out.append(parameters.bytes.data(), parameters.end);
  out += sequence::kGraphicRendition;
}

}  // namespace sweatly
