// SDL's keyboard events as keys. Typed characters come as text input,
// mapped to code page 437; keys without a character come as key presses,
// mapped by table to their PC codes.
#pragma once

#include <SDL_keycode.h>
#include <SDL_scancode.h>

#include <optional>
#include <string_view>
#include <vector>

#include "console/ports.h"

namespace sweatly {

struct KeyPress {
  SDL_Keycode key = SDLK_UNKNOWN;                // the key's character on the layout, or its name
  uint16_t modifiers = KMOD_NONE;                // SDL_Keymod bits
  SDL_Scancode position = SDL_SCANCODE_UNKNOWN;  // where the key sits
};

// The key of a press, if the press makes one: Enter 13, Backspace 8, Tab 9,
// Esc 27, the cursor and editing keys and F1-F10 by their PC scan codes (the
// keypad's too while Num Lock is off, or on with Shift held, as on the PC),
// Alt with a letter, a key of the digit row, - or = as the PC's Alt codes
// (alt_keys.h; the letters by the layout's letter, the others by where
// they sit), Ctrl+letter as its control code. Printable keys make none:
// their characters come as text input.
Key KeyOfPress(const KeyPress& press);

// What a press does to the window itself; such a press never reaches the
// program.
enum class WindowCommand {
  kNone,
  kToggleFullScreen,  // Alt+Enter
  kSaveScreenshot,    // PrtScr, which the PC kept for itself too
  kCopyText,          // Ctrl+Shift+C
};
WindowCommand WindowCommandOf(const KeyPress& press);

// The keys of typed text (UTF-8): one per printable ASCII character and
// per character that code page 437 has among its codes 128-255; others,
// the glyphs of the control codes included, are dropped.
std::vector<Key> KeysOfText(std::string_view utf8);

// SDL's key presses and text input, in the order they come, as keys.
// A typed character comes from the text, whatever modifiers made it:
// AltGr (Right Alt on X11, Left Ctrl with Right Alt on Windows) types
// characters on many layouts. Left Alt alone is the PC's Alt: the press
// gives its key (a character key's Alt code) or nothing, and the text it
// may type is dropped. A chord of Right Alt or Ctrl waits for the text
// that may follow it: none, or its key's own character, makes it the PC's
// chord; another character is what the layout typed.
class KeyReader {
 public:
  // A press that is not a window command.
  std::vector<Key> Press(const KeyPress& press);
  // A press that works a window command: no key, and no text of its own
  // (a chord waiting before it is a key).
  std::vector<Key> Swallow(const KeyPress& press);
  std::vector<Key> Text(std::string_view utf8);
  // No more events for now: a waiting chord is a key.
  std::vector<Key> Flush();

 private:
  struct Waiting {
    SDL_Keycode own;          // the press's key: its character is its echo
    Key key;                  // no key: a window command's press, or Alt with no code
    bool drops_text = false;  // any text of the press is dropped, not only the echo
  };
  std::optional<Waiting> waiting_;
};

}  // namespace sweatly
