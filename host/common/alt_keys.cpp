// The PC's codes of Alt with a character key.
#include "host/common/alt_keys.h"

#include <cstdint>
#include <string_view>

namespace sweatly {
namespace {

// A row of keys whose Alt scan codes follow one another.
struct AltRow {
  std::string_view keys;
  uint8_t first_scan;
};

constexpr AltRow kAltRows[] = {
    {"QWERTYUIOP", 16},     // top letter row: Alt-Q 0,16 to Alt-P 0,25
    {"ASDFGHJKL", 30},      // middle letter row: Alt-A 0,30 to Alt-L 0,38
    {"ZXCVBNM", 44},        // bottom letter row: Alt-Z 0,44 to Alt-M 0,50
    {"1234567890-=", 120},  // digit row: Alt-1 0,120 to Alt-0 0,129, Alt-- 0,130, Alt-= 0,131
};

}  // namespace

Key AltKey(char character) {
  if (character >= 'a' && character <= 'z') character = char(character - 'a' + 'A');
  for (const AltRow& row : kAltRows) {
    const size_t at = row.keys.find(character);
    if (at != std::string_view::npos) return Key::Extended(uint8_t(row.first_scan + at));
  }
  return {};
}

}  // namespace sweatly
