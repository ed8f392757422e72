// A font as C++ source: the definition of BuiltInFont().
#pragma once

#include <string>

#include "host/pixels/font/cp437_font.h"

namespace sweatly {

// origin is written into the file's opening comment.
std::string FontSource(const Cp437Font& font, const std::string& origin);

}  // namespace sweatly
