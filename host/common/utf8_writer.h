// Writes Unicode scalars as UTF-8, as the hosts show the screen's glyphs as
// text.
#pragma once

#include <string>

namespace sweatly {

// Appends the scalar's UTF-8 bytes (one to four) to out. The scalar is a
// Unicode scalar value: not a surrogate, at most U+10FFFF.
void AppendUtf8(char32_t scalar, std::string& out);

}  // namespace sweatly
