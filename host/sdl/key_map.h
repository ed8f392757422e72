// SDL's keyboard events as the key texts PollKey returns. Typed characters
// come as text input, mapped to code page 437; keys without a character
// come as key presses, mapped by table to their PC codes.
#pragma once

#include <SDL_keycode.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sweatly {

struct KeyPress {
  SDL_Keycode key = SDLK_UNKNOWN;
  uint16_t modifiers = KMOD_NONE;  // SDL_Keymod bits
};

// The key text of a key press, if the press makes one: Enter 13,
// Backspace 8, Tab 9, Esc 27, the cursor and editing keys and F1-F10 as 0
// plus the PC scan code (the keypad's too while Num Lock is off),
// Alt+letter as 0 plus the letter's scan code, Ctrl+letter as its control
// code. Printable keys make none: their characters come as text input.
std::optional<std::string> KeyTextOfPress(const KeyPress& press);

// What a press does to the window itself; such a press never reaches the
// program.
enum class WindowCommand {
  kNone,
  kToggleFullScreen,  // Alt+Enter
  kSaveScreenshot,    // PrtScr, which the PC kept for itself too
  kCopyText,          // Ctrl+Shift+C
};
WindowCommand WindowCommandOf(const KeyPress& press);

// The key texts of typed text (UTF-8): one per printable ASCII character
// and per character that code page 437 has among its codes 128-255; others,
// the glyphs of the control codes included, are dropped.
std::vector<std::string> KeyTextsOfText(std::string_view utf8);

// SDL's key presses and text input, in the order they come, as key texts.
// A typed character always comes from the text, whatever modifiers made
// it: AltGr (Right Alt on X11, Left Ctrl with Right Alt on Windows) types
// characters on many layouts. A letter pressed with Alt or Ctrl waits for
// the text that may follow it: none, or its own letter, makes it the PC's
// Alt or Ctrl chord; another character is what the layout typed.
class KeyReader {
 public:
  // A press that is not a window command.
  std::vector<std::string> Press(const KeyPress& press);
  // A press that works a window command: no key, and no text of its own
  // (a chord waiting before it is a key).
  std::vector<std::string> Swallow(const KeyPress& press);
  std::vector<std::string> Text(std::string_view utf8);
  // No more events for now: a waiting chord is a key.
  std::vector<std::string> Flush();

 private:
  struct Waiting {
    SDL_Keycode letter;
    std::string key;  // empty: a window command's press
  };
  std::optional<Waiting> waiting_;
};

}  // namespace sweatly
