#include "host/terminal/render/sgr.h"

#include <array>
#include <string_view>

#include "host/common/pc_palette.h"
#include "host/terminal/render/stack_bytes.h"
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

// An SGR parameter list gathered on the stack: one is built for every pen
// change, and even the longest (a reset and every part in exact colours, 44
// bytes) fits.
class ParameterList {
 public:
  void Add(std::string_view parameter) {
    if (bytes_.size() > 0) bytes_.Append(';');
    bytes_.Append(parameter);
  }
  std::string_view View() const { return bytes_.View(); }
  size_t size() const { return bytes_.size(); }

 private:
  StackBytes<64> bytes_;
};

// ColorParameters of all sixteen colours in one mode, made once: pens change
// many times a frame.
struct ColorTable {
  std::array<std::string, 16> foreground;
  std::array<std::string, 16> background;
};

const ColorTable& ColorsOf(ColorMode mode) {
  static const std::array<ColorTable, 4> tables = [] {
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
  return tables[static_cast<size_t>(mode)];
}

// Adds the parameters for the parts of to that differ from from.
void AddChangedParameters(ColorMode mode, const Pen& from, const Pen& to, ParameterList& list) {
  const ColorTable& colors = ColorsOf(mode);
  if (to.foreground != from.foreground && to.foreground >= 0) {
    list.Add(colors.foreground[to.foreground]);
  }
  if (to.background != from.background && to.background >= 0) {
    list.Add(colors.background[to.background]);
  }
  if (to.blink != from.blink) list.Add(to.blink ? "5" : "25");
  if (to.bold != from.bold) list.Add(to.bold ? "1" : "22");
  if (to.reverse != from.reverse) list.Add(to.reverse ? "7" : "27");
}

// Parameters that reset everything and then set all of to; none for the
// default pen.
ParameterList ResetParameters(ColorMode mode, const Pen& to) {
  ParameterList set;
  AddChangedParameters(mode, Pen{}, to, set);
  ParameterList list;
  if (set.size() > 0) {
    list.Add("0");
    list.Add(set.View());
  }
  return list;
}

void AppendSgr(std::string_view parameters, std::string& out) {
  out += sequence::kCsi;
  out += parameters;
  out += sequence::kGraphicRendition;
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

namespace {

// The parameters of the shortest SGR sequence from one pen to another.
ParameterList ChangeParameters(ColorMode mode, const Pen& from, const Pen& to) {
  ParameterList reset = ResetParameters(mode, to);
  // Only SGR 0 brings back a default colour.
  const bool to_default =
      (to.foreground < 0 && from.foreground >= 0) || (to.background < 0 && from.background >= 0);
  if (to_default) return reset;
  ParameterList changed;
  AddChangedParameters(mode, from, to, changed);
  return reset.size() < changed.size() ? reset : changed;
}

// The pens that show look for a use, the plain look first.
int LookCandidates(ColorMode mode, const Pen& from, const Pen& look, PenUse use,
                   std::array<Pen, 5>& pens) {
  int count = 0;
  pens[count++] = look;
  if (mode == ColorMode::kMonochrome) return count;  // there reverse is part of the look
  if (use != PenUse::kErase && look.foreground >= 0 && look.background >= 0) {
    pens[count++] = Pen{look.background, look.foreground, look.blink, look.bold, true};
  }
  // A blank shows no foreground: the one in use may stay, if it is explicit
  // (every cell is drawn in explicit colours).
  if (use == PenUse::kGlyph || from.foreground < 0) return count;
  Pen background_only = from;
  background_only.background = look.background;
  background_only.reverse = false;
  background_only.blink = look.blink;
  pens[count++] = background_only;
  if (use == PenUse::kBlank && from.background >= 0 && look.background >= 0) {
    Pen reversed = from;  // or shown as the foreground under reverse video
    reversed.foreground = look.background;
    reversed.reverse = true;
    reversed.blink = look.blink;
    pens[count++] = reversed;
  }
  return count;
}

}  // namespace

void AppendPenChange(ColorMode mode, const Pen& from, const Pen& to, std::string& out) {
  if (from == to) return;
  AppendSgr(ChangeParameters(mode, from, to).View(), out);
}

Pen AppendLookChange(ColorMode mode, const Pen& from, const Pen& look, PenUse use,
                     std::string& out) {
  std::array<Pen, 5> pens;
  const int count = LookCandidates(mode, from, look, use, pens);
  int best = 0;
  ParameterList best_parameters;
  for (int i = 0; i < count; ++i) {
    if (pens[i] == from) return from;
    ParameterList parameters = ChangeParameters(mode, from, pens[i]);
    if (i == 0 || parameters.size() < best_parameters.size()) {
      best = i;
      best_parameters = parameters;
    }
  }
  AppendSgr(best_parameters.View(), out);
  return pens[best];
}

void AppendPenReset(ColorMode mode, const Pen& pen, std::string& out) {
  AppendSgr(ResetParameters(mode, pen).View(), out);
}

}  // namespace sweatly
