#include "host/terminal/terminal_capabilities.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace sweatly {
namespace {

// What the renderer may use on a terminal family, from its terminal
// description and from what it does with sequences it does not know.
struct Family {
  std::string_view name;  // a whole TERM, or its part before any "-" or "."
  ColorMode colors;       // the colours it has when COLORTERM says nothing
  bool line_drawing;      // the DEC special graphics set through ESC ) 0 and SO
  bool background_erase;  // erasing fills with the current background (bce)
  bool ask_for_repeat;    // takes an XTGETTCAP query silently, never passing it on
};

using C = ColorMode;

// Whole TERM names come first: they differ from the family they start with.
constexpr Family kFamilies[] = {
    // kitty and ghostty name themselves after xterm; 256 colours at least,
    // and they answer capability queries from their own descriptions.
    {"xterm-kitty", C::kPalette256, true, true, true},
    {"xterm-ghostty", C::kPalette256, true, true, true},
    // xterm: 8 colours by its plain name (a "256color" TERM says more); bce;
    // answers XTGETTCAP (and leaves REP off where it has no answer).
    {"xterm", C::kBasic16, true, true, true},
    // The Linux console: 16 colours, bce, the line-drawing set. It reads
    // ESC P as a palette change, so it is never sent a query.
    {"linux", C::kBasic16, true, true, false},
    // GNU screen: its descriptions lack bce, and it hands a device control
    // string to the terminal outside, whose answer would not be screen's.
    // It ignores the alternate screen by default; the end clears the screen.
    {"screen", C::kBasic16, true, false, false},
    // tmux: no bce in its descriptions; it drops unknown device control
    // strings, so a query goes unanswered and REP stays off.
    {"tmux", C::kBasic16, true, false, false},
    // rxvt and rxvt-unicode: bce and the line-drawing set; their parsers do
    // not take device control strings reliably: no query.
    {"rxvt", C::kBasic16, true, true, false},
    {"urxvt", C::kBasic16, true, true, false},
    // Terminals with their own TERM: 256 colours (and 24-bit, which their
    // COLORTERM says), bce, the line-drawing set, and XTGETTCAP.
    {"foot", C::kPalette256, true, true, true},
    {"wezterm", C::kPalette256, true, true, true},
    {"kitty", C::kPalette256, true, true, true},
    // Alacritty: 256 colours, bce; it ignores device control strings.
    {"alacritty", C::kPalette256, true, true, true},
    // Others that describe themselves by name: bce and the line-drawing set,
    // 16 colours as their plain names give.
    {"putty", C::kBasic16, true, true, false},
    {"konsole", C::kBasic16, true, true, false},
    {"gnome", C::kBasic16, true, true, false},
    {"vte", C::kBasic16, true, true, false},
    {"iterm", C::kBasic16, true, true, false},
    {"iterm2", C::kBasic16, true, true, false},
    // st: the line-drawing set; its description has no bce.
    {"st", C::kBasic16, true, false, false},
    {"mlterm", C::kBasic16, true, false, false},
    {"eterm", C::kBasic16, true, false, false},
};

// DEC's own terminals (vt100 to vt520, IsDecTerminal): no colour at all, so
// reverse video and bold carry the highlights; the line-drawing set; no bce;
// a VT100 knows no device control strings.
constexpr Family kDecTerminal = {"vt", C::kMonochrome, true, false, false};
// Anything else: the sixteen colours and nothing that could show as garbage.
constexpr Family kUnknown = {"", C::kBasic16, false, false, false};

std::string_view Value(const char* text) {
  return text ? std::string_view(text) : std::string_view();
}

std::string Lowercase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// vt100, vt102, vt220, vt320, vt420, vt520 and their variants.
bool IsDecTerminal(std::string_view family) {
  return family.size() >= 5 && family.substr(0, 2) == "vt" && family[2] >= '1' &&
         family[2] <= '5' && std::isdigit(static_cast<unsigned char>(family[3])) &&
         std::isdigit(static_cast<unsigned char>(family[4]));
}

// The family of a TERM: a whole name of the table, else its part before any
// "-" or "." ("xterm" of "xterm-256color", "screen" of "screen.xterm-256color").
const Family& FamilyOf(std::string_view term) {
  const std::string name = Lowercase(term);
  const std::string family = name.substr(0, name.find_first_of("-."));
  for (const std::string_view wanted : {std::string_view(name), std::string_view(family)}) {
    const auto found = std::find_if(std::begin(kFamilies), std::end(kFamilies),
                                    [wanted](const Family& f) { return f.name == wanted; });
    if (found != std::end(kFamilies)) return *found;
  }
  return IsDecTerminal(family) ? kDecTerminal : kUnknown;
}

bool IsUtf8(std::string_view codeset) {
  std::string name = Lowercase(codeset);
  return name == "utf-8" || name == "utf8";
}

ColorMode ChooseColors(const TerminalDescription& terminal, const Family& family) {
  if (!Value(terminal.no_color).empty()) return ColorMode::kMonochrome;
  std::string colorterm = Lowercase(Value(terminal.colorterm));
  if (colorterm == "truecolor" || colorterm == "24bit") return ColorMode::kTrueColor;
  if (Value(terminal.term).find("256color") != std::string_view::npos) {
    return ColorMode::kPalette256;
  }
  return family.colors;
}

GlyphMode ChooseGlyphs(const TerminalDescription& terminal, const Family& family) {
  if (IsUtf8(Value(terminal.codeset))) return GlyphMode::kUnicode;
  return family.line_drawing ? GlyphMode::kLineDrawing : GlyphMode::kAscii;
}

}  // namespace

RenderOptions ChooseRenderOptions(const TerminalDescription& terminal) {
  const Family& family = FamilyOf(Value(terminal.term));
  RenderOptions options{ChooseColors(terminal, family), ChooseGlyphs(terminal, family)};
  options.erase_uses_background = family.background_erase;
  // A "-bce" description says so whatever the family.
  options.erase_uses_background |= Value(terminal.term).ends_with("-bce");
  options.repeats_characters = false;  // until the terminal confirms it
  options.ask_for_repeat = family.ask_for_repeat;
  return options;
}

}  // namespace sweatly
