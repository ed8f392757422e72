#include "host/terminal/terminal_capabilities.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace sweatly {
namespace {

// Terminal families (see Family) that have the DEC special graphics set.
constexpr std::string_view kLineDrawingFamilies[] = {
    "xterm",      // xterm and the many terminals that call themselves so
    "rxvt",       // rxvt
    "urxvt",      // rxvt-unicode
    "screen",     // GNU screen
    "tmux",       // tmux
    "linux",      // the Linux console
    "putty",      // PuTTY
    "konsole",    // Konsole
    "gnome",      // GNOME Terminal
    "vte",        // terminals built on VTE
    "st",         // st
    "alacritty",  // Alacritty
    "kitty",      // xterm-kitty names itself after xterm; kitty as well
    "foot",       // foot
    "mlterm",     // mlterm
    "eterm",      // Eterm
    "wezterm",    // WezTerm
    "iterm",      // iTerm
    "iterm2",     // iTerm2
};

// Terminal families whose erase fills with the current background colour.
constexpr std::string_view kBackgroundEraseFamilies[] = {
    "xterm",      // xterm and those that call themselves so
    "rxvt",       // rxvt
    "urxvt",      // rxvt-unicode
    "linux",      // the Linux console
    "putty",      // PuTTY
    "konsole",    // Konsole
    "gnome",      // GNOME Terminal
    "vte",        // terminals built on VTE
    "kitty",      // kitty
    "alacritty",  // Alacritty
    "foot",       // foot
    "wezterm",    // WezTerm
    "iterm",      // iTerm
    "iterm2",     // iTerm2
};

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

// The TERM name before any "-" or "." suffix, in lower case: "xterm" of
// "xterm-256color", "screen" of "screen.xterm-256color".
std::string Family(std::string_view term) {
  std::string name = Lowercase(term);
  return name.substr(0, name.find_first_of("-."));
}

template <size_t n>
bool IsOneOf(std::string_view family, const std::string_view (&families)[n]) {
  return std::find(std::begin(families), std::end(families), family) != std::end(families);
}

bool HasLineDrawing(std::string_view term) {
  std::string family = Family(term);
  return IsDecTerminal(family) || IsOneOf(family, kLineDrawingFamilies);
}

// Erasing fills with the current background on these, as their terminal
// descriptions say (bce); tmux and screen say otherwise.
bool ErasesWithBackground(std::string_view term) {
  std::string family = Family(term);
  return IsOneOf(family, kBackgroundEraseFamilies) || term.ends_with("-bce");
}

bool IsUtf8(std::string_view codeset) {
  std::string name = Lowercase(codeset);
  return name == "utf-8" || name == "utf8";
}

ColorMode ChooseColors(const TerminalDescription& terminal) {
  if (!Value(terminal.no_color).empty()) return ColorMode::kMonochrome;
  std::string colorterm = Lowercase(Value(terminal.colorterm));
  if (colorterm == "truecolor" || colorterm == "24bit") return ColorMode::kTrueColor;
  if (Value(terminal.term).find("256color") != std::string_view::npos) {
    return ColorMode::kPalette256;
  }
  return ColorMode::kBasic16;
}

GlyphMode ChooseGlyphs(const TerminalDescription& terminal) {
  if (IsUtf8(Value(terminal.codeset))) return GlyphMode::kUnicode;
  if (HasLineDrawing(Value(terminal.term))) return GlyphMode::kLineDrawing;
  return GlyphMode::kAscii;
}

}  // namespace

RenderOptions ChooseRenderOptions(const TerminalDescription& terminal) {
  RenderOptions options{ChooseColors(terminal), ChooseGlyphs(terminal)};
  std::string_view term = Value(terminal.term);
  options.erase_uses_background = ErasesWithBackground(term);
  // The repeat (REP) is in the xterm family's description only.
  options.repeats_characters = Family(term) == "xterm";
  return options;
}

}  // namespace sweatly
