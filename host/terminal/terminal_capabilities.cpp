#include "host/terminal/terminal_capabilities.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace sweatly {
namespace {

// What the renderer may use on a terminal family, from its terminal
// description and from what it does with sequences it does not know. The
// defaults are what an unknown terminal is given; a row names only what its
// family has beyond them.
struct Family {
  std::string_view name;                   // a whole TERM, or its part before any "-" or "."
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

// What the newer terminals below share: 256 colours at least (24-bit where
// COLORTERM says so), bce, the line-drawing set, and an XTGETTCAP query
// taken without showing it.
constexpr Family Newer(std::string_view name) {
  return {.name = name,
          .colors = C::kPalette256,
          .line_drawing = true,
          .background_erase = true,
          .quiet_capability_query = true};
}

// Whole TERM names come first: they differ from the family they start with.
constexpr Family kFamilies[] = {
    // kitty names itself after xterm; it answers capability queries from
    // its own description.
    Newer("xterm-kitty"),
    Newer("xterm-ghostty"),  // ghostty: as kitty
    // xterm: 8 colours by its plain name (a "256color" TERM says more); bce;
    // answers XTGETTCAP (and leaves REP off where it has no answer).
    {.name = "xterm",
     .line_drawing = true,
     .background_erase = true,
     .quiet_capability_query = true},
    // The Linux console: 16 colours, bce, the line-drawing set. It has no
    // XTGETTCAP to answer, and older kernels show a device control string's
    // text as characters: never sent one.
    {.name = "linux", .line_drawing = true, .background_erase = true},
    // GNU screen: its descriptions lack bce, and it hands a device control
    // string to the terminal outside, whose answer would not be screen's.
    // It ignores the alternate screen by default; the end clears the screen.
    {.name = "screen", .line_drawing = true},
    // tmux: no bce in its descriptions; it drops unknown device control
    // strings, so a query would go unanswered and REP stay off.
    {.name = "tmux", .line_drawing = true},
    // rxvt: bce and the line-drawing set; its parser does not take device
    // control strings reliably: no capability query.
    {.name = "rxvt", .line_drawing = true, .background_erase = true},
    // rxvt-unicode: as rxvt.
    {.name = "urxvt", .line_drawing = true, .background_erase = true},
    Newer("foot"),     // foot, which says 24-bit in COLORTERM
    Newer("wezterm"),  // WezTerm
    Newer("kitty"),    // kitty by its plain name
    // Alacritty ignores device control strings, so the capability query
    // goes unanswered and REP stays off.
    Newer("alacritty"),
    // PuTTY: bce and the line-drawing set, 16 colours by its plain name; its
    // handling of device control strings is not known: no capability query.
    {.name = "putty", .line_drawing = true, .background_erase = true},
    // Konsole: as PuTTY.
    {.name = "konsole", .line_drawing = true, .background_erase = true},
    // GNOME's terminal: as PuTTY.
    {.name = "gnome", .line_drawing = true, .background_erase = true},
    // VTE's terminals: as PuTTY.
    {.name = "vte", .line_drawing = true, .background_erase = true},
    // iTerm: as PuTTY.
    {.name = "iterm", .line_drawing = true, .background_erase = true},
    // iTerm2: as PuTTY.
    {.name = "iterm2", .line_drawing = true, .background_erase = true},
    // st: the line-drawing set; its description has no bce; its handling of
    // device control strings is not known: no capability query.
    {.name = "st", .line_drawing = true},
    // mlterm: as st.
    {.name = "mlterm", .line_drawing = true},
    // Eterm: as st.
    {.name = "eterm", .line_drawing = true},
    // macOS's Terminal by its own description (most often it gives TERM as
    // xterm's and says who it is in TERM_PROGRAM): the line-drawing set, bce
    // only where a "-bce" TERM says so. It shows a query it does not know as
    // text: never sent one.
    {.name = "nsterm", .line_drawing = true, .quiet_mode_query = false},
};

// DEC's own terminals (vt100 to vt520, IsDecTerminal): no colour at all, so
// reverse video and bold carry the highlights; the line-drawing set; no bce;
// a VT100 knows no device control strings, and ignores a control sequence
// it does not know.
constexpr Family kDecTerminal = {.name = "vt", .colors = C::kMonochrome, .line_drawing = true};
// Anything else: the sixteen colours, ASCII, and of the queries only the
// complete control sequence, which a terminal that parses them passes over.
constexpr Family kUnknown = {.name = ""};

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

bool ShowsQueries(std::string_view term_program) {
  return std::find(std::begin(kProgramsShowingQueries), std::end(kProgramsShowingQueries),
                   term_program) != std::end(kProgramsShowingQueries);
}

}  // namespace

RenderOptions ChooseRenderOptions(const TerminalDescription& terminal) {
  const Family& family = FamilyOf(Value(terminal.term));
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
