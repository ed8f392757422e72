// Feeds arbitrary key presses and typed text to the window host's key map
// and checks what it promises:
// - typed text gives the keys the terminal host's decoder gives for the
//   same bytes (control bytes aside, which a window sends as presses): each
//   printable ASCII character as itself and each character with a code page
//   437 code from 128 up as that code, the rest dropped;
// - every key of typed text is the text of its own code's glyph;
// - a press gives a key or none; Caps Lock and the system key never change
//   it, nor does Shift but on the keypad; a printable key makes none (its
//   character comes as text) unless it is a letter with Alt or Ctrl, or a
//   key of the digit row with Alt, which makes its chord, so no press is
//   lost;
// - after a press with Left Alt alone no text reaches the program; after
//   another press, text that echoes a chord's key leaves the chord alone,
//   other text is what the layout typed, and a window command's press
//   never reaches the program.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/common/cp437.h"
#include "host/sdl/key_map.h"
#include "host/terminal/keys/key_decoder.h"

namespace {

using sweatly::Key;
using sweatly::KeyPress;
using Keys = std::vector<Key>;

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "window key map: %s\n", what);
  std::abort();
}

// Keys of the map's tables and around them, picked by a byte.
constexpr SDL_Keycode kKeys[] = {
    SDLK_RETURN,   SDLK_KP_ENTER, SDLK_BACKSPACE, SDLK_TAB,  SDLK_ESCAPE,  SDLK_UP,
    SDLK_DOWN,     SDLK_LEFT,     SDLK_RIGHT,     SDLK_HOME, SDLK_END,     SDLK_PAGEUP,
    SDLK_PAGEDOWN, SDLK_INSERT,   SDLK_DELETE,    SDLK_F1,   SDLK_F10,     SDLK_F11,
    SDLK_F12,      SDLK_KP_0,     SDLK_KP_1,      SDLK_KP_5, SDLK_KP_8,    SDLK_KP_PERIOD,
    SDLK_a,        SDLK_m,        SDLK_z,         SDLK_0,    SDLK_9,       SDLK_SPACE,
    SDLK_MINUS,    SDLK_LCTRL,    SDLK_RALT,      SDLK_MODE, SDLK_UNKNOWN, SDLK_CAPSLOCK,
};

std::string Utf8(char32_t scalar) {
  std::string bytes;
  if (scalar < 0x80) {
    bytes += char(scalar);
  } else if (scalar < 0x800) {
    bytes += char(0xC0 | (scalar >> 6));
    bytes += char(0x80 | (scalar & 0x3F));
  } else if (scalar < 0x10000) {
    bytes += char(0xE0 | (scalar >> 12));
    bytes += char(0x80 | ((scalar >> 6) & 0x3F));
    bytes += char(0x80 | (scalar & 0x3F));
  } else {
    bytes += char(0xF0 | (scalar >> 18));
    bytes += char(0x80 | ((scalar >> 12) & 0x3F));
    bytes += char(0x80 | ((scalar >> 6) & 0x3F));
    bytes += char(0x80 | (scalar & 0x3F));
  }
  return bytes;
}

// The keys a decoder hands over.
struct KeyList : sweatly::KeySink {
  Keys keys;
  void Add(Key key) override { keys.push_back(key); }
};

void CheckText(std::string_view bytes) {
  std::string text;
  for (unsigned char byte : bytes)
    if (byte >= 0x20 && byte != 0x7F) text += char(byte);
  const Keys keys = sweatly::KeysOfText(text);
  sweatly::KeyDecoder decoder;
  KeyList decoded;
  decoder.Feed(text, decoded);
  decoder.Timeout(decoded);
  Require(keys == decoded.keys, "typed text unlike the same bytes on the terminal");
  for (const Key key : keys) {
    Require(!key.IsNone() && !key.IsExtended(), "a key of text that is no character");
    Require(sweatly::KeysOfText(Utf8(sweatly::Cp437ToUnicode(key.Code()))) == Keys{key},
            "a code's own glyph typed another key");
  }
}

