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

// Alt or Ctrl is held: the text input SDL may send for the same press
// (Alt+a types "a" on some systems) is not a key of its own.
bool PressHidesItsText(const KeyPress& press);

// Alt+Enter, which switches the window between full screen and not.
bool IsFullScreenToggle(const KeyPress& press);

// The key texts of typed text (UTF-8): one per printable ASCII character
// and per character that code page 437 has among its codes 128-255; others,
// the glyphs of the control codes included, are dropped.
std::vector<std::string> KeyTextsOfText(std::string_view utf8);

}  // namespace sweatly
