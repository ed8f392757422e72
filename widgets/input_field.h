// A one-line field editor: a prompt, then an edit area as wide as the text
// passed in, edited in place until Enter, Esc, Up or Down.
#pragma once

#include <cstdint>

#include "console/colors.h"
#include "console/console.h"
#include "console/keys.h"

namespace sweatly {

// Codes reported in exit_key: the key's character code, or its scan code.
inline constexpr int16_t kExitEnter = code::kEnter;
inline constexpr int16_t kExitEsc = code::kEsc;
inline constexpr int16_t kExitUp = scan::kUp;
inline constexpr int16_t kExitDown = scan::kDown;

// Where an input field stands and how it looks.
struct InputFieldLayout {
  int16_t row = 1;     // row of the prompt and the edit area
  int16_t column = 1;  // column of the prompt's first character
  int16_t edit_foreground = kBlack;
  int16_t edit_background = kLightGray;
  int16_t base_foreground = kLightGray;
  int16_t base_background = kBlack;
};

// Writes prompt at the layout's row and column in the current colours and
// text right after it in the edit colours, then edits the edit area. Left,
// Right, Home and End move the cursor, Backspace blanks the cell before it,
// Del closes the gap at the cursor, Ins toggles insert mode (shown as "INS"
// at row 1, columns 60-62 in the base colours), printable characters are
// typed. On Enter text becomes the characters of the edit area; on Esc, Up
// and Down it keeps its value. Returns with the base colours set and the
// cursor shown.
void InputField(Console& console, const InputFieldLayout& layout, const Text& prompt, Text& text,
                int16_t& exit_key);

}  // namespace sweatly