bool AltHeld(const KeyPress& press) {
  return (press.modifiers & KMOD_ALT) && !(press.modifiers & KMOD_MODE);
}
// Left Alt alone: the PC's Alt, whose press types no text.
bool PcAltHeld(const KeyPress& press) {
  return (press.modifiers & KMOD_LALT) && !(press.modifiers & (KMOD_RALT | KMOD_CTRL | KMOD_MODE));
}
bool OnDigitRow(const KeyPress& press) {
  return (press.position >= SDL_SCANCODE_1 && press.position <= SDL_SCANCODE_0) ||
         press.position == SDL_SCANCODE_MINUS || press.position == SDL_SCANCODE_EQUALS;
}
bool IsLetter(const KeyPress& press) {
  return press.key >= SDLK_a && press.key <= SDLK_z;
}
// A key that types a character on its layout, not a named one.
bool IsCharacterKey(const KeyPress& press) {
  return !(press.key & SDLK_SCANCODE_MASK) && press.key >= 0x20 && press.key != 0x7F;
}
// A letter with Alt (not AltGr's mode key) or Ctrl, or a character key of
// the digit row with Alt: the PC's chord.
bool IsChord(const KeyPress& press) {
  return (IsLetter(press) && (AltHeld(press) || (press.modifiers & KMOD_CTRL))) ||
         (OnDigitRow(press) && IsCharacterKey(press) && AltHeld(press));
}
bool OnKeypad(const KeyPress& press) {
  return press.key >= SDLK_KP_DIVIDE && press.key <= SDLK_KP_PERIOD;
}

void CheckPress(const KeyPress& press) {
  const Key key = sweatly::KeyOfPress(press);
  const uint16_t irrelevant = KMOD_CAPS | KMOD_GUI | (OnKeypad(press) ? 0 : KMOD_SHIFT);
  for (const uint16_t modifiers :
       {uint16_t(press.modifiers | irrelevant), uint16_t(press.modifiers & ~irrelevant)}) {
    Require(sweatly::KeyOfPress({press.key, modifiers, press.position}) == key,
            "Shift, Caps Lock or the system key changed a press");
  }
  if (press.key >= 0x20 && press.key <= 0x7E && !IsChord(press))
    Require(key.IsNone(), "a printable key typed twice, as a press and as text");
  if (IsChord(press)) Require(!key.IsNone(), "a chord made no key: the press is lost");
}

// The reader's promises about a character typed after a press (SDL sends
// no empty text): a chord's own letter is its echo, another character is
// what the layout typed and the chord is dropped, and a window command's
// press keeps its echo away from the program.
void CheckReader(const KeyPress& press, std::optional<char> typed_char) {
  sweatly::KeyReader reader;
  const bool command = sweatly::WindowCommandOf(press) != sweatly::WindowCommand::kNone;
  Keys keys = command ? reader.Swallow(press) : reader.Press(press);
  const std::string text = typed_char ? std::string(1, *typed_char) : std::string();
  if (typed_char)
    for (const Key key : reader.Text(text)) keys.push_back(key);
  for (const Key key : reader.Flush()) keys.push_back(key);

  const Key own = sweatly::KeyOfPress(press);
  const Keys typed = sweatly::KeysOfText(text);
  const bool echo = typed_char && SDL_Keycode(std::tolower(*typed_char)) == press.key;
  Keys expected;
  if (!own.IsNone()) expected.push_back(own);
  if (command) {
    expected = echo ? Keys{} : typed;
  } else if (PcAltHeld(press)) {
    // the press's own key alone
  } else if (IsChord(press)) {
    if (typed_char && !echo) expected = typed;
  } else {
    expected.insert(expected.end(), typed.begin(), typed.end());
  }
  Require(keys == expected, "a press and the character after it lost, added or kept a key");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Four bytes for the press (a key of the tables, or any keycode, and the
  // modifiers); the rest is typed text, whose first byte, when printable,
  // also follows the press in a reader of its own.
  if (size < 4) return 0;
  KeyPress press;
  const size_t pick = data[0];
  const SDL_Keycode any = (pick & 0x80 ? SDLK_SCANCODE_MASK : 0) | ((pick & 0x7F) << 8) | data[1];
  press.key = pick < std::size(kKeys) ? kKeys[pick] : any;
  press.modifiers = uint16_t(data[2] | (data[3] << 8));
  press.position = SDL_Scancode(data[1]);
  const std::string_view text(reinterpret_cast<const char*>(data) + 4, size - 4);
  CheckPress(press);
  CheckText(text);
  std::optional<char> typed_char;
  if (size > 4 && data[4] >= 0x20 && data[4] < 0x7F) typed_char = char(data[4]);
  CheckReader(press, typed_char);
  return 0;
}
