// Code page 437: the glyph of every character code as a Unicode scalar.
#pragma once

#include <cstdint>
#include <optional>

namespace sweatly {

// The standard Unicode glyph of a code page 437 code, the control range
// (1-31, 127) included; code 0 shows as a blank.
char32_t Cp437ToUnicode(uint8_t code);

// The code page 437 code whose glyph is the given scalar, if there is one.
std::optional<uint8_t> UnicodeToCp437(char32_t scalar);

}  // namespace sweatly
