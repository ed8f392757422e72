// How an attribute byte looks on the terminal in one colour mode, and the
// shortest SGR sequence that changes one look into another.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "host/terminal/render/render_options.h"

namespace sweatly {

// The terminal's graphic rendition: its foreground and background as PC
// colour numbers 0-15, or -1 for the terminal's default colour (only after
// SGR 0, and always in the monochrome mode), blink, bold and reverse video.
// One 16-bit value: a pen is compared, and stored with what the terminal
// shows, for every cell drawn.
class Pen {
 public:
  constexpr Pen() = default;
  constexpr Pen(int foreground, int background, bool blink = false, bool bold = false,
                bool reverse = false)
      : bits_(uint16_t((foreground + 1) | (background + 1) << kBackgroundShift |
                       blink << kBlinkShift | bold << kBoldShift | reverse << kReverseShift)) {}

  constexpr int foreground() const { return (bits_ & kColorBits) - 1; }
  constexpr int background() const { return (bits_ >> kBackgroundShift & kColorBits) - 1; }
  constexpr bool blink() const { return bits_ >> kBlinkShift & 1; }
  constexpr bool bold() const { return bits_ >> kBoldShift & 1; }
  constexpr bool reverse() const { return bits_ >> kReverseShift & 1; }

  constexpr Pen WithForeground(int color) const {
    return {color, background(), blink(), bold(), reverse()};
  }
  constexpr Pen WithBackground(int color) const {
    return {foreground(), color, blink(), bold(), reverse()};
  }
  constexpr Pen WithBlink(bool on) const {
    return {foreground(), background(), on, bold(), reverse()};
  }
  constexpr Pen WithReverse(bool on) const {
    return {foreground(), background(), blink(), bold(), on};
  }
  // True when a blank drawn with either pen looks the same: the foreground
  // (and in the monochrome mode nothing else) does not show on a blank.
  constexpr bool SameButForeground(const Pen& other) const {
    return ((bits_ ^ other.bits_) & ~kColorBits) == 0;
  }

  constexpr bool operator==(const Pen& other) const = default;

 private:
  static constexpr uint16_t kColorBits = 0x1F;  // a colour plus one: 0 is the default
  static constexpr int kBackgroundShift = 5;
  static constexpr int kBlinkShift = 10;
  static constexpr int kBoldShift = 11;
  static constexpr int kReverseShift = 12;
  uint16_t bits_ = 0;
};

// The pen that shows a cell of the given attribute byte.
Pen PenFor(ColorMode mode, uint8_t attribute);

// What a pen shows: reverse video swaps two known colours, so that a pen of
// reversed colours looks like the plain pen of the swapped ones.
constexpr Pen LookOf(const Pen& pen) {
  if (!pen.reverse() || pen.foreground() < 0 || pen.background() < 0) return pen;
  return Pen{pen.background(), pen.foreground(), pen.blink(), pen.bold(), false};
}

// True when a blank drawn with either pen looks the same.
constexpr bool BlankLooksSame(const Pen& a, const Pen& b) {
  return a.SameButForeground(b);
}

// What a pen is wanted for: a glyph needs the whole look; a blank only its
// background (and blink); an erase its background with reverse video off,
// since terminals differ in what they erase with under it.
enum class PenUse { kGlyph, kBlank, kErase };

// The pen to change to from pen from that shows look for a use, with the
// fewest bytes, their number, and whether the sequence resets first: the
// plain look, its colours swapped under reverse video, or for blanks the
// current (explicit) pen with only the background changed.
struct PenChange {
  Pen pen;
  size_t size = 0;  // 0: from shows the look already
  bool reset = false;
};
PenChange CheapestPenChange(ColorMode mode, const Pen& from, const Pen& look, PenUse use);

// Appends the SGR sequence of a change chosen from pen from; nothing when
// its size is 0.
void AppendPenChange(ColorMode mode, const Pen& from, const PenChange& change, std::string& out);

// Appends the SGR sequence that resets everything and then sets pen, for
// when what the terminal has is not known.
void AppendPenReset(ColorMode mode, const Pen& pen, std::string& out);

// The SGR parameters that select a PC colour (0-15) as foreground or
// background in one colour mode, e.g. "34", "38;5;19", "48;2;0;0;170".
std::string ColorParameters(ColorMode mode, int color, bool background);

}  // namespace sweatly
