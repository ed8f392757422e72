#include "host/terminal/terminal_capabilities.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace sweatly {
namespace {

// What the renderer may use on a terminal, from its terminal description
// and from what it does with sequences it does not know. The defaults are
// what an unknown terminal is given.
struct Traits {
  ColorMode colors = ColorMode::kBasic16;  // the colours it has when COLORTERM says nothing
  bool line_drawing = false;               // the DEC special graphics set through ESC ) 0 and SO
  bool background_erase = false;           // erasing fills with the current background (bce)
  // Takes a DECRQM query (a complete control sequence) without showing it,
  // as any terminal that parses control sequences does.
  bool quiet_mode_query = true;
  // Takes an XTGETTCAP query (a device control string) without showing it
  // or passing it on.
  bool quiet_capability_query = false;
};

using C = ColorMode;

// The traits most families share.
// 256 colours at least, bce, the line-drawing set, and XTGETTCAP taken
// quietly (answered, or at least dropped, so REP stays off without one).
constexpr Traits kPaletteBceQueries = {.colors = C::kPalette256,
                                       .line_drawing = true,
                                       .background_erase = true,
                                       .quiet_capability_query = true};
// bce and the line-drawing set, 16 colours by the plain name; device control
// strings not taken reliably, or not known to be: no capability query.
constexpr Traits kBceNoQueries = {.line_drawing = true, .background_erase = true};
// The line-drawing set only: descriptions without bce, and no capability query.
constexpr Traits kLinesOnly = {.line_drawing = true};

// A terminal family: a whole TERM, or its part before any "-" or ".".
struct Family {
  std::string_view name;
  const Traits* traits;
};

// xterm: 8 colours by its plain name (a "256color" TERM says more); bce;
// answers XTGETTCAP (and leaves REP off where it has no answer).
constexpr Traits kXterm = {
    .line_drawing = true, .background_erase = true, .quiet_capability_query = true};
// macOS's Terminal by its own description (most often it gives TERM as
// xterm's and says who it is in TERM_PROGRAM): the line-drawing set, bce
// only where a "-bce" TERM says so. It shows a query it does not know as
// text: never sent one.
constexpr Traits kNsterm = {.line_drawing = true, .quiet_mode_query = false};

// Whole TERM names come first: they differ from the family they start with.
constexpr Family kFamilies[] = {
    {"xterm-kitty", &kPaletteBceQueries},    // kitty, naming itself after xterm
    {"xterm-ghostty", &kPaletteBceQueries},  // ghostty, the same way
    {"xterm", &kXterm},                      // xterm itself
    // The Linux console: it has no XTGETTCAP to answer, and older kernels
    // show a device control string's text as characters.
    {"linux", &kBceNoQueries},
    // GNU screen: no bce in its descriptions, and it hands a device control
    // string to the terminal outside, whose answer would not be screen's. It
    // ignores the alternate screen by default; the end clears the screen.
    {"screen", &kLinesOnly},
    // tmux: no bce in its descriptions; it drops unknown device control
    // strings, so a query would go unanswered.
    {"tmux", &kLinesOnly},
    {"rxvt", &kBceNoQueries},            // its parser does not take device control strings reliably
    {"urxvt", &kBceNoQueries},           // rxvt-unicode: as rxvt
    {"foot", &kPaletteBceQueries},       // 24-bit too, which its COLORTERM says
    {"wezterm", &kPaletteBceQueries},    // WezTerm
    {"kitty", &kPaletteBceQueries},      // kitty by its plain name
    {"alacritty", &kPaletteBceQueries},  // ignores device control strings: REP stays off
    {"putty", &kBceNoQueries},           // PuTTY: device control strings not known
    {"konsole", &kBceNoQueries},         // Konsole: as PuTTY
    {"gnome", &kBceNoQueries},           // GNOME's terminal: as PuTTY
    {"vte", &kBceNoQueries},             // VTE's terminals: as PuTTY
    {"iterm", &kBceNoQueries},           // iTerm: as PuTTY
    {"iterm2", &kBceNoQueries},          // iTerm2: as PuTTY
    {"st", &kLinesOnly},                 // st: device control strings not known
    {"mlterm", &kLinesOnly},             // mlterm: as st
    {"eterm", &kLinesOnly},              // Eterm: as st
    {"nsterm", &kNsterm},                // macOS's Terminal
};

// DEC's own terminals (vt100 to vt520, IsDecTerminal): no colour at all, so
// reverse video and bold carry the highlights; the line-drawing set; no bce;
// a VT100 knows no device control strings, and ignores a control sequence
// it does not know.
constexpr Traits kDecTerminal = {.colors = C::kMonochrome, .line_drawing = true};
// Anything else: the sixteen colours, ASCII, and of the queries only the
// complete control sequence, which a terminal that parses them passes over.
constexpr Traits kUnknown = {};

// Terminals that call themselves xterm in TERM, say who they are only in
// TERM_PROGRAM, and show a query they do not know as text: whatever their
// TERM, they are sent no query at all.
constexpr std::string_view kProgramsShowingQueries[] = {
    "Apple_Terminal",  // macOS's Terminal: TERM=xterm-256color, prints both queries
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

// The traits of a TERM's family: a whole name of the table, else its part
// before any "-" or "." ("xterm" of "xterm-256color", "screen" of
// "screen.xterm-256color").
const Traits& TraitsOf(std::string_view term) {
  const std::string name = Lowercase(term);
  const std::string family = name.substr(0, name.find_first_of("-."));
  for (const std::string_view wanted : {std::string_view(name), std::string_view(family)}) {
    const auto found = std::find_if(std::begin(kFamilies), std::end(kFamilies),
                                    [wanted](const Family& f) { return f.name == wanted; });
    if (found != std::end(kFamilies)) return *found->traits;
  }
  return IsDecTerminal(family) ? kDecTerminal : kUnknown;
}

bool IsUtf8(std::string_view codeset) {
  std::string name = Lowercase(codeset);
  return name == "utf-8" || name == "utf8";
}

ColorMode ChooseColors(const TerminalDescription& terminal, const Traits& family) {
  if (!Value(terminal.no_color).empty()) return ColorMode::kMonochrome;
  std::string colorterm = Lowercase(Value(terminal.colorterm));
  if (colorterm == "truecolor" || colorterm == "24bit") return ColorMode::kTrueColor;
  if (Value(terminal.term).find("256color") != std::string_view::npos) {
    return ColorMode::kPalette256;
  }
  return family.colors;
}

GlyphMode ChooseGlyphs(const TerminalDescription& terminal, const Traits& family) {
  if (IsUtf8(Value(terminal.codeset))) return GlyphMode::kUnicode;
  return family.line_drawing ? GlyphMode::kLineDrawing : GlyphMode::kAscii;
}

bool ShowsQueries(std::string_view term_program) {
  return std::find(std::begin(kProgramsShowingQueries), std::end(kProgramsShowingQueries),
                   term_program) != std::end(kProgramsShowingQueries);
}

}  // namespace

RenderOptions ChooseRenderOptions(const TerminalDescription& terminal) {
  const Traits& family = TraitsOf(Value(terminal.term));
  RenderOptions options{ChooseColors(terminal, family), ChooseGlyphs(terminal, family)};
  options.erase_uses_background = family.background_erase;
  // A "-bce" description says so whatever the family.
  options.erase_uses_background |= Value(terminal.term).ends_with("-bce");
  options.repeats_characters = false;  // until the terminal confirms it
  const bool shows_queries = ShowsQueries(Value(terminal.term_program));
  options.ask_for_synchronized_output = family.quiet_mode_query && !shows_queries;
  options.ask_for_repeat = family.quiet_capability_query && !shows_queries;
  return options;
}

}  // namespace sweatly
