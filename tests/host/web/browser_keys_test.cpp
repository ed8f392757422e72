// The web page's keys: characters from the event's key on any layout,
// through code page 437; the keys without a character code from where they
// sit; modifiers as the PC has them; and the presses the program leaves to
// the browser.
#include "host/web/browser_keys.h"

#include <gtest/gtest.h>

#include "console/keys.h"

namespace sweatly {
namespace {

using namespace browser_modifier;

struct Case {
  const char* what;
  BrowserKey press;
  std::optional<std::string> text;
};

TEST(BrowserKeys, PressesGiveThePcsKeyTexts) {
  const Case kCases[] = {
      {"a digit", {"1", "Digit1", 0}, "1"},
      {"a capital on any layout", {"Y", "KeyZ", 0}, "Y"},
      {"German AltGr tilde", {"~", "BracketRight", kAltGraph}, "~"},
      {"AltGr seen as Ctrl and Alt", {"~", "BracketRight", kCtrl | kAlt}, "~"},
      {"a grave after its dead key", {"`", "Space", 0}, "`"},
      {"French AltGr grave", {"`", "Digit7", kAltGraph}, "`"},
      {"a letter outside ASCII", {"\xC3\xBC", "BracketLeft", 0}, "\x81"},  // u umlaut
      {"the keypad's digit with Num Lock", {"8", "Numpad8", 0}, "8"},
      {"Enter", {"Enter", "Enter", 0}, "\r"},
      {"the keypad's Enter", {"Enter", "NumpadEnter", 0}, "\r"},
      {"Esc", {"Escape", "Escape", 0}, "\x1b"},
      {"Backspace", {"Backspace", "Backspace", 0}, "\b"},
      {"Down", {"ArrowDown", "ArrowDown", 0}, ExtendedKey(scan::kDown)},
      {"Delete", {"Delete", "Delete", 0}, ExtendedKey(scan::kDelete)},
      {"F10", {"F10", "F10", 0}, ExtendedKey(scan::kF10)},
      {"the keypad's Up without Num Lock", {"ArrowUp", "Numpad8", 0}, ExtendedKey(scan::kUp)},
      {"the keypad's Del without Num Lock",
       {"Delete", "NumpadDecimal", 0},
       ExtendedKey(scan::kDelete)},
      {"Ctrl with a letter", {"c", "KeyC", kCtrl}, "\x03"},
      {"Alt with a letter", {"x", "KeyX", kAlt}, ExtendedKey(45)},
      {"a dead key alone", {"Dead", "Equal", 0}, std::nullopt},
      {"a modifier alone", {"Shift", "ShiftLeft", 0}, std::nullopt},
      {"a system shortcut", {"r", "KeyR", kMeta}, std::nullopt},
      {"Ctrl with a digit", {"1", "Digit1", kCtrl}, std::nullopt},
      {"a character code page 437 has not", {"\xE2\x82\xAC", "KeyE", kAltGraph}, std::nullopt},
      {"two characters", {"ab", "", 0}, std::nullopt},
      {"an unnamed key of the on-screen keyboard", {"Unidentified", "", 0}, std::nullopt},
  };
  for (const Case& c : kCases) EXPECT_EQ(KeyTextOfBrowserKey(c.press), c.text) << c.what;
}

}  // namespace
}  // namespace sweatly
