// SDL's key presses and text input as keys, compared as the key texts
// PollKey makes of them.
#include "host/sdl/key_map.h"

#include <gtest/gtest.h>

#include "console/keys.h"
#include "tests/support/pc_scan_codes.h"

namespace sweatly {
namespace {

// Turns a bare scan code into the key text expected for it. The same number means another key in
// Char: Zero(80) is Down, while Char(80) would be the character with code 80, so a table row must
// pick the right one of the two.
std::string Zero(uint8_t scan_code) {
  return ExtendedKey(scan_code);
}
// The key text of a key that has a character code. Codes above 127 are code page 437, not Latin-1:
// Char(0x82) stands for é in the cases below.
std::string Char(uint8_t code) {
  return CharacterKey(code);
}

// One press looked at by itself, with no text event after it. Where key_text is empty the press
// gives no key: either the character is left to come as text, as for a plain a, or the key has no
// code here, as for F11.
struct PressCase {
  const char* name;
  // Rows may leave out the third value, the key's position, which then keeps its default. The
  // Alt+digit rows give it, because those keys are told by position and not by character.
  KeyPress press;
  std::string key_text;  // empty: no key
};

// Checks KeyOfPress alone, which keeps nothing from one press to the next. On the keypad Num Lock
// and Shift cancel each other: 8 gives Up with neither or with both, and is left to the text input
// with just one of them. Ctrl with a letter gives the letter's place in the alphabet, so Ctrl+C is
// 3 and Ctrl+Z is 26. Right Alt counts as Alt unless KMOD_MODE comes with it.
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
      {"keypad 8, Num Lock on: a digit, as text", {SDLK_KP_8, KMOD_NUM}, ""},
      {"keypad 8, Num Lock on, Shift: Up", {SDLK_KP_8, KMOD_NUM | KMOD_LSHIFT}, Zero(72)},
      {"keypad 3, Num Lock on, Shift: PgDn", {SDLK_KP_3, KMOD_NUM | KMOD_RSHIFT}, Zero(81)},
      {"keypad 8, Num Lock off, Shift: a digit, as text", {SDLK_KP_8, KMOD_LSHIFT}, ""},
      {"Alt+A", {SDLK_a, KMOD_LALT}, Zero(30)},
      {"Alt+Q", {SDLK_q, KMOD_RALT}, Zero(16)},
      {"Alt+M", {SDLK_m, KMOD_LALT}, Zero(50)},
      {"Alt+Z", {SDLK_z, KMOD_LALT | KMOD_NUM}, Zero(44)},
      {"AltGr+Q types, it is no Alt", {SDLK_q, KMOD_RALT | KMOD_MODE}, ""},
      {"Ctrl+A", {SDLK_a, KMOD_LCTRL}, Char(1)},
      {"Ctrl+C is a key", {SDLK_c, KMOD_RCTRL}, Char(3)},
      {"Ctrl+Z", {SDLK_z, KMOD_LCTRL}, Char(26)},
      {"a: a character, as text", {SDLK_a, KMOD_NONE}, ""},
      {"space: as text", {SDLK_SPACE, KMOD_NONE}, ""},
      {"Alt+1", {SDLK_1, KMOD_LALT, SDL_SCANCODE_1}, Zero(120)},
      {"Alt+=", {SDLK_EQUALS, KMOD_LALT, SDL_SCANCODE_EQUALS}, Zero(131)},
      {"Alt+Space: no PC code", {SDLK_SPACE, KMOD_LALT, SDL_SCANCODE_SPACE}, ""},
      {"Alt+comma: no PC code", {SDLK_COMMA, KMOD_LALT, SDL_SCANCODE_COMMA}, ""},
      {"F11: not a PC key the program has", {SDLK_F11, KMOD_NONE}, ""},
      {"Shift alone", {SDLK_LSHIFT, KMOD_LSHIFT}, ""},
  };
  // Comparing texts and not keys lets one column serve every row: a press that makes no key has
  // the empty text.
  for (const PressCase& c : kCases) EXPECT_EQ(KeyText(KeyOfPress(c.press)), c.key_text) << c.name;
}

