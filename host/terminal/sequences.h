// Every control sequence the terminal host sends, in one place (ESC is 1B,
// CSI is ESC [). The renderer builds the counted ones (moves, erases,
// repeats, SGR) from their final bytes here; the rest are sent as they are.
#pragma once

#include <string_view>

namespace sweatly::sequence {

// --- Single control bytes -------------------------------------------------
inline constexpr char kBell = '\a';       // BEL: the speaker's tone
inline constexpr char kBackspace = '\b';  // BS: one column left
inline constexpr char kReturn = '\r';     // CR: column 1 of this row
inline constexpr char kLineFeed = '\n';   // LF: one row down (OPOST is off: no CR with it)
inline constexpr std::string_view kReverseIndex = "\x1bM";  // RI: one row up
inline constexpr char kShiftOut = '\x0e';  // SO (LS1): the line-drawing set (G1) in use
inline constexpr char kShiftIn = '\x0f';   // SI (LS0): ASCII (G0) in use
inline constexpr char kCancel = '\x18';    // CAN: ends a sequence cut short

// --- Introducers ----------------------------------------------------------
inline constexpr std::string_view kCsi = "\x1b[";  // CSI: every sequence below but SCS

// --- Counted sequences: CSI n <final>, an n of 1 left out -------------------
inline constexpr char kCursorUp = 'A';          // CUU: n rows up
inline constexpr char kCursorDown = 'B';        // CUD: n rows down
inline constexpr char kCursorRight = 'C';       // CUF: n columns right
inline constexpr char kCursorLeft = 'D';        // CUB: n columns left
inline constexpr char kColumnAbsolute = 'G';    // CHA: to column n of this row
inline constexpr char kRowAbsolute = 'd';       // VPA: to row n, same column
inline constexpr char kCursorPosition = 'H';    // CUP: CSI row ; col H, a 1 left out
inline constexpr char kEraseCharacters = 'X';   // ECH: erase n cells (bce: in the background)
inline constexpr char kRepeatCharacter = 'b';   // REP: the last character n more times
inline constexpr char kGraphicRendition = 'm';  // SGR: CSI Ps ; ... m, the pen (sgr.cpp)

// --- Fixed sequences of the renderer ---------------------------------------
inline constexpr std::string_view kHideCursor = "\x1b[?25l";        // DECTCEM reset
inline constexpr std::string_view kShowCursor = "\x1b[?25h";        // DECTCEM set
inline constexpr std::string_view kHomeAndErase = "\x1b[H\x1b[2J";  // CUP home, ED 2: all erased
inline constexpr std::string_view kEraseLine = "\x1b[K";            // EL: to the end of the row
inline constexpr std::string_view kEraseBelow = "\x1b[J";   // ED: to the end of the terminal
inline constexpr std::string_view kInsertBlank = "\x1b[@";  // ICH: one blank (bottom-right cell)
inline constexpr std::string_view kLineDrawingAsG1 = "\x1b)0";  // SCS: DEC line drawing as G1

// --- Synchronized output (DEC private mode 2026) ----------------------------
// DECRQM: does the terminal know the mode? Answered CSI ? 2026 ; Ps $ y.
inline constexpr std::string_view kAskSynchronizedOutput = "\x1b[?2026$p";
inline constexpr std::string_view kBeginSynchronizedFrame = "\x1b[?2026h";  // hold the picture
inline constexpr std::string_view kEndSynchronizedFrame = "\x1b[?2026l";    // show it at once

// --- Capability query (XTGETTCAP) ---------------------------------------------
// DCS + q "rep" in hexadecimal ST: does the terminal have REP? Answered
// DCS 1 + r 726570 = ... ST when it has.
inline constexpr std::string_view kAskRepeat = "\x1bP+q726570\x1b\\";
inline constexpr std::string_view kRepeatCapability = "rep";  // the name in the answer

// --- Taking the terminal and giving it back ----------------------------------
// Sent once when the program takes the terminal: the alternate screen
// (DECSET 1049 also saves the main screen's cursor).
inline constexpr std::string_view kAlternateScreen = "\x1b[?1049h";
// Sent each time the program takes the terminal (again after a stop).
inline constexpr std::string_view kScreenModes =
    "\x1b[r"      // DECSTBM: no scrolling region, so line feeds and moves reach every row
    "\x1b[?7l"    // DECAWM reset: no autowrap, column 80 of the last row never scrolls
    "\x1b[?25l";  // DECTCEM reset: cursor hidden until the screen shows it
// Sent when the program gives the terminal back.
inline constexpr std::string_view kLeaveSequence =
    "\x1b[0m"        // SGR 0: colours and attributes reset
    "\x1b[H\x1b[2J"  // CUP, ED 2: all erased in the terminal's own colours, so that
                     // one without the alternate screen is not left showing the picture
    "\x1b(B"         // SCS: ASCII in G0, should line drawing have been left in
    "\x1b)B"         // SCS: ASCII in G1 too, as a fresh terminal has it, where the
                     // renderer designated line drawing (sent always: every path)
    "\x0f"           // SI: G0 in use
    "\x1b[?25h"      // DECTCEM set: cursor visible
    "\x1b[?7h"       // DECAWM set: autowrap on
    "\x1b[?1049l";   // main screen back, its cursor restored

}  // namespace sweatly::sequence
