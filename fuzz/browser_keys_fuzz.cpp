// Feeds arbitrary keyboard events (any bytes as the event's key and code,
// any modifiers) to the web page's key map and checks what it promises:
// - the system's shortcuts (Meta) give no key, nor Ctrl with a character
//   on a key that is not a letter's (the keys the map names by where they
//   sit, Enter or the arrows, are themselves with Ctrl);
// - a character key gives a code page 437 character, never code 0, and the
//   character the event named when that was one printable ASCII character
//   without modifiers on a key the map does not name;
// - with AltGr, Alt only changes nothing for a character Alt did not leave
//   as the key has it: AltGr and Alt with such a character give the same.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "host/web/browser_keys.h"

namespace {

using sweatly::BrowserKey;
using sweatly::Key;
using sweatly::KeyOfBrowserKey;
namespace modifier = sweatly::browser_modifier;

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "browser keys: %s\n", what);
  std::abort();
}

}  // namespace

// The first byte is the modifiers; the rest is the key, a 0 byte, the code.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int modifiers = data[0] & 0x0F;
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const size_t split = rest.find('\0');
  const std::string_view key = rest.substr(0, split);
  const std::string_view code = split == std::string_view::npos ? "" : rest.substr(split + 1);
  const Key got = KeyOfBrowserKey({key, code, modifiers});

  if (modifiers & modifier::kMeta) Require(got.IsNone(), "Meta gave a key");
  const bool alt_graph = modifiers & modifier::kAltGraph ||
                         ((modifiers & modifier::kCtrl) && (modifiers & modifier::kAlt));
  const bool unnamed = code.empty() || code.starts_with("Digit");
  if ((modifiers & modifier::kCtrl) && !alt_graph && unnamed)
    Require(got.IsNone(), "Ctrl gave a character off the letters");
  if (!got.IsNone() && !got.IsExtended()) Require(got.Code() != 0, "a character of code 0");
  if (modifiers == 0 && code.empty() && key.size() == 1 && key[0] >= 0x20 && key[0] < 0x7F)
    Require(got == Key::Character(uint8_t(key[0])), "a printable character not as itself");
  if (modifiers == modifier::kAlt && !got.IsNone() && !got.IsExtended()) {
    const Key with_alt_graph = KeyOfBrowserKey({key, code, modifier::kAltGraph});
    Require(got == with_alt_graph, "Alt alone typed what AltGr would not");
  }
  return 0;
}