// Goes through the shared scan code tables in full, where the test above takes samples. The arrays
// here are matched to those tables by index alone, so their order must be the tables' order, and
// each needs at least as many entries as its table, since the loops run to the table's size.
TEST(KeyMap, FunctionEditingAndAltKeysGiveTheirPcScanCodes) {
  // Entry i is the key F(i + 1). The codes run on without a gap, from 59 for F1 to 68 for F10.
  const SDL_Keycode function_keys[] = {SDLK_F1, SDLK_F2, SDLK_F3, SDLK_F4, SDLK_F5,
                                       SDLK_F6, SDLK_F7, SDLK_F8, SDLK_F9, SDLK_F10};
  for (size_t i = 0; i < pc::kFunctionKeyScanCodes.size(); ++i) {
    EXPECT_EQ(KeyText(KeyOfPress({function_keys[i], KMOD_NONE})),
              Zero(pc::kFunctionKeyScanCodes[i]))
        << "F" << i + 1;
  }
  const SDL_Keycode editing[] = {SDLK_UP,  SDLK_DOWN,   SDLK_LEFT,     SDLK_RIGHT,  SDLK_HOME,
                                 SDLK_END, SDLK_PAGEUP, SDLK_PAGEDOWN, SDLK_INSERT, SDLK_DELETE};
  // The same ten functions in the same order as in editing, so that one index serves both: 8 is Up
  // like SDLK_UP, 0 is Ins, and the period is Del.
  const SDL_Keycode keypad[] = {SDLK_KP_8, SDLK_KP_2, SDLK_KP_4, SDLK_KP_6, SDLK_KP_7,
                                SDLK_KP_1, SDLK_KP_9, SDLK_KP_3, SDLK_KP_0, SDLK_KP_PERIOD};
  for (size_t i = 0; i < pc::kEditingKeyScanCodes.size(); ++i) {
    const std::string expected = Zero(pc::kEditingKeyScanCodes[i]);
    EXPECT_EQ(KeyText(KeyOfPress({editing[i], KMOD_NONE})), expected) << i;
    EXPECT_EQ(KeyText(KeyOfPress({keypad[i], KMOD_NONE})), expected) << "keypad " << i;
    // Shift undoes Num Lock, so the keypad must give the same code here as with neither of them.
    EXPECT_EQ(KeyText(KeyOfPress({keypad[i], KMOD_NUM | KMOD_LSHIFT})), expected) << "keypad " << i;
  }
  for (const pc::AltLetter& alt : pc::kAltLetterScanCodes) {
    // SDL's keycodes for letters are the lower-case ASCII codes, so the offset from a finds the
    // key: for m it is 12, and SDLK_a + 12 is SDLK_m. The table's letters must therefore be lower
    // case.
    const SDL_Keycode key = SDLK_a + (alt.letter - 'a');
    EXPECT_EQ(KeyText(KeyOfPress({key, KMOD_LALT})), Zero(alt.scan_code)) << "Alt+" << alt.letter;
    // Caps Lock arrives as one more modifier bit, and the chord has to be recognised with that bit
    // set too.
    EXPECT_EQ(KeyText(KeyOfPress({key, KMOD_LALT | KMOD_CAPS})), Zero(alt.scan_code))
        << "Alt+" << alt.letter << ", Caps Lock on";
  }
  // The digit row by where its keys sit, whatever the layout types there.
  const SDL_Scancode digit_row[] = {SDL_SCANCODE_1, SDL_SCANCODE_2,     SDL_SCANCODE_3,
                                    SDL_SCANCODE_4, SDL_SCANCODE_5,     SDL_SCANCODE_6,
                                    SDL_SCANCODE_7, SDL_SCANCODE_8,     SDL_SCANCODE_9,
                                    SDL_SCANCODE_0, SDL_SCANCODE_MINUS, SDL_SCANCODE_EQUALS};
  for (size_t i = 0; i < pc::kAltDigitRowScanCodes.size(); ++i) {
    const pc::AltLetter& alt = pc::kAltDigitRowScanCodes[i];
    // Each position is pressed twice, once with the keycode the table names and once with an
    // unrelated one. Both must give the same scan code, which holds only if the position decides
    // and not the keycode. Shift is held as well and must not change the result.
    for (const SDL_Keycode key : {SDL_Keycode(alt.letter), SDL_Keycode('&')})
      EXPECT_EQ(KeyText(KeyOfPress({key, KMOD_LALT | KMOD_LSHIFT, digit_row[i]})),
                Zero(alt.scan_code))
          << "Alt+" << alt.letter;
  }
}

