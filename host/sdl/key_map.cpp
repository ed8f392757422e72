// SDL's keyboard events as keys.
#include "host/sdl/key_map.h"

#include <array>
#include <cctype>

#include "console/ports.h"
#include "host/common/alt_keys.h"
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

// The digit row, - and = by where they sit: the characters they type on
// the US layout, which name their Alt codes.
struct PlaceEntry {
  SDL_Scancode position;
  char character;
};
constexpr std::array<PlaceEntry, 12> kDigitRow = {{
    {SDL_SCANCODE_1, '1'},
    {SDL_SCANCODE_2, '2'},
    {SDL_SCANCODE_3, '3'},
    {SDL_SCANCODE_4, '4'},
    {SDL_SCANCODE_5, '5'},
    {SDL_SCANCODE_6, '6'},
    {SDL_SCANCODE_7, '7'},
    {SDL_SCANCODE_8, '8'},
    {SDL_SCANCODE_9, '9'},
    {SDL_SCANCODE_0, '0'},
    {SDL_SCANCODE_MINUS, '-'},
    {SDL_SCANCODE_EQUALS, '='},
}};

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
// Left Alt alone: the PC's Alt, never the AltGr of a layout.
bool PcAltHeld(uint16_t modifiers) {
  return (modifiers & KMOD_LALT) && !(modifiers & (KMOD_RALT | KMOD_CTRL | KMOD_MODE));
}
// The keypad gives the cursor and editing keys: Num Lock off, or on with Shift.
bool KeypadMoves(uint16_t modifiers) {
  return !(modifiers & KMOD_NUM) == !(modifiers & KMOD_SHIFT);
}

// The key types a character on the layout: it is no named key.
bool IsCharacterKey(SDL_Keycode key) {
  return !(key & SDLK_SCANCODE_MASK) && key >= 0x20 && key != 0x7F;
}

// The PC's Alt code of the character key pressed, or no key.
Key AltKeyOf(const KeyPress& press) {
  if (IsLetter(press.key)) return AltKey(char(press.key));
  if (!IsCharacterKey(press.key)) return {};
  for (const PlaceEntry& entry : kDigitRow)
    if (entry.position == press.position) return AltKey(entry.character);
  return {};
}

// The typed character is the key's own, a letter in either case.
bool IsOwnCharacter(char32_t typed, SDL_Keycode key) {
  return typed < 0x80 && SDL_Keycode(std::tolower(int(typed))) == key;
}

template <size_t N>
std::optional<uint8_t> ScanCodeIn(const std::array<ExtendedEntry, N>& table, SDL_Keycode key) {
  for (const ExtendedEntry& entry : table)
    if (entry.key == key) return entry.scan_code;
  return std::nullopt;
}

}  // namespace

Key KeyOfPress(const KeyPress& press) {
  for (const CharacterEntry& entry : kCharacterKeys)
    if (entry.key == press.key) return Key::Character(entry.code);
  if (const auto scan_code = ScanCodeIn(kExtendedKeys, press.key)) return Key::Extended(*scan_code);
  if (KeypadMoves(press.modifiers))
    if (const auto scan_code = ScanCodeIn(kKeypadKeys, press.key)) return Key::Extended(*scan_code);
  if (AltHeld(press.modifiers)) return AltKeyOf(press);
  if (IsLetter(press.key) && CtrlHeld(press.modifiers))
    return Key::Character(uint8_t(press.key - SDLK_a + 1));
  return {};
}

WindowCommand WindowCommandOf(const KeyPress& press) {
  if (AltHeld(press.modifiers) && (press.key == SDLK_RETURN || press.key == SDLK_KP_ENTER))
    return WindowCommand::kToggleFullScreen;
  if (press.key == SDLK_PRINTSCREEN) return WindowCommand::kSaveScreenshot;
  if (press.key == SDLK_c && CtrlHeld(press.modifiers) && (press.modifiers & KMOD_SHIFT))
    return WindowCommand::kCopyText;
  return WindowCommand::kNone;
}

std::vector<Key> KeysOfText(std::string_view utf8) {
  std::vector<Key> keys;
  for (size_t at = 0; at < utf8.size();) {
    const std::optional<char32_t> scalar = ReadScalar(utf8, at);
    if (!scalar) continue;
    // The glyphs of the control codes (U+263A for 1, U+266A for Enter's 13,
    // U+2190 for Esc's 27, U+2302 for 127) are no control keys, as on the
    // terminal: text gives printable ASCII as itself and the codes 128-255.
    const std::optional<uint8_t> code = UnicodeToCp437(*scalar);
    const bool printable_ascii = *scalar >= 0x20 && *scalar <= 0x7E;
    if (code && (printable_ascii || *code >= 0x80)) keys.push_back(Key::Character(*code));
  }
  return keys;
}

std::vector<Key> KeyReader::Press(const KeyPress& press) {
  std::vector<Key> keys = Flush();
  const Key key = KeyOfPress(press);
  if (PcAltHeld(press.modifiers)) {
    waiting_ = Waiting{press.key, key, true};
  } else if (!key.IsNone() && !AltKeyOf(press).IsNone() &&
             (AltHeld(press.modifiers) || CtrlHeld(press.modifiers))) {
    // A chord may yet turn out to be a character the layout types.
    waiting_ = Waiting{press.key, key};
  } else if (!key.IsNone()) {
    keys.push_back(key);
  }
  return keys;
}

std::vector<Key> KeyReader::Swallow(const KeyPress& press) {
  std::vector<Key> keys = Flush();
  waiting_ = Waiting{press.key, Key()};
  return keys;
}

std::vector<Key> KeyReader::Text(std::string_view utf8) {
  if (waiting_) {
    size_t at = 0;
    const std::optional<char32_t> first = ReadScalar(utf8, at);
    if (waiting_->drops_text || (first && IsOwnCharacter(*first, waiting_->own)))
      return Flush();  // the chord's echo, or what Alt typed
    waiting_.reset();
  }
  return KeysOfText(utf8);
}

std::vector<Key> KeyReader::Flush() {
  std::vector<Key> keys;
  if (waiting_ && !waiting_->key.IsNone()) keys.push_back(waiting_->key);
  waiting_.reset();
  return keys;
}

}  // namespace sweatly
