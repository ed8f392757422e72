// Feeds arbitrary TERM, COLORTERM, NO_COLOR and locale character sets to
// ChooseRenderOptions and checks the rules it states:
// - NO_COLOR set and not empty gives no colours, whatever else is set;
//   otherwise COLORTERM truecolor or 24bit (in any case) gives exact
//   colours; otherwise a TERM naming 256color the 256-colour palette;
// - a UTF-8 character set (in any case, with or without the hyphen) gives
//   Unicode glyphs, any other never does;
// - each choice depends only on its own variables: colours not on the
//   character set, glyphs not on COLORTERM or NO_COLOR, the erase and the
//   query for REP only on TERM; REP is never on before the terminal says so;
// - a TERM ending in -bce erases with the background; the letter case of a
//   TERM does not change its family (its line-drawing set and its query);
// - a variable that is not set and one that is set but empty are the same.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "host/terminal/terminal_capabilities.h"

namespace {

using sweatly::ColorMode;
using sweatly::GlyphMode;
using sweatly::RenderOptions;
using sweatly::TerminalDescription;

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "render options: %s\n", what);
  std::abort();
}

// The four values; unset is a null pointer.
struct Values {
  std::string texts[4];
  bool set[4] = {true, true, true, true};

  TerminalDescription Description() const {
    const auto at = [this](int i) { return set[i] ? texts[i].c_str() : nullptr; };
    return {.term = at(0), .colorterm = at(1), .no_color = at(2), .codeset = at(3)};
  }
};

RenderOptions Choose(const Values& values) {
  return sweatly::ChooseRenderOptions(values.Description());
}

bool Same(const RenderOptions& a, const RenderOptions& b) {
  return a.colors == b.colors && a.glyphs == b.glyphs &&
         a.erase_uses_background == b.erase_uses_background &&
         a.repeats_characters == b.repeats_characters && a.ask_for_repeat == b.ask_for_repeat;
}

std::string Lowercase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}
std::string Uppercase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

void CheckStatedRules(const Values& values, const RenderOptions& options) {
  const auto text = [&](int i) { return values.set[i] ? values.texts[i] : std::string(); };
  const std::string colorterm = Lowercase(text(1));
  if (!text(2).empty())
    Require(options.colors == ColorMode::kMonochrome, "NO_COLOR set, yet colours");
  else if (colorterm == "truecolor" || colorterm == "24bit")
    Require(options.colors == ColorMode::kTrueColor, "COLORTERM truecolor, not exact colours");
  else if (text(0).find("256color") != std::string::npos)
    Require(options.colors == ColorMode::kPalette256, "a 256color TERM, not its palette");
  const std::string codeset = Lowercase(text(3));
  Require((options.glyphs == GlyphMode::kUnicode) == (codeset == "utf-8" || codeset == "utf8"),
          "Unicode glyphs and a UTF-8 character set disagree");
  Require(!options.repeats_characters, "REP on before the terminal confirmed it");
  if (text(0).ends_with("-bce")) Require(options.erase_uses_background, "a -bce TERM, no bce");
}

// Changing COLORTERM, NO_COLOR or the character set changes only the
// choices that depend on it.
void CheckIndependence(const Values& values, const RenderOptions& options,
                       const std::string& other) {
  for (int changed = 1; changed < 4; ++changed) {
    Values varied = values;
    varied.texts[changed] = other;
    varied.set[changed] = true;
    const RenderOptions now = Choose(varied);
    if (changed == 3)
      Require(now.colors == options.colors, "the character set moved the colours");
    else
      Require(now.glyphs == options.glyphs, "COLORTERM or NO_COLOR moved the glyphs");
    Require(now.erase_uses_background == options.erase_uses_background &&
                now.ask_for_repeat == options.ask_for_repeat,
            "bce or the REP query moved without TERM");
  }
}

void CheckUnsetIsEmpty(const Values& values, const RenderOptions& options) {
  for (int i = 0; i < 4; ++i) {
    if (!values.set[i] || !values.texts[i].empty()) continue;
    Values unset = values;
    unset.set[i] = false;
    Require(Same(Choose(unset), options), "unset and empty differ");
  }
}

// The family, and so the line-drawing set and the query, ignore letter case.
void CheckTermCase(const Values& values, const RenderOptions& options) {
  if (!values.set[0]) return;
  for (const std::string& term : {Lowercase(values.texts[0]), Uppercase(values.texts[0])}) {
    Values cased = values;
    cased.texts[0] = term;
    const RenderOptions now = Choose(cased);
    Require(now.glyphs == options.glyphs, "the case of TERM changed the glyphs");
    Require(now.ask_for_repeat == options.ask_for_repeat, "the case of TERM changed the query");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte's low bits say which variables are set; the rest holds
  // the four values and one more, apart at each NUL.
  Values values;
  for (int i = 0; i < 4; ++i) values.set[i] = (data[0] >> i) & 1;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string other;
  size_t start = 0;
  for (int i = 0; i < 5 && start <= bytes.size(); ++i) {
    size_t end = bytes.find('\0', start);
    if (end == std::string_view::npos) end = bytes.size();
    (i < 4 ? values.texts[i] : other) = std::string(bytes.substr(start, end - start));
    start = end + 1;
  }
  const RenderOptions options = Choose(values);
  CheckStatedRules(values, options);
  CheckIndependence(values, options, other);
  CheckUnsetIsEmpty(values, options);
  CheckTermCase(values, options);
  return 0;
}
