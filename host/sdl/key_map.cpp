// SDL's keyboard events as key texts.
#include "host/sdl/key_map.h"

#include <array>
#include <cctype>

#include "console/ports.h"
#include "host/common/cp437.h"
#include "host/common/utf8_reader.h"

namespace sweatly {
namespace {

struct CharacterEntry {
  SDL_Keycode key;
  uint8_t code;
};

// Keys with a character code that SDL sends as presses, not text.
constexpr std::array<CharacterEntry, 5> kCharacterKeys = {{
    {SDLK_RETURN, code::kEnter},
    {SDLK_KP_ENTER, code::kEnter},
    {SDLK_BACKSPACE, code::kBackspace},
    {SDLK_TAB, code::kTab},
    {SDLK_ESCAPE, code::kEsc},
}};

struct ExtendedEntry {
  SDL_Keycode key;
  uint8_t scan_code;
};

// Keys without a character code, by their PC scan codes.
constexpr std::array<ExtendedEntry, 20> kExtendedKeys = {{
    {SDLK_UP, scan::kUp},         {SDLK_DOWN, scan::kDown},
    {SDLK_LEFT, scan::kLeft},     {SDLK_RIGHT, scan::kRight},
    {SDLK_HOME, scan::kHome},     {SDLK_END, scan::kEnd},
    {SDLK_PAGEUP, scan::kPageUp}, {SDLK_PAGEDOWN, scan::kPageDown},
    {SDLK_INSERT, scan::kInsert}, {SDLK_DELETE, scan::kDelete},
    {SDLK_F1, scan::kF1},         {SDLK_F2, scan::kF1 + 1},
    {SDLK_F3, scan::kF1 + 2},     {SDLK_F4, scan::kF1 + 3},
    {SDLK_F5, scan::kF1 + 4},     {SDLK_F6, scan::kF1 + 5},
    {SDLK_F7, scan::kF1 + 6},     {SDLK_F8, scan::kF1 + 7},
    {SDLK_F9, scan::kF1 + 8},     {SDLK_F10, scan::kF10},
}};

// The keypad's cursor and editing keys, which they are while Num Lock is off.
constexpr std::array<ExtendedEntry, 10> kKeypadKeys = {{
    {SDLK_KP_8, scan::kUp},
    {SDLK_KP_2, scan::kDown},
    {SDLK_KP_4, scan::kLeft},
    {SDLK_KP_6, scan::kRight},
    {SDLK_KP_7, scan::kHome},
    {SDLK_KP_1, scan::kEnd},
    {SDLK_KP_9, scan::kPageUp},
    {SDLK_KP_3, scan::kPageDown},
    {SDLK_KP_0, scan::kInsert},
    {SDLK_KP_PERIOD, scan::kDelete},
}};

// PC scan codes of the letters a to z.
constexpr std::array<uint8_t, 26> kLetterScanCodes = {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,  // a-m
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,  // n-z
};

// Alt, but not the AltGr that types characters on many layouts.
bool AltHeld(uint16_t modifiers) {
  return (modifiers & KMOD_ALT) && !(modifiers & KMOD_MODE);
}
bool CtrlHeld(uint16_t modifiers) {
  return modifiers & KMOD_CTRL;
}
bool IsLetter(SDL_Keycode key) {
  return key >= SDLK_a && key <= SDLK_z;
}

// The typed character is the key's own letter, in either case.
bool IsLetterOf(char32_t typed, SDL_Keycode letter) {
  return typed < 0x80 && SDL_Keycode(std::tolower(int(typed))) == letter;
}

template <size_t N>
std::optional<uint8_t> ScanCodeIn(const std::array<ExtendedEntry, N>& table, SDL_Keycode key) {
  for (const ExtendedEntry& entry : table)
    if (entry.key == key) return entry.scan_code;
  return std::nullopt;
}

}  // namespace

std::optional<std::string> KeyTextOfPress(const KeyPress& press) {
  for (const CharacterEntry& entry : kCharacterKeys)
    if (entry.key == press.key) return CharacterKey(entry.code);
  if (const auto scan_code = ScanCodeIn(kExtendedKeys, press.key)) return ExtendedKey(*scan_code);
  if (!(press.modifiers & KMOD_NUM))
    if (const auto scan_code = ScanCodeIn(kKeypadKeys, press.key)) return ExtendedKey(*scan_code);
  if (IsLetter(press.key)) {
    const int letter = press.key - SDLK_a;
    if (AltHeld(press.modifiers)) return ExtendedKey(kLetterScanCodes[letter]);
    if (CtrlHeld(press.modifiers)) return CharacterKey(uint8_t(letter + 1));
  }
  return std::nullopt;
}

WindowCommand WindowCommandOf(const KeyPress& press) {
  if (AltHeld(press.modifiers) && (press.key == SDLK_RETURN || press.key == SDLK_KP_ENTER))
    return WindowCommand::kToggleFullScreen;
  if (press.key == SDLK_PRINTSCREEN) return WindowCommand::kSaveScreenshot;
  if (press.key == SDLK_c && CtrlHeld(press.modifiers) && (press.modifiers & KMOD_SHIFT))
    return WindowCommand::kCopyText;
  return WindowCommand::kNone;
}

std::vector<std::string> KeyTextsOfText(std::string_view utf8) {
  std::vector<std::string> keys;
  for (size_t at = 0; at < utf8.size();) {
    const std::optional<char32_t> scalar = ReadScalar(utf8, at);
    if (!scalar) continue;
    // The glyphs of the control codes (U+263A for 1, U+266A for Enter's 13,
    // U+2190 for Esc's 27, U+2302 for 127) are no control keys, as on the
    // terminal: text gives printable ASCII as itself and the codes 128-255.
    const std::optional<uint8_t> code = UnicodeToCp437(*scalar);
    const bool printable_ascii = *scalar >= 0x20 && *scalar <= 0x7E;
    if (code && (printable_ascii || *code >= 0x80)) keys.push_back(CharacterKey(*code));
  }
  return keys;
}

std::vector<std::string> KeyReader::Press(const KeyPress& press) {
  std::vector<std::string> keys = Flush();
  std::optional<std::string> key = KeyTextOfPress(press);
  if (!key) return keys;
  // A chord may yet turn out to be a character the layout types.
  if (IsLetter(press.key) && (AltHeld(press.modifiers) || CtrlHeld(press.modifiers))) {
    waiting_ = Waiting{press.key, std::move(*key)};
  } else {
    keys.push_back(std::move(*key));
  }
  return keys;
}

std::vector<std::string> KeyReader::Swallow(const KeyPress& press) {
  std::vector<std::string> keys = Flush();
  waiting_ = Waiting{press.key, {}};
  return keys;
}

std::vector<std::string> KeyReader::Text(std::string_view utf8) {
  if (waiting_) {
    size_t at = 0;
    const std::optional<char32_t> first = ReadScalar(utf8, at);
    if (first && IsLetterOf(*first, waiting_->letter)) return Flush();  // the chord's echo
    waiting_.reset();
  }
  return KeyTextsOfText(utf8);
}

std::vector<std::string> KeyReader::Flush() {
  std::vector<std::string> keys;
  if (waiting_ && !waiting_->key.empty()) keys.push_back(std::move(waiting_->key));
  waiting_.reset();
  return keys;
}

}  // namespace sweatly
