// A browser's keyboard events as keys: characters from the event's
// key (so that AltGr and dead keys of any layout give what they type),
// the keys without a character code from its code, where the key sits.
#pragma once

#include <string_view>

#include "console/ports.h"

namespace sweatly {

// The modifiers of an event, as bits.
namespace browser_modifier {
inline constexpr int kCtrl = 1;
inline constexpr int kAlt = 2;
inline constexpr int kMeta = 4;      // the system's own shortcuts: never a key
inline constexpr int kAltGraph = 8;  // AltGr, which types characters
}  // namespace browser_modifier

struct BrowserKey {
  std::string_view key;   // KeyboardEvent.key: the character, or the key's name
  std::string_view code;  // KeyboardEvent.code: the physical key
  int modifiers = 0;      // browser_modifier bits
};

// The key of a key press, or no key for a press the program does not take
// (a modifier alone, a dead key, a browser shortcut, a character code page
// 437 has not). Alt with a letter is the PC's Alt code (alt_keys.h), by
// where the key sits; Alt with a digit is left to the browser, which picks
// a tab with it. Alt alone with a character the key has only with AltGr
// (as some systems report AltGr) types that character.
Key KeyOfBrowserKey(const BrowserKey& press);

}  // namespace sweatly
