// A browser's keyboard events as keys.
#include "host/web/browser_keys.h"

#include <array>
#include <optional>

#include "console/ports.h"
#include "host/common/alt_keys.h"
#include "host/common/cp437.h"
#include "host/common/utf8_reader.h"

namespace sweatly {
namespace {

using namespace browser_modifier;

struct CharacterEntry {
  std::string_view code;
  uint8_t character;
};

// Keys with a character code that the browser names rather than types.
constexpr std::array<CharacterEntry, 5> kCharacterKeys = {{
    {"Enter", code::kEnter},
    {"NumpadEnter", code::kEnter},
    {"Backspace", code::kBackspace},
    {"Tab", code::kTab},
    {"Escape", code::kEsc},
}};

struct ExtendedEntry {
  std::string_view code;
  uint8_t scan_code;
};

// Keys without a character code, by their PC scan codes.
constexpr std::array<ExtendedEntry, 20> kExtendedKeys = {{
    {"ArrowUp", scan::kUp},     {"ArrowDown", scan::kDown},
    {"ArrowLeft", scan::kLeft}, {"ArrowRight", scan::kRight},
    {"Home", scan::kHome},      {"End", scan::kEnd},
    {"PageUp", scan::kPageUp},  {"PageDown", scan::kPageDown},
    {"Insert", scan::kInsert},  {"Delete", scan::kDelete},
    {"F1", scan::kF1},          {"F2", scan::kF1 + 1},
    {"F3", scan::kF1 + 2},      {"F4", scan::kF1 + 3},
    {"F5", scan::kF1 + 4},      {"F6", scan::kF1 + 5},
    {"F7", scan::kF1 + 6},      {"F8", scan::kF1 + 7},
    {"F9", scan::kF1 + 8},      {"F10", scan::kF10},
}};

// The keypad's cursor and editing keys, which they are while Num Lock is
// off (the browser then names the key instead of typing a digit).
constexpr std::array<ExtendedEntry, 10> kKeypadKeys = {{
    {"Numpad8", scan::kUp},
    {"Numpad2", scan::kDown},
    {"Numpad4", scan::kLeft},
    {"Numpad6", scan::kRight},
    {"Numpad7", scan::kHome},
    {"Numpad1", scan::kEnd},
    {"Numpad9", scan::kPageUp},
    {"Numpad3", scan::kPageDown},
    {"Numpad0", scan::kInsert},
    {"NumpadDecimal", scan::kDelete},
}};

template <typename Entry, size_t N>
const Entry* Find(const std::array<Entry, N>& table, std::string_view code) {
  for (const Entry& entry : table)
    if (entry.code == code) return &entry;
  return nullptr;
}

// The letter of a letter key's code "KeyA" to "KeyZ", where it sits
// whatever the layout.
std::optional<char> LetterOf(std::string_view code) {
  if (code.size() != 4 || !code.starts_with("Key") || code[3] < 'A' || code[3] > 'Z')
    return std::nullopt;
  return code[3];
}

// The characters of the keys that type one, as they sit on a US keyboard:
// unshifted, then shifted.
struct KeyCharacters {
  std::string_view code;
  std::string_view characters;
};
constexpr std::array<KeyCharacters, 22> kKeyCharacters = {{
    {"Digit1", "1!"},      {"Digit2", "2@"},       {"Digit3", "3#"},     {"Digit4", "4$"},
    {"Digit5", "5%"},      {"Digit6", "6^"},       {"Digit7", "7&"},     {"Digit8", "8*"},
    {"Digit9", "9("},      {"Digit0", "0)"},       {"Minus", "-_"},      {"Equal", "=+"},
    {"BracketLeft", "[{"}, {"BracketRight", "]}"}, {"Backslash", "\\|"}, {"Semicolon", ";:"},
    {"Quote", "'\""},      {"Backquote", "`~"},    {"Comma", ",<"},      {"Period", ".>"},
    {"Slash", "/?"},       {"Space", " "},
}};

// Whether Alt left the key's character as the key has it (a letter key's
// letter, or a US keyboard's character there): then it is the PC's Alt. A
// character of its own is AltGr's, reported as Alt.
bool AltKeepsTheKey(std::string_view code, char32_t character) {
  if (const std::optional<char> letter = LetterOf(code))
    return (character | 0x20) == char32_t(*letter | 0x20);
  const auto* entry = Find(kKeyCharacters, code);
  return !entry ||
         (character < 0x80 && entry->characters.find(char(character)) != std::string_view::npos);
}

// The one character key stands for, if it is one.
std::optional<char32_t> SingleScalar(std::string_view key) {
  size_t at = 0;
  const std::optional<char32_t> scalar = ReadScalar(key, at);
  if (!scalar || at != key.size()) return std::nullopt;
  return scalar;
}

}  // namespace

Key KeyOfBrowserKey(const BrowserKey& press) {
  if (press.modifiers & kMeta) return {};
  if (const auto* entry = Find(kCharacterKeys, press.code)) return Key::Character(entry->character);
  if (const auto* entry = Find(kExtendedKeys, press.code)) return Key::Extended(entry->scan_code);
  const std::optional<char32_t> scalar = SingleScalar(press.key);
  if (!scalar) {
    // A named key: the keypad's cursor keys, or one the program has no use for.
    if (const auto* entry = Find(kKeypadKeys, press.code)) return Key::Extended(entry->scan_code);
    return {};
  }
  // AltGr types characters; some systems report it as Ctrl and Alt together.
  const bool alt_graph =
      press.modifiers & kAltGraph || ((press.modifiers & kCtrl) && (press.modifiers & kAlt));
  if (!alt_graph) {
    if (const std::optional<char> letter = LetterOf(press.code)) {
      if (press.modifiers & kAlt && AltKeepsTheKey(press.code, *scalar)) return AltKey(*letter);
      if (press.modifiers & kCtrl) return Key::Character(uint8_t(*letter - 'A' + 1));
    }
    // A browser shortcut, Alt with a digit among them (it picks a tab). A
    // character the key does not have without AltGr came from AltGr, which
    // some systems report as Alt alone: it is typed.
    if (press.modifiers & kCtrl) return {};
    if (press.modifiers & kAlt && AltKeepsTheKey(press.code, *scalar)) return {};
  }
  // Code 0 is no character: Key::Character(0) is no key.
  const std::optional<uint8_t> code = UnicodeToCp437(*scalar);
  return code ? Key::Character(*code) : Key();
}

}  // namespace sweatly