// WindowCommandOf picks out the presses that the window keeps for itself; kNone means the press
// goes on to become a key. Enter needs Alt, and C needs Ctrl and Shift together, with the left or
// the right modifier key serving equally, while PrtScr counts with or without Shift.
TEST(KeyMap, WindowCommandsAreTheirOwnKeys) {
  struct Case {
    KeyPress press;
    WindowCommand command;
  };
  const Case kCases[] = {
      {{SDLK_RETURN, KMOD_LALT}, WindowCommand::kToggleFullScreen},
      {{SDLK_KP_ENTER, KMOD_RALT}, WindowCommand::kToggleFullScreen},
      {{SDLK_RETURN, KMOD_NONE}, WindowCommand::kNone},
      {{SDLK_a, KMOD_LALT}, WindowCommand::kNone},
      {{SDLK_PRINTSCREEN, KMOD_NONE}, WindowCommand::kSaveScreenshot},
      {{SDLK_PRINTSCREEN, KMOD_LSHIFT}, WindowCommand::kSaveScreenshot},
      {{SDLK_c, KMOD_LCTRL | KMOD_LSHIFT}, WindowCommand::kCopyText},
      {{SDLK_c, KMOD_RCTRL | KMOD_RSHIFT}, WindowCommand::kCopyText},
      {{SDLK_c, KMOD_LCTRL}, WindowCommand::kNone},  // Ctrl+C is the program's key
      {{SDLK_c, KMOD_LSHIFT}, WindowCommand::kNone},
  };
  for (const Case& c : kCases)
    EXPECT_EQ(WindowCommandOf(c.press), c.command) << c.press.key << " " << c.press.modifiers;
}

// One SDL keyboard event: a key press, or the text that came with one.
struct Event {
  KeyPress press;
  // The pointer itself tells the two kinds apart, so an empty string would still be a text event,
  // and only null makes this a press.
  const char* text = nullptr;  // set: a text input event instead
};
// The position may be left out where the keycode settles the case, as for letters. Cases for Alt
// with the digit row must give it.
Event Press(SDL_Keycode key, uint16_t modifiers = KMOD_NONE,
            SDL_Scancode position = SDL_SCANCODE_UNKNOWN) {
  return {{key, modifiers, position}};
}
Event Text(const char* utf8) {
  return {{}, utf8};
}

// The key texts of keys.
std::vector<std::string> TextsOf(const std::vector<Key>& keys) {
  std::vector<std::string> texts;
  for (const Key key : keys) texts.push_back(KeyText(key));
  return texts;
}

// The key texts a run of events gives, each batch of events read at once.
std::vector<std::string> KeysOf(const std::vector<Event>& events) {
  // One reader takes all the events of a case, because what a press means can depend on the text
  // after it: Right Alt+q followed by "q" is the chord Alt+q, but followed by "@" it is just that
  // character. A new reader for each case keeps such state from leaking into the next.
  KeyReader reader;
  std::vector<std::string> keys;
  // A single event may give no key, one or several, so each result is appended in the order it
  // came.
  auto take = [&](const std::vector<Key>& more) {
    for (const std::string& text : TextsOf(more)) keys.push_back(text);
  };
  for (const Event& event : events) {
    if (event.text) {
      take(reader.Text(event.text));
    } else if (WindowCommandOf(event.press) != WindowCommand::kNone) {
      // A window command makes no key, but the reader must still hear of it. A chord pressed just
      // before has to come out, as Alt+a does before PrtScr, and the text that follows
      // Ctrl+Shift+C has to be left out.
      take(reader.Swallow(event.press));
    } else {
      take(reader.Press(event.press));
    }
  }
  // Keys the reader still holds when the events run out come out here, after all the others. This
  // matters for cases that end with a press and no text, such as Alt+x on Windows.
  take(reader.Flush());
  return keys;
}

