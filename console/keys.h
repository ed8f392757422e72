// A key as the keyboard queue holds it: the character code of a key that
// has one, or the PC scan code of a key without one (an extended key), or
// no key at all. PollKey turns it into the key text the program takes: one
// character, or code 0 followed by the scan code.
#pragma once

#include <cstdint>
#include <string>

namespace sweatly {

class Key {
 public:
  // No key.
  constexpr Key() = default;
  // A key with character code code; code 0 is no character, and gives no key.
  static constexpr Key Character(uint8_t code) { return Key(code); }
  // A key without a character code, by its PC scan code.
  static constexpr Key Extended(uint8_t scan_code) { return Key(kExtended | scan_code); }
  // The key whose Number() is number; no key for a number no key has.
  static constexpr Key OfNumber(uint32_t number) {
    return number < 2 * kExtended ? Key(uint16_t(number)) : Key();
  }

  constexpr bool IsNone() const { return value_ == 0; }
  constexpr bool IsExtended() const { return value_ >= kExtended; }
  // The character code, or the scan code of an extended key.
  constexpr uint8_t Code() const { return uint8_t(value_); }
  // The key as one number, where it crosses into another language: 0 no
  // key, 1-255 a character code, 256 + the scan code an extended key.
  constexpr uint32_t Number() const { return value_; }

  constexpr bool operator==(const Key&) const = default;

 private:
  static constexpr uint16_t kExtended = 0x100;
  constexpr explicit Key(uint16_t value) : value_(value) {}
  uint16_t value_ = 0;
};

// The key text of key, as PollKey gives it; empty for no key.
inline std::string KeyText(Key key) {
  if (key.IsNone()) return {};
  if (key.IsExtended()) return std::string{'\0', char(key.Code())};
  return std::string(1, char(key.Code()));
}

// The key texts of a key without a character code and of one with, for
// the program's tables of the keys it knows.
inline std::string ExtendedKey(uint8_t scan_code) {
  return KeyText(Key::Extended(scan_code));
}
inline std::string CharacterKey(uint8_t code) {
  return KeyText(Key::Character(code));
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
