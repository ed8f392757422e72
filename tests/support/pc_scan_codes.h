// The PC keyboard's scan codes of F1 to F10, of the cursor and editing
// keys, and of Alt with each letter and each key of the digit row, written
// out key by key: what every host's key reading is held to.
#pragma once

#include <array>
#include <cstdint>

namespace sweatly::pc {

// F1 to F10, in order.
inline constexpr std::array<uint8_t, 10> kFunctionKeyScanCodes = {59, 60, 61, 62, 63,
                                                                  64, 65, 66, 67, 68};

// The cursor and editing keys, in this order: Up, Down, Left, Right, Home,
// End, Page Up, Page Down, Insert, Delete (the keypad's too, Num Lock off).
inline constexpr std::array<uint8_t, 10> kEditingKeyScanCodes = {72, 80, 75, 77, 71,
                                                                 79, 73, 81, 82, 83};

struct AltLetter {
  char letter;
  uint8_t scan_code;
};

// Alt with a letter gives code 0 and the letter key's scan code.
inline constexpr std::array<AltLetter, 26> kAltLetterScanCodes = {{
    {'a', 30}, {'b', 48}, {'c', 46}, {'d', 32}, {'e', 18}, {'f', 33}, {'g', 34},
    {'h', 35}, {'i', 23}, {'j', 36}, {'k', 37}, {'l', 38}, {'m', 50}, {'n', 49},
    {'o', 24}, {'p', 25}, {'q', 16}, {'r', 19}, {'s', 31}, {'t', 20}, {'u', 22},
    {'v', 47}, {'w', 17}, {'x', 45}, {'y', 21}, {'z', 44},
}};

// Alt with a key of the digit row, named by its character on the US
// layout, gives code 0 and these.
inline constexpr std::array<AltLetter, 12> kAltDigitRowScanCodes = {{
    {'1', 120},
    {'2', 121},
    {'3', 122},
    {'4', 123},
    {'5', 124},
    {'6', 125},
    {'7', 126},
    {'8', 127},
    {'9', 128},
    {'0', 129},
    {'-', 130},
    {'=', 131},
}};

}  // namespace sweatly::pc