// What SDL sends for keys on three layouts, as X11 and Windows report them:
// on X11 AltGr is Right Alt and Alt+letter comes with its letter as text;
// on Windows AltGr is Left Ctrl with Right Alt and Alt+letter has no text.
// The keycode is the key's character without modifiers on that layout.
TEST(KeyMap, EveryLayoutTypesWhatItsKeysSay) {
  // The same modifier as a plain Right Alt, so the press alone cannot tell AltGr from Alt, and the
  // text that follows has to.
  constexpr uint16_t kAltGrX11 = KMOD_RALT;
  constexpr uint16_t kAltGrWindows = KMOD_LCTRL | KMOD_RALT;
  // For a printable key SDL's keycode is the character's Unicode value, here é and è. These
  // keycodes say nothing of the digits 2 and 7, so Alt+2 on this layout is found by
  // SDL_SCANCODE_2.
  const SDL_Keycode kFrenchEacute = 0xE9, kFrenchEgrave = 0xE8;  // the keys of 2 and 7
  using Keys = std::vector<std::string>;
  struct Case {
    const char* name;
    std::vector<Event> events;
    Keys keys;
  };
  // Text is left out only until the next press: after Alt+Space the first " " is dropped, and the
  // space pressed next types one. The dead key shows that presses and texts need not pair up, as
  // its two presses give a single "^".
  const Case kCases[] = {
      {"US: a", {Press(SDLK_a), Text("a")}, {"a"}},
      {"US: Shift+`", {Press(SDLK_BACKQUOTE, KMOD_LSHIFT), Text("~")}, {"~"}},
      {"US: `", {Press(SDLK_BACKQUOTE), Text("`")}, {"`"}},
      {"US, X11: Alt+a with its text", {Press(SDLK_a, KMOD_LALT), Text("a")}, {Zero(30)}},
      {"US, X11: Alt+Shift+a", {Press(SDLK_a, KMOD_LALT | KMOD_LSHIFT), Text("A")}, {Zero(30)}},
      {"US, Windows: Alt+x, no text", {Press(SDLK_x, KMOD_LALT)}, {Zero(45)}},
      {"US: Right Alt+q as Alt", {Press(SDLK_q, KMOD_RALT), Text("q")}, {Zero(16)}},
      {"US: Ctrl+a", {Press(SDLK_a, KMOD_LCTRL)}, {Char(1)}},
      {"US, X11: Alt+1, Alt+5, Alt+0 with their text",
       {Press(SDLK_1, KMOD_LALT, SDL_SCANCODE_1), Text("1"),
        Press(SDLK_5, KMOD_LALT, SDL_SCANCODE_5), Text("5"),
        Press(SDLK_0, KMOD_LALT, SDL_SCANCODE_0), Text("0")},
       {Zero(120), Zero(124), Zero(129)}},
      {"US, X11: Alt+Shift+1",
       {Press(SDLK_1, KMOD_LALT | KMOD_LSHIFT, SDL_SCANCODE_1), Text("!")},
       {Zero(120)}},
      {"US, X11: Alt+- and Alt+=",
       {Press(SDLK_MINUS, KMOD_LALT, SDL_SCANCODE_MINUS), Text("-"),
        Press(SDLK_EQUALS, KMOD_LALT, SDL_SCANCODE_EQUALS), Text("=")},
       {Zero(130), Zero(131)}},
      {"US, X11: Alt+Space and Alt+comma type nothing",
       {Press(SDLK_SPACE, KMOD_LALT, SDL_SCANCODE_SPACE), Text(" "),
        Press(SDLK_COMMA, KMOD_LALT, SDL_SCANCODE_COMMA), Text(",")},
       {}},
      {"US: Alt+Space, then a space",
       {Press(SDLK_SPACE, KMOD_LALT), Text(" "), Press(SDLK_SPACE), Text(" ")},
       {" "}},
      {"US: Alt+a then b", {Press(SDLK_a, KMOD_LALT), Press(SDLK_b), Text("b")}, {Zero(30), "b"}},
      {"US: Down, Enter, Esc",
       {Press(SDLK_DOWN), Press(SDLK_RETURN), Press(SDLK_ESCAPE)},
       {Zero(80), Char(13), Char(27)}},
      {"German, X11: AltGr++ is ~", {Press(SDLK_PLUS, kAltGrX11), Text("~")}, {"~"}},
      {"German, Windows: AltGr++ is ~", {Press(SDLK_PLUS, kAltGrWindows), Text("~")}, {"~"}},
      {"German, X11: AltGr+q is @", {Press(SDLK_q, kAltGrX11), Text("@")}, {"@"}},
      {"German, Windows: AltGr+q is @", {Press(SDLK_q, kAltGrWindows), Text("@")}, {"@"}},
      {"German: the dead key ^, then space",
       {Press(SDLK_CARET), Press(SDLK_SPACE), Text("^")},
       {"^"}},
      {"German: z is y's key", {Press(SDLK_z), Text("z")}, {"z"}},
      {"German: \xC3\xA4", {Press(0xE4), Text("\xC3\xA4")}, {Char(0x84)}},
      {"German: AltGr+e is \xE2\x82\xAC, which has no code",
       {Press(SDLK_e, kAltGrX11), Text("\xE2\x82\xAC")},
       {}},
      {"French, X11: AltGr+2 is ~",
       {Press(kFrenchEacute, kAltGrX11, SDL_SCANCODE_2), Text("~")},
       {"~"}},
      {"French, Windows: AltGr+2 is ~",
       {Press(kFrenchEacute, kAltGrWindows, SDL_SCANCODE_2), Text("~")},
       {"~"}},
      {"French, X11: Alt+2 is the PC's Alt+2",
       {Press(kFrenchEacute, KMOD_LALT, SDL_SCANCODE_2), Text("\xC3\xA9")},
       {Zero(121)}},
      {"French, X11: AltGr+7 is `", {Press(kFrenchEgrave, kAltGrX11), Text("`")}, {"`"}},
      {"French, Windows: AltGr+7 is `", {Press(kFrenchEgrave, kAltGrWindows), Text("`")}, {"`"}},
      {"French: Shift+2 is 2", {Press(kFrenchEacute, KMOD_LSHIFT), Text("2")}, {"2"}},
      {"French: 2 is \xC3\xA9", {Press(kFrenchEacute), Text("\xC3\xA9")}, {Char(0x82)}},
      {"French, X11: Alt+q (the a key)", {Press(SDLK_q, KMOD_LALT), Text("q")}, {Zero(16)}},
      {"French, Windows: AltGr+e, no text: no Alt chord",
       {Press(SDLK_e, kAltGrWindows)},
       {Zero(18)}},
      {"keypad, Num Lock on: digits", {Press(SDLK_KP_8, KMOD_NUM), Text("8")}, {"8"}},
      {"keypad, Num Lock on, Shift: cursor keys",
       {Press(SDLK_KP_8, KMOD_NUM | KMOD_LSHIFT), Press(SDLK_KP_4, KMOD_NUM | KMOD_LSHIFT)},
       {Zero(72), Zero(75)}},
      {"keypad, Num Lock off: cursor keys",
       {Press(SDLK_KP_8), Press(SDLK_KP_2)},
       {Zero(72), Zero(80)}},
      {"Alt+a, then PrtScr at once: the chord stays",
       {Press(SDLK_a, KMOD_LALT), Press(SDLK_PRINTSCREEN)},
       {Zero(30)}},
      {"PrtScr, Ctrl+Shift+C and Alt+Enter reach no one",
       {Press(SDLK_PRINTSCREEN), Press(SDLK_c, KMOD_LCTRL | KMOD_LSHIFT), Text("C"),
        Press(SDLK_RETURN, KMOD_LALT)},
       {}},
  };
  // Whole lists are compared, so a key too many or in the wrong order fails a case just as a
  // missing one does.
  for (const Case& c : kCases) EXPECT_EQ(KeysOf(c.events), c.keys) << c.name;
}

