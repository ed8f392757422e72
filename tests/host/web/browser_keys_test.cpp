// The web page's keys: characters from the event's key on any layout,
// through code page 437; the keys without a character code from where they
// sit; modifiers as the PC has them; and the presses the program leaves to
// the browser.
#include "host/web/browser_keys.h"

#include <gtest/gtest.h>

#include <string>

#include "console/keys.h"
#include "tests/support/pc_scan_codes.h"

namespace sweatly {
namespace {

using namespace browser_modifier;

// A row of the table below. The press is filled in the order key, code, modifier bits. The
// expected text is a std::string because an extended key's text starts with a zero byte, which
// would end a C string early.
struct Case {
  const char* what;
  BrowserKey press;
  std::string text;  // the key text, empty for no key
};

// Many rows are near pairs that differ in one input, so a failure points at the rule that broke.
// Digit1 with Alt gives no key for "1" or for "!", yet Digit7 with Alt gives "{" when that is the
// event's key. Numpad8 gives "8" or the Up scan code depending on the key, with the same code. The
// Alt and Shift row passes kAlt alone: Shift shows in the capital X, and the scan code stays 45.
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
      {"Alt and Shift with a letter", {"X", "KeyX", kAlt}, ExtendedKey(45)},
      {"AltGr seen as Alt alone", {"~", "BracketRight", kAlt}, "~"},
      {"AltGr seen as Alt alone on a letter key", {"@", "KeyQ", kAlt}, "@"},
      {"AltGr seen as Alt alone on a digit key", {"{", "Digit7", kAlt}, "{"},
      {"Alt with a digit: the browser's tab", {"1", "Digit1", kAlt}, ""},
      {"Alt with Shift and a digit: never its character", {"!", "Digit1", kAlt}, ""},
      {"Alt with a space: no PC code", {" ", "Space", kAlt}, ""},
      {"Alt with a comma: no PC code", {",", "Comma", kAlt}, ""},
      {"a dead key alone", {"Dead", "Equal", 0}, ""},
      {"a modifier alone", {"Shift", "ShiftLeft", 0}, ""},
      {"a system shortcut", {"r", "KeyR", kMeta}, ""},
      {"Ctrl with a digit", {"1", "Digit1", kCtrl}, ""},
      {"a character code page 437 has not", {"\xE2\x82\xAC", "KeyE", kAltGraph}, ""},
      {"two characters", {"ab", "", 0}, ""},
      {"an unnamed key of the on-screen keyboard", {"Unidentified", "", 0}, ""},
  };
  // Comparing texts rather than keys lets one column cover characters, extended keys and no key at
  // all, whose text is empty.
  for (const Case& c : kCases) EXPECT_EQ(KeyText(KeyOfBrowserKey(c.press)), c.text) << c.what;
}

TEST(BrowserKeys, FunctionEditingAndAltKeysGiveTheirPcScanCodes) {
  for (size_t i = 0; i < pc::kFunctionKeyScanCodes.size(); ++i) {
    // The tables count from 0 and the key names from 1, so index 0 is "F1", which serves as both
    // key and code.
    const std::string name = "F" + std::to_string(i + 1);
    EXPECT_EQ(KeyOfBrowserKey({name, name, 0}), Key::Extended(pc::kFunctionKeyScanCodes[i]))
        << name;
  }
  // Matched by index with the scan code table, whose size bounds the loop: both name lists need
  // its length and its order.
  const char* const editing[] = {"ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight", "Home",
                                 "End",     "PageUp",    "PageDown",  "Insert",     "Delete"};
  // The same keys on the keypad without Num Lock. The event's key is still the editing name and
  // only the code differs, so index 1 pairs "ArrowDown" with "Numpad2" and expects the same scan
  // code.
  const char* const keypad[] = {"Numpad8", "Numpad2", "Numpad4", "Numpad6", "Numpad7",
                                "Numpad1", "Numpad9", "Numpad3", "Numpad0", "NumpadDecimal"};
  for (size_t i = 0; i < pc::kEditingKeyScanCodes.size(); ++i) {
    const Key expected = Key::Extended(pc::kEditingKeyScanCodes[i]);
    EXPECT_EQ(KeyOfBrowserKey({editing[i], editing[i], 0}), expected) << editing[i];
    EXPECT_EQ(KeyOfBrowserKey({editing[i], keypad[i], 0}), expected) << keypad[i];
  }
  for (const pc::AltLetter& alt : pc::kAltLetterScanCodes) {
    const std::string key(1, alt.letter);
    // Browser codes name letter keys in capitals, so 'x' gives "KeyX". The arithmetic needs the
    // table's letters to be lower case.
    const std::string code = "Key" + std::string(1, char(alt.letter - 'a' + 'A'));
    EXPECT_EQ(KeyOfBrowserKey({key, code, kAlt}), Key::Extended(alt.scan_code)) << code;
  }
}

}  // namespace
}  // namespace sweatly
