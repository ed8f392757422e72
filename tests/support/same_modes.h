// Whether two sets of terminal modes are the same in every flag and
// control character: the test of a terminal given back exactly as found.
#pragma once

#include <termios.h>

#include <string_view>

namespace sweatly {

inline bool SameModes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag &&
         std::string_view(reinterpret_cast<const char*>(a.c_cc), NCCS) ==
             std::string_view(reinterpret_cast<const char*>(b.c_cc), NCCS);
}

}  // namespace sweatly
