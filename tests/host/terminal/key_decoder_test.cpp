#include "host/terminal/keys/key_decoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "console/keys.h"
#include "host/terminal/keys/key_table.h"
#include "tests/support/key_decoding.h"
#include "tests/support/pc_scan_codes.h"

namespace sweatly {
namespace {

using Keys = std::vector<std::string>;

std::string Ext(uint8_t scan) {
  return ExtendedKey(scan);
}
std::string Chr(uint8_t code) {
  return CharacterKey(code);
}
const std::string kEscKey = Chr(code::kEsc);
const std::string kBackTab = Ext(15);

// Decodes bytes fed in one piece, then lets the wait for more run out.
Keys Decode(std::string_view bytes) {
  KeyDecoder decoder;
  KeyTexts keys;
  decoder.Feed(bytes, keys);
  decoder.Timeout(keys);
  return keys;
}

// Decodes bytes fed in pieces of the given lengths (the rest in one last piece).
Keys DecodeInPieces(std::string_view bytes, const std::vector<size_t>& lengths) {
  KeyDecoder decoder;
  KeyTexts keys;
  FeedInPieces(decoder, bytes, lengths, keys);
  decoder.Timeout(keys);
  return keys;
}

struct SequenceCase {
  std::string bytes;
  std::string key;
};

// Each sequence alone is exactly its key, and leaves nothing held.
void ExpectEachKey(const std::vector<SequenceCase>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    KeyDecoder decoder;
    KeyTexts keys;
    decoder.Feed(c.bytes, keys);
    EXPECT_FALSE(decoder.Pending());
    EXPECT_EQ(keys, Keys{c.key});
  }
}

// The sequences of each terminal, as its terminal description gives them.
TEST(KeyDecoderTerminals, Xterm) {
  ExpectEachKey({
      {"\x1b[A", Ext(scan::kUp)},
      {"\x1b[B", Ext(scan::kDown)},
      {"\x1b[C", Ext(scan::kRight)},
      {"\x1b[D", Ext(scan::kLeft)},
      {"\x1bOA", Ext(scan::kUp)},
      {"\x1bOB", Ext(scan::kDown)},
      {"\x1bOC", Ext(scan::kRight)},
      {"\x1bOD", Ext(scan::kLeft)},
      {"\x1b[H", Ext(scan::kHome)},
      {"\x1bOH", Ext(scan::kHome)},
      {"\x1b[F", Ext(scan::kEnd)},
      {"\x1bOF", Ext(scan::kEnd)},
      {"\x1b[2~", Ext(scan::kInsert)},
      {"\x1b[3~", Ext(scan::kDelete)},
      {"\x1b[5~", Ext(scan::kPageUp)},
      {"\x1b[6~", Ext(scan::kPageDown)},
      {"\x1bOP", Ext(59)},
      {"\x1bOQ", Ext(60)},
      {"\x1bOR", Ext(61)},
      {"\x1bOS", Ext(62)},
      {"\x1b[15~", Ext(63)},
      {"\x1b[17~", Ext(64)},
      {"\x1b[18~", Ext(65)},
      {"\x1b[19~", Ext(66)},
      {"\x1b[20~", Ext(67)},
      {"\x1b[21~", Ext(68)},
      {"\x1b[1;5A", Ext(scan::kUp)},
      {"\x1b[1;2B", Ext(scan::kDown)},
      {"\x1b[1;3C", Ext(scan::kRight)},
      {"\x1b[1;7D", Ext(scan::kLeft)},
      {"\x1b[1;2H", Ext(scan::kHome)},
      {"\x1b[1;5F", Ext(scan::kEnd)},
      {"\x1b[2;2~", Ext(scan::kInsert)},
      {"\x1b[3;2~", Ext(scan::kDelete)},
      {"\x1b[5;5~", Ext(scan::kPageUp)},
      {"\x1b[6;3~", Ext(scan::kPageDown)},
      {"\x1b[1;2P", Ext(59)},
      {"\x1b[1;5Q", Ext(60)},
      {"\x1b[1;6R", Ext(61)},
      {"\x1b[1;3S", Ext(62)},
      {"\x1b[15;2~", Ext(63)},
      {"\x1b[21;5~", Ext(68)},
      {"\x1bO2P", Ext(59)},
      {"\x1bO5A", Ext(scan::kUp)},
      {"\x1b[11~", Ext(59)},
      {"\x1b[14~", Ext(62)},
      {"\x1b[Z", kBackTab},
      {"\x1bOM", Chr(code::kEnter)},
      {"\x1bOp", Chr('0')},
      {"\x1bOy", Chr('9')},
      {"\x1bOk", Chr('+')},
      {"\x1bOm", Chr('-')},
  });
}

TEST(KeyDecoderTerminals, Rxvt) {
  ExpectEachKey({
      {"\x1b[A", Ext(scan::kUp)},
      {"\x1b[D", Ext(scan::kLeft)},
      {"\x1b[a", Ext(scan::kUp)},
      {"\x1b[b", Ext(scan::kDown)},
      {"\x1b[c", Ext(scan::kRight)},
      {"\x1b[d", Ext(scan::kLeft)},
      {"\x1bOa", Ext(scan::kUp)},
      {"\x1bOb", Ext(scan::kDown)},
      {"\x1bOc", Ext(scan::kRight)},
      {"\x1bOd", Ext(scan::kLeft)},
      {"\x1b[7~", Ext(scan::kHome)},
      {"\x1b[8~", Ext(scan::kEnd)},
      {"\x1b[7$", Ext(scan::kHome)},
      {"\x1b[8^", Ext(scan::kEnd)},
      {"\x1b[7@", Ext(scan::kHome)},
      {"\x1b[1$", Ext(scan::kHome)},
      {"\x1b[2~", Ext(scan::kInsert)},
      {"\x1b[2$", Ext(scan::kInsert)},
      {"\x1b[2^", Ext(scan::kInsert)},
      {"\x1b[3$", Ext(scan::kDelete)},
      {"\x1b[3^", Ext(scan::kDelete)},
      {"\x1b[5$", Ext(scan::kPageUp)},
      {"\x1b[6@", Ext(scan::kPageDown)},
      {"\x1b[11~", Ext(59)},
      {"\x1b[12~", Ext(60)},
      {"\x1b[13~", Ext(61)},
      {"\x1b[14~", Ext(62)},
      {"\x1b[15~", Ext(63)},
      {"\x1b[11^", Ext(59)},
      {"\x1b[21^", Ext(68)},
      {"\x1b[25~", Ext(61)},
      {"\x1b[26~", Ext(62)},
      {"\x1b[28~", Ext(63)},
      {"\x1b[29~", Ext(64)},
      {"\x1b[31~", Ext(65)},
      {"\x1b[34~", Ext(68)},
      {"\x1b[Z", kBackTab},
      {"\x1b\x1b[A", Ext(scan::kUp)},
      {"\x1b\x1bOP", Ext(59)},
      {"\x1b\x1b[5~", Ext(scan::kPageUp)},
  });
}

TEST(KeyDecoderTerminals, LinuxConsole) {
  ExpectEachKey({
      {"\x1b[A", Ext(scan::kUp)},
      {"\x1b[B", Ext(scan::kDown)},
      {"\x1b[C", Ext(scan::kRight)},
      {"\x1b[D", Ext(scan::kLeft)},
      {"\x1b[1~", Ext(scan::kHome)},
      {"\x1b[4~", Ext(scan::kEnd)},
      {"\x1b[2~", Ext(scan::kInsert)},
      {"\x1b[3~", Ext(scan::kDelete)},
      {"\x1b[5~", Ext(scan::kPageUp)},
      {"\x1b[6~", Ext(scan::kPageDown)},
      {"\x1b[[A", Ext(59)},
      {"\x1b[[B", Ext(60)},
      {"\x1b[[C", Ext(61)},
      {"\x1b[[D", Ext(62)},
      {"\x1b[[E", Ext(63)},
      {"\x1b[17~", Ext(64)},
      {"\x1b[18~", Ext(65)},
      {"\x1b[19~", Ext(66)},
      {"\x1b[20~", Ext(67)},
      {"\x1b[21~", Ext(68)},
      {"\x1b[25~", Ext(61)},
      {"\x1b[33~", Ext(67)},
      {"\x1b\t", kBackTab},
  });
}

TEST(KeyDecoderTerminals, ScreenAndTmux) {
  ExpectEachKey({
      {"\x1bOA", Ext(scan::kUp)},
      {"\x1bOB", Ext(scan::kDown)},
      {"\x1bOC", Ext(scan::kRight)},
      {"\x1bOD", Ext(scan::kLeft)},
      {"\x1b[1~", Ext(scan::kHome)},
      {"\x1b[4~", Ext(scan::kEnd)},
      {"\x1b[2~", Ext(scan::kInsert)},
      {"\x1b[3~", Ext(scan::kDelete)},
      {"\x1b[5~", Ext(scan::kPageUp)},
      {"\x1b[6~", Ext(scan::kPageDown)},
      {"\x1bOP", Ext(59)},
      {"\x1bOS", Ext(62)},
      {"\x1b[15~", Ext(63)},
      {"\x1b[21~", Ext(68)},
      {"\x1b[Z", kBackTab},
      {"\x1b[1;5A", Ext(scan::kUp)},
      {"\x1b[1;2D", Ext(scan::kLeft)},
      {"\x1b[1;3H", Ext(scan::kHome)},
      {"\x1b[1;4F", Ext(scan::kEnd)},
      {"\x1b[3;5~", Ext(scan::kDelete)},
      {"\x1b[6;7~", Ext(scan::kPageDown)},
      {"\x1b[1;2S", Ext(62)},
      {"\x1b[17;6~", Ext(64)},
  });
}

// The bytes of a table entry, plain or with a modifier (2 Shift to 8
// Ctrl-Alt-Shift) in the forms terminals use for it.
std::vector<std::string> SequenceBytes(const KeySequence& s, int modifier) {
  std::string final(1, s.final);
  std::string m = std::to_string(modifier);
  switch (s.form) {
    case SequenceForm::kCsi:
      return {"\x1b[" + final, "\x1b[1;" + m + final};
    case SequenceForm::kCsiNumber: {
      std::string n = std::to_string(s.number);
      return {"\x1b[" + n + "~", "\x1b[" + n + ";" + m + "~", "\x1b[" + n + "$", "\x1b[" + n + "^",
              "\x1b[" + n + "@"};
    }
    case SequenceForm::kSs3:
      return {"\x1bO" + final, "\x1bO" + m + final, "\x1bO1;" + m + final};
    case SequenceForm::kLinuxFunction:
      return {"\x1b[[" + final};
    case SequenceForm::kEscapeByte:
      return {"\x1b" + final};
  }
  return {};
}

TEST(KeyDecoderTable, EveryEntryPlainAndModifiedIsItsKey) {
  for (const KeySequence& s : KeySequences()) {
    for (int modifier = 2; modifier <= 8; ++modifier) {
      for (const std::string& bytes : SequenceBytes(s, modifier)) {
        SCOPED_TRACE(testing::PrintToString(bytes));
        EXPECT_EQ(Decode(bytes), Keys{KeyText(KeyOf(s))});
        // The same after the extra Esc of rxvt's Alt, where a sequence can follow one.
        if (bytes[1] == '[' || bytes[1] == 'O') {
          EXPECT_EQ(Decode("\x1b" + bytes), Keys{KeyText(KeyOf(s))});
        }
      }
    }
  }
}

TEST(KeyDecoderTable, EveryEntryIsDistinct) {
  auto table = KeySequences();
  for (size_t i = 0; i < table.size(); ++i) {
    for (size_t j = i + 1; j < table.size(); ++j) {
      EXPECT_FALSE(table[i].form == table[j].form && table[i].number == table[j].number &&
                   table[i].final == table[j].final)
          << "entries " << i << " and " << j;
    }
  }
}

TEST(KeyDecoderCharacters, PlainBytes) {
  EXPECT_EQ(Decode("aZ0~ "), (Keys{"a", "Z", "0", "~", " "}));
  EXPECT_EQ(Decode("\r"), Keys{Chr(code::kEnter)});
  EXPECT_EQ(Decode("\n"), Keys{Chr(10)});
  EXPECT_EQ(Decode("\x7f"), Keys{Chr(code::kBackspace)});
  EXPECT_EQ(Decode("\b"), Keys{Chr(code::kBackspace)});
  EXPECT_EQ(Decode("\t"), Keys{Chr(code::kTab)});
  EXPECT_EQ(Decode("\x01\x1f"), (Keys{Chr(1), Chr(31)}));
  // NUL is typed by Ctrl-@: never a one-character text of code 0.
  EXPECT_EQ(Decode(std::string(1, '\0')), Keys{Ext(3)});
}

TEST(KeyDecoderCharacters, Utf8BecomesCodePage437) {
  EXPECT_EQ(Decode("\xc3\xa9"), Keys{Chr(130)});      // é
  EXPECT_EQ(Decode("\xc3\xbc"), Keys{Chr(129)});      // ü
  EXPECT_EQ(Decode("\xc2\xa0"), Keys{Chr(255)});      // no-break space
  EXPECT_EQ(Decode("\xe2\x96\x91"), Keys{Chr(176)});  // light shade
  EXPECT_EQ(Decode("\xe2\x82\xac"), Keys{});          // euro sign: no code
  EXPECT_EQ(Decode("\xf0\x9f\x98\x80x"), Keys{"x"});  // emoji: no code
  // Glyphs of the control codes are not control keys: a pasted arrow must
  // not be Esc, nor a note Enter.
  EXPECT_EQ(Decode("\xe2\x86\x90\xe2\x99\xaa\xe2\x97\x98"), Keys{});
}

TEST(KeyDecoderCharacters, IllFormedUtf8IsDroppedAndWhatFollowsKept) {
  const std::vector<SequenceCase> cases = {
      {"\x80"
       "a",
       "a"},  // lone continuation byte
      {"\xc3"
       "a",
       "a"},  // cut short by ASCII
      {"\xc0\xaf"
       "a",
       "a"},  // overlong slash
      {"\xe0\x80\xaf"
       "a",
       "a"},  // overlong three-byte form
      {"\xed\xa0\x80"
       "a",
       "a"},  // surrogate
      {"\xf4\x90\x80\x80"
       "a",
       "a"},  // beyond U+10FFFF
      {"\xf5"
       "a",
       "a"},  // never a lead byte
      {"\xff"
       "a",
       "a"},  // never a lead byte
      {"\xe2\x96"
       "\x1b[A",
       Ext(scan::kUp)},            // cut short by a sequence
      {"\xc3\xc3\xa9", Chr(130)},  // a new lead byte starts afresh
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    EXPECT_EQ(Decode(c.bytes), Keys{c.key});
  }
}

TEST(KeyDecoderAlt, EscAndACharacterKeyIsAlt) {
  ExpectEachKey({
      {"\x1b"
       "a",
       Ext(30)},
      {"\x1b"
       "A",
       Ext(30)},
      {"\x1bq", Ext(16)},
      {"\x1bp", Ext(25)},
      {"\x1bl", Ext(38)},
      {"\x1bz", Ext(44)},
      {"\x1bm", Ext(50)},
      {"\x1b"
       "1",
       Ext(120)},
      {"\x1b"
       "9",
       Ext(128)},
      {"\x1b"
       "0",
       Ext(129)},
      {"\x1b-", Ext(130)},
      {"\x1b=", Ext(131)},
      {"\x1bx", Ext(45)},
      {"\x1bX", Ext(45)},
  });
}

TEST(KeyDecoderAlt, EveryLetterAndDigitRowKeyGivesItsPcScanCode) {
  for (const pc::AltLetter& alt : pc::kAltLetterScanCodes) {
    SCOPED_TRACE(alt.letter);
    const char upper = static_cast<char>(alt.letter - 'a' + 'A');
    EXPECT_EQ(Decode(std::string{'\x1b', alt.letter}), Keys{Ext(alt.scan_code)});
    EXPECT_EQ(Decode(std::string{'\x1b', upper}), Keys{Ext(alt.scan_code)});
  }
  for (const pc::AltLetter& alt : pc::kAltDigitRowScanCodes) {
    SCOPED_TRACE(alt.letter);
    EXPECT_EQ(Decode(std::string{'\x1b', alt.letter}), Keys{Ext(alt.scan_code)});
  }
}

TEST(KeyDecoderTable, FunctionAndEditingKeysGiveTheirPcScanCodes) {
  const char* const xterm[] = {"\x1bOP",   "\x1bOQ",   "\x1bOR",   "\x1bOS",   "\x1b[15~",
                               "\x1b[17~", "\x1b[18~", "\x1b[19~", "\x1b[20~", "\x1b[21~"};
  for (size_t i = 0; i < pc::kFunctionKeyScanCodes.size(); ++i) {
    SCOPED_TRACE("F" + std::to_string(i + 1));
    EXPECT_EQ(Decode(xterm[i]), Keys{Ext(pc::kFunctionKeyScanCodes[i])});
  }
  const char* const editing[] = {"\x1b[A", "\x1b[B",  "\x1b[D",  "\x1b[C",  "\x1b[H",
                                 "\x1b[F", "\x1b[5~", "\x1b[6~", "\x1b[2~", "\x1b[3~"};
  for (size_t i = 0; i < pc::kEditingKeyScanCodes.size(); ++i) {
    SCOPED_TRACE(testing::PrintToString(std::string(editing[i])));
    EXPECT_EQ(Decode(editing[i]), Keys{Ext(pc::kEditingKeyScanCodes[i])});
  }
}

TEST(KeyDecoderAlt, AltWithAKeyWithoutAltCodeIsDropped) {
  for (std::string bytes : {"\x1b,", "\x1b ", "\x1b!", "\x1b\r", "\x1b\x7f", "\x1b\x01",
                            "\x1b\xc3\xa9", "\x1b\xe2\x96\x91"}) {
    SCOPED_TRACE(testing::PrintToString(bytes));
    EXPECT_EQ(Decode(bytes + "k"), Keys{"k"});
  }
}

TEST(KeyDecoderAlt, DoubleEsc) {
  EXPECT_EQ(Decode("\x1b\x1b"), (Keys{kEscKey, kEscKey}));
  EXPECT_EQ(Decode("\x1b\x1b\x1b"), (Keys{kEscKey, kEscKey, kEscKey}));
  EXPECT_EQ(Decode("\x1b\x1b"
                   "a"),
            (Keys{kEscKey, Ext(30)}));
  EXPECT_EQ(Decode("\x1b\x1b\r"), Keys{kEscKey});
  EXPECT_EQ(Decode("\x1b\x1bO"), (Keys{kEscKey, Ext(24)}));
  EXPECT_EQ(Decode("\x1b\x1b[\r"), (Keys{kEscKey, Chr(code::kEnter)}));
}

// Replies, reports and keys the table does not know: read whole, dropped.
TEST(KeyDecoderUnknown, SequencesAreConsumedWhole) {
  const std::vector<std::string> unknown = {
      "\x1b[23~",                             // F11
      "\x1b[24;5~",                           // Ctrl-F12
      "\x1b[99~",                             // no such key
      "\x1b[2A",                              // a count where a key has none
      "\x1b[E",                               // keypad centre
      "\x1b[G",                               // Linux console keypad centre
      "\x1b[200~",                            // bracketed paste start
      "\x1b[I",                               // focus in
      "\x1b[?1;2c",                           // primary device attributes
      "\x1b[>41;371;0c",                      // secondary device attributes
      "\x1b[12;40R",                          // cursor position report
      "\x1b[<0;12;5M",                        // SGR mouse report
      "\x1b[M !!",                            // X10 mouse report
      "\x1b[M\xc3\x80\xff",                   // X10 mouse report, high bytes
      "\x1b[97;5u",                           // key in the CSI u protocol
      "\x1b[27;5;13~",                        // modified other key
      "\x1b[1;5:1A",                          // key event with a sub-parameter
      "\x1b[ q",                              // intermediate byte
      "\x1b[" + std::string(200, '1') + "~",  // overlong parameters
      "\x1b[[Z",                              // Linux form of no key
      "\x1bOz",                               // SS3 of no key
      "\x1bO5z",                              // SS3 with a modifier, of no key
      "\x1b]11;rgb:0000/0000/0000\x07",       // colour reply ended by BEL
      "\x1b]11;rgb:0000/0000/0000\x1b\\",     // colour reply ended by ST
      "\x1bP>|xterm(388)\x1b\\",              // terminal version reply
      "\x1bP1$r0m\x1b\\",                     // setting reply
      "\x1b_Gi=1;OK\x1b\\",                   // graphics reply (APC)
      "\x1b^private\x07",                     // privacy message
      "\x1b]0;title\r\n\x01\x07",             // controls inside a string
  };
  for (const std::string& bytes : unknown) {
    SCOPED_TRACE(testing::PrintToString(bytes));
    EXPECT_EQ(Decode("a" + bytes + "x"), (Keys{"a", "x"}));
    EXPECT_EQ(Decode(bytes + "\x1b[B"), Keys{Ext(scan::kDown)});
  }
}

TEST(KeyDecoderUnknown, StringEndedByAnotherSequence) {
  // An Esc that is not ST ends the string and begins a sequence.
  EXPECT_EQ(Decode("\x1b]11;rgb\x1b[A"), Keys{Ext(scan::kUp)});
  EXPECT_EQ(Decode("\x1bPdata\x1b\x1b[B"), Keys{Ext(scan::kDown)});
}

TEST(KeyDecoderUnknown, BrokenSequenceKeepsTheByteThatBrokeIt) {
  const std::vector<std::pair<std::string, Keys>> cases = {
      {"\x1b[1;5\r", {Chr(code::kEnter)}},
      {"\x1b[\x1b[A", {Ext(scan::kUp)}},
      {"\x1b[2\x7f", {Chr(code::kBackspace)}},
      {"\x1b[\xc3\xa9", {Chr(130)}},
      {"\x1b[[\r", {Chr(code::kEnter)}},
      {"\x1bO5\t", {Chr(code::kTab)}},
      {"\x1bO\r", {Ext(24), Chr(code::kEnter)}},  // Alt-O, then Enter
      {"\x1bO ", {Ext(24), " "}},
  };
  for (const auto& [bytes, keys] : cases) {
    SCOPED_TRACE(testing::PrintToString(bytes));
    EXPECT_EQ(Decode(bytes), keys);
  }
}

TEST(KeyDecoderTimeout, CutOffSequences) {
  const std::vector<std::pair<std::string, Keys>> cases = {
      {"\x1b", {kEscKey}},
      {"\x1b\x1b", {kEscKey, kEscKey}},
      {"\x1b[", {}},
      {"\x1bO", {Ext(24)}},  // Alt-O: nothing of a sequence followed
      {"\x1bP", {Ext(25)}},  // Alt-P, likewise
      {"\x1b]", {}},
      {"\x1b\x1b[", {kEscKey}},
      {"\x1b\x1bO", {kEscKey, Ext(24)}},
      {"\x1b[1;5", {}},
      {"\x1b[[", {}},
      {"\x1bO5", {}},
      {"\x1b[M!", {}},
      {"\x1b]11;rgb:00", {}},
      {"\x1bPdata\x1b", {}},
      {"\xe2\x96", {}},
      {"\x1b\xc3", {}},
  };
  for (const auto& [bytes, expected] : cases) {
    SCOPED_TRACE(testing::PrintToString(bytes));
    KeyDecoder decoder;
    KeyTexts keys;
    decoder.Feed(bytes, keys);
    EXPECT_TRUE(decoder.Pending());
    EXPECT_TRUE(keys.empty());
    decoder.Timeout(keys);
    EXPECT_FALSE(decoder.Pending());
    EXPECT_EQ(keys, expected);
    // What comes after the wait starts afresh.
    keys.clear();
    decoder.Feed("A", keys);
    EXPECT_EQ(keys, Keys{"A"});
  }
}

TEST(KeyDecoderTimeout, NothingHeldNothingHappens) {
  KeyDecoder decoder;
  KeyTexts keys;
  decoder.Feed("ab\x1b[A", keys);
  EXPECT_FALSE(decoder.Pending());
  decoder.Timeout(keys);
  EXPECT_EQ(keys, (Keys{"a", "b", Ext(scan::kUp)}));
}

TEST(KeyDecoderModeReport, IsKeptApartFromKeys) {
  KeyDecoder decoder;
  KeyTexts keys;
  decoder.Feed("a\x1b[?2026;2$y", keys);
  decoder.Feed("\x1b[?20", keys);
  decoder.Feed("26;0$yb\x1b[?25;1$y", keys);
  EXPECT_EQ(keys, (Keys{"a", "b"}));
  using Report = KeyDecoder::ModeReport;
  EXPECT_EQ(decoder.TakeModeReports(), (std::vector<Report>{
                                           {KeyDecoder::kSynchronizedOutputMode, 2},
                                           {KeyDecoder::kSynchronizedOutputMode, 0},
                                           {25, 1},
                                       }));
  EXPECT_TRUE(decoder.TakeModeReports().empty());
  // An ANSI mode report or a malformed one is no key either, and no report.
  decoder.Feed("\x1b[2026;2$y\x1b[?2026$y\x1b[?2026;1;1$y", keys);
  EXPECT_EQ(keys.size(), 2u);
  EXPECT_TRUE(decoder.TakeModeReports().empty());
  // Reports without end are kept only up to their bound.
  for (int i = 0; i < 1000; ++i) decoder.Feed("\x1b[?25;1$y", keys);
  EXPECT_EQ(decoder.TakeModeReports(), std::vector<Report>(KeyDecoder::kMaxReports, Report{25, 1}));
  EXPECT_EQ(keys.size(), 2u);
}

TEST(KeyDecoderCapabilityReport, IsKeptApartFromKeys) {
  KeyDecoder decoder;
  KeyTexts keys;
  // Confirmed with a value long past what is kept, cut in pieces; refused
  // with BEL; then strings that are no replies.
  decoder.Feed("a\x1bP1+r726570=1B5B25703125647B317D252D25", keys);
  decoder.Feed("64620123456789\x1b\\b\x1bP0+r636F\x07", keys);
  decoder.Feed(
      "\x1bP1+r72657\x1b\\\x1bP1+rzz\x1b\\\x1bP>|x\x1b\\\x1b]1+r6f\x07"
      "c",
      keys);
  EXPECT_EQ(keys, (Keys{"a", "b", "c"}));
  using Report = KeyDecoder::CapabilityReport;
  EXPECT_EQ(decoder.TakeCapabilityReports(), (std::vector<Report>{{"rep", true}, {"co", false}}));
  EXPECT_TRUE(decoder.TakeCapabilityReports().empty());
  // A reply whose name is cut off by the length kept is no report.
  decoder.Feed("\x1bP1+r" + std::string(40, '6') + "\x1b\\", keys);
  EXPECT_TRUE(decoder.TakeCapabilityReports().empty());
  // Reports without end are kept only up to their bound.
  for (int i = 0; i < 1000; ++i) decoder.Feed("\x1bP1+r726570\x1b\\", keys);
  EXPECT_EQ(decoder.TakeCapabilityReports(),
            std::vector<Report>(KeyDecoder::kMaxReports, Report{"rep", true}));
  EXPECT_EQ(keys, (Keys{"a", "b", "c"}));
}

// A stream with every table entry, characters, Alt keys, UTF-8, unknown
// sequences and replies, with the keys it must give.
struct Stream {
  std::string bytes;
  KeyTexts keys;
  void Add(const std::string& more, const Keys& more_keys) {
    bytes += more;
    keys.insert(keys.end(), more_keys.begin(), more_keys.end());
  }
};

Stream MixedStream() {
  Stream s;
  for (const KeySequence& entry : KeySequences()) {
    for (const std::string& bytes : SequenceBytes(entry, 5)) s.Add(bytes, {KeyText(KeyOf(entry))});
  }
  s.Add("\x1b\x1b[1;3A", {Ext(scan::kUp)});
  s.Add("q\r\x7f\t", {"q", Chr(13), Chr(8), Chr(9)});
  s.Add("\x1bz\x1bQ\x1b=", {Ext(44), Ext(16), Ext(131)});
  s.Add("\xc3\xa9\xe2\x96\x88\xf0\x9f\x98\x80\x80", {Chr(130), Chr(219)});
  s.Add("\x1b[?2026;1$y\x1b[200~", {});
  s.Add("\x1b]11;rgb:ffff/ffff/ffff\x1b\\\x1bP>|x\x07", {});
  s.Add("\x1b[M !!\x1b[<0;1;1m", {});
  s.Add(
      "\x1b\x1b"
      "1",
      {kEscKey, Ext(120)});
  s.Add("\x1bO\r", {Ext(24), Chr(13)});
  s.Add("9", {"9"});
  return s;
}

TEST(KeyDecoderSplits, EveryCutPointDecodesAsTheWholeStream) {
  Stream s = MixedStream();
  ASSERT_EQ(Decode(s.bytes), s.keys);
  for (size_t cut = 0; cut <= s.bytes.size(); ++cut) {
    ASSERT_EQ(DecodeInPieces(s.bytes, {cut}), s.keys) << "cut at " << cut;
  }
  EXPECT_EQ(DecodeInPieces(s.bytes, std::vector<size_t>(s.bytes.size(), 1)), s.keys);
  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    std::vector<size_t> lengths;
    for (size_t total = 0; total < s.bytes.size(); total += lengths.back()) {
      lengths.push_back(random() % 9);  // empty reads included
    }
    ASSERT_EQ(DecodeInPieces(s.bytes, lengths), s.keys) << "round " << round;
  }
}

TEST(KeyDecoderSplits, BurstDeliversEveryKeyInOrder) {
  Stream one = MixedStream();
  Stream burst;
  for (int i = 0; i < 100; ++i) burst.Add(one.bytes, one.keys);
  ASSERT_GT(burst.keys.size(), 10000u);
  EXPECT_EQ(Decode(burst.bytes), burst.keys);
  // As read(2) hands it over, a buffer at a time.
  EXPECT_EQ(DecodeInPieces(burst.bytes, std::vector<size_t>(burst.bytes.size() / 4096, 4096)),
            burst.keys);
}

}  // namespace
}  // namespace sweatly