// KeysOfText decodes UTF-8 and gives one key for each character it can express in code page 437,
// in order. What it cannot express is skipped without ending the rest.
TEST(KeyMap, TypedTextBecomesCodePage437Characters) {
  using Keys = std::vector<std::string>;
  EXPECT_EQ(TextsOf(KeysOfText("1")), Keys{"1"});
  EXPECT_EQ(TextsOf(KeysOfText("Yy")), (Keys{"Y", "y"}));
  EXPECT_EQ(TextsOf(KeysOfText(" ")), Keys{" "});
  EXPECT_EQ(TextsOf(KeysOfText("~`")), (Keys{"~", "`"}));
  // The bytes C3 A9 decode to U+00E9, which has the code 0x82 in code page 437. A reader that took
  // bytes for characters would give two keys here.
  EXPECT_EQ(TextsOf(KeysOfText("\xC3\xA9")), Keys{Char(0x82)});  // é
  EXPECT_EQ(TextsOf(KeysOfText("\xC2\xBD")), Keys{Char(0xAB)});  // ½
  EXPECT_EQ(TextsOf(KeysOfText("\xE2\x82\xAC")), Keys{});        // € has no code
  // The literal is in two pieces because b is a hexadecimal digit: written together, the escape
  // would swallow it. The byte FF occurs nowhere in valid UTF-8, and decoding must go on with the
  // very next byte.
  EXPECT_EQ(TextsOf(KeysOfText("a\xFF"
                               "b")),
            (Keys{"a", "b"}));                         // a broken byte is dropped
  // These are the first two of the euro sign's three bytes. The text ends inside the character,
  // which must give no key and not be read past the end.
  EXPECT_EQ(TextsOf(KeysOfText("\xE2\x82")), Keys{});  // cut short
  // The glyphs of control codes type nothing: not Ctrl-A, Enter, Esc or DEL.
  EXPECT_EQ(TextsOf(KeysOfText("\xE2\x98\xBA"
                               "\xE2\x99\xAA"
                               "\xE2\x86\x90"
                               "\xE2\x8C\x82")),
            Keys{});
}

}  // namespace
}  // namespace sweatly
