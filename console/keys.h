// Key texts as PollKey returns them: a key with a character code is that
// one character; a key without one is code 0 followed by its PC scan code.
#pragma once

#include <cstdint>
#include <string>

namespace sweatly {

// The key text of a key without a character code.
inline std::string ExtendedKey(uint8_t scan_code) {
  return std::string{'\0', char(scan_code)};
}
// The key text of a key with a character code.
inline std::string CharacterKey(uint8_t code) {
  return std::string(1, char(code));
}

// PC keyboard scan codes of the keys the program and the host know.
namespace scan {
inline constexpr uint8_t kF1 = 59;  // F1 to F10 are 59 to 68
inline constexpr uint8_t kF10 = 68;
inline constexpr uint8_t kHome = 71;
inline constexpr uint8_t kUp = 72;
inline constexpr uint8_t kPageUp = 73;
inline constexpr uint8_t kLeft = 75;
inline constexpr uint8_t kRight = 77;
inline constexpr uint8_t kEnd = 79;
inline constexpr uint8_t kDown = 80;
inline constexpr uint8_t kPageDown = 81;
inline constexpr uint8_t kInsert = 82;
inline constexpr uint8_t kDelete = 83;
}  // namespace scan

// Character codes of the keys that have one.
namespace code {
inline constexpr uint8_t kBell = 7;
inline constexpr uint8_t kBackspace = 8;
inline constexpr uint8_t kTab = 9;
inline constexpr uint8_t kEnter = 13;
inline constexpr uint8_t kEsc = 27;
}  // namespace code

}  // namespace sweatly
