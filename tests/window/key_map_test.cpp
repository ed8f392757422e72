// SDL's key presses and text input as the key texts PollKey returns.
#include "host/window/key_map.h"

#include <gtest/gtest.h>

#include "console/keys.h"

namespace sweatly {
namespace {

// Pins down how an SDL key press and SDL's text input are split between them, so that one
// keystroke gives one key text. A press either yields a key text at once, as Enter, arrows and Alt
// or Ctrl letters do, or yields none and leaves its character to the text input. The text side
// decodes UTF-8 into code page 437 characters and drops what it can't map. Expected values are
// built with ExtendedKey and CharacterKey, so these tests compare meaning and not the layout of a
// key text.
std::string Zero(uint8_t scan_code) {
  return ExtendedKey(scan_code);
}
std::string Char(uint8_t code) {
  return CharacterKey(code);
}

struct PressCase {
  const char* name;
  KeyPress press;
  // Empty when the press itself gives no key, either because its character comes as text or
  // because the key isn't used.
  std::optional<std::string> key_text;
};

// Ctrl letters count from 1 in the alphabet, so Ctrl+C is 3 and Ctrl+Z is 26. Alt letters use the
// key's scan code instead, which follows the keyboard's rows: Q is 16, A is 30.
TEST(KeyMap, PressesBecomeTheirPcCodes) {
  const PressCase kCases[] = {
      {"Enter", {SDLK_RETURN, KMOD_NONE}, Char(13)},
      {"keypad Enter", {SDLK_KP_ENTER, KMOD_NUM}, Char(13)},
      {"Backspace", {SDLK_BACKSPACE, KMOD_NONE}, Char(8)},
      {"Tab", {SDLK_TAB, KMOD_NONE}, Char(9)},
      {"Esc", {SDLK_ESCAPE, KMOD_NONE}, Char(27)},
      {"Up", {SDLK_UP, KMOD_NONE}, Zero(72)},
      {"Down", {SDLK_DOWN, KMOD_NONE}, Zero(80)},
      {"Left", {SDLK_LEFT, KMOD_NONE}, Zero(75)},
      {"Right", {SDLK_RIGHT, KMOD_NONE}, Zero(77)},
      {"Home", {SDLK_HOME, KMOD_NONE}, Zero(71)},
      {"End", {SDLK_END, KMOD_NONE}, Zero(79)},
      {"PgUp", {SDLK_PAGEUP, KMOD_NONE}, Zero(73)},
      {"PgDn", {SDLK_PAGEDOWN, KMOD_NONE}, Zero(81)},
      {"Ins", {SDLK_INSERT, KMOD_NONE}, Zero(82)},
      {"Del", {SDLK_DELETE, KMOD_NONE}, Zero(83)},
      {"F1", {SDLK_F1, KMOD_NONE}, Zero(59)},
      {"F5", {SDLK_F5, KMOD_NONE}, Zero(63)},
      {"F10", {SDLK_F10, KMOD_NONE}, Zero(68)},
      {"Shift+Down", {SDLK_DOWN, KMOD_LSHIFT}, Zero(80)},
      {"keypad 8, Num Lock off", {SDLK_KP_8, KMOD_NONE}, Zero(72)},
      {"keypad period, Num Lock off", {SDLK_KP_PERIOD, KMOD_NONE}, Zero(83)},
      {"keypad 8, Num Lock on: a digit, as text", {SDLK_KP_8, KMOD_NUM}, std::nullopt},
      {"Alt+A", {SDLK_a, KMOD_LALT}, Zero(30)},
      {"Alt+Q", {SDLK_q, KMOD_RALT}, Zero(16)},
      {"Alt+M", {SDLK_m, KMOD_LALT}, Zero(50)},
      {"Alt+Z", {SDLK_z, KMOD_LALT | KMOD_NUM}, Zero(44)},
      {"AltGr+Q types, it is no Alt", {SDLK_q, KMOD_RALT | KMOD_MODE}, std::nullopt},
      {"Ctrl+A", {SDLK_a, KMOD_LCTRL}, Char(1)},
      {"Ctrl+C is a key", {SDLK_c, KMOD_RCTRL}, Char(3)},
      {"Ctrl+Z", {SDLK_z, KMOD_LCTRL}, Char(26)},
      {"a: a character, as text", {SDLK_a, KMOD_NONE}, std::nullopt},
      {"space: as text", {SDLK_SPACE, KMOD_NONE}, std::nullopt},
      {"F11: not a PC key the program has", {SDLK_F11, KMOD_NONE}, std::nullopt},
      {"Shift alone", {SDLK_LSHIFT, KMOD_LSHIFT}, std::nullopt},
  };
  for (const PressCase& c : kCases) EXPECT_EQ(KeyTextOfPress(c.press), c.key_text) << c.name;
}

// Alt+A and Ctrl+C already give a key text in the table above, so text arriving with them would
// count the same keystroke twice. Shift must not hide text, because a shifted letter comes only
// that way.
TEST(KeyMap, AltAndCtrlPressesHideTheTextTheyMayType) {
  EXPECT_TRUE(PressHidesItsText({SDLK_a, KMOD_LALT}));
  EXPECT_TRUE(PressHidesItsText({SDLK_c, KMOD_LCTRL}));
  EXPECT_FALSE(PressHidesItsText({SDLK_a, KMOD_LSHIFT}));
  EXPECT_FALSE(PressHidesItsText({SDLK_q, KMOD_RALT | KMOD_MODE}));  // AltGr types
}

// Both an Enter key and Alt are needed: Enter alone stays character 13, and Alt+A stays scan code
// 30.
TEST(KeyMap, AltEnterTogglesFullScreenAndIsNoKey) {
  EXPECT_TRUE(IsFullScreenToggle({SDLK_RETURN, KMOD_LALT}));
  EXPECT_TRUE(IsFullScreenToggle({SDLK_KP_ENTER, KMOD_RALT}));
  EXPECT_FALSE(IsFullScreenToggle({SDLK_RETURN, KMOD_NONE}));
  EXPECT_FALSE(IsFullScreenToggle({SDLK_a, KMOD_LALT}));
}

TEST(KeyMap, TypedTextBecomesCodePage437Characters) {
  using Keys = std::vector<std::string>;
  EXPECT_EQ(KeyTextsOfText("1"), Keys{"1"});
  // The extra parentheses keep the macro from splitting its arguments at the comma inside the
  // braces.
  EXPECT_EQ(KeyTextsOfText("Yy"), (Keys{"Y", "y"}));
  EXPECT_EQ(KeyTextsOfText(" "), Keys{" "});
  EXPECT_EQ(KeyTextsOfText("~`"), (Keys{"~", "`"}));
  // C3 A9 decodes to 3 * 64 + 41 = 233, U+00E9, which code page 437 holds at 0x82.
  EXPECT_EQ(KeyTextsOfText("\xC3\xA9"), Keys{Char(0x82)});  // é
  EXPECT_EQ(KeyTextsOfText("\xC2\xBD"), Keys{Char(0xAB)});  // ½
  EXPECT_EQ(KeyTextsOfText("\xE2\x82\xAC"), Keys{});        // € has no code
  // The literal is split because b is a hex digit and would otherwise be read as part of the
  // escape.
  EXPECT_EQ(KeyTextsOfText("a\xFF"
                           "b"),
            (Keys{"a", "b"}));                    // a broken byte is dropped
  EXPECT_EQ(KeyTextsOfText("\xE2\x82"), Keys{});  // cut short
  // The glyphs of control codes type nothing: not Ctrl-A, Enter, Esc or DEL.
  EXPECT_EQ(KeyTextsOfText("\xE2\x98\xBA"
                           "\xE2\x99\xAA"
                           "\xE2\x86\x90"
                           "\xE2\x8C\x82"),
            Keys{});
}

}  // namespace
}  // namespace sweatly
