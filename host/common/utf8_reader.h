// Reads one UTF-8 character a byte at a time. Only well-formed characters
// come out: overlong forms, surrogates and values above U+10FFFF are broken.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace sweatly {

class Utf8Reader {
 public:
  enum class Step {
    kMore,    // the byte was taken; the character needs more
    kDone,    // the byte was taken and completed the character
    kBroken,  // the byte cannot continue the character and was not taken
  };

  // Starts a character at its first byte; false when that byte cannot begin
  // a multibyte character.
  bool Start(uint8_t lead);
  // Takes the next byte of the character started last.
  Step Next(uint8_t byte);
  // The character, once Next has returned kDone.
  char32_t Scalar() const { return scalar_; }

 private:
  char32_t scalar_ = 0;
  int left_ = 0;  // continuation bytes still to come
  // The range the next continuation byte must lie in: narrower than
  // 0x80-0xBF right after some leads, which keeps out the ill-formed values.
  uint8_t low_ = 0x80;
  uint8_t high_ = 0xBF;
};

// Reads the character that starts at bytes[at] and moves at past it; a
// broken one gives nothing and at moves past its first byte only.
std::optional<char32_t> ReadScalar(std::string_view bytes, size_t& at);

}  // namespace sweatly
