#include "host/terminal/keys/key_table.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "console/ports.h"

namespace sweatly {
namespace {

constexpr uint8_t kBackTab = 15;  // Shift-Tab's scan code

using F = SequenceForm;
constexpr KeySequence Csi(char final, uint8_t scan) {
  return {F::kCsi, 0, final, scan, 0};
}
constexpr KeySequence Number(int n, uint8_t scan) {
  return {F::kCsiNumber, n, '~', scan, 0};
}
constexpr KeySequence Ss3(char final, uint8_t scan) {
  return {F::kSs3, 0, final, scan, 0};
}
constexpr KeySequence Ss3Char(char final, char c) {
  return {F::kSs3, 0, final, 0, uint8_t(c)};
}
constexpr KeySequence Linux(char final, uint8_t scan) {
  return {F::kLinuxFunction, 0, final, scan, 0};
}
constexpr KeySequence Escape(char byte, uint8_t scan) {
  return {F::kEscapeByte, 0, byte, scan, 0};
}

constexpr uint8_t F1 = scan::kF1;

constexpr KeySequence kSequences[] = {
    Csi('A', scan::kUp),     // cursor keys in normal mode: xterm, rxvt, Linux console, screen, tmux
    Csi('B', scan::kDown),   // cursor down, as above
    Csi('C', scan::kRight),  // cursor right, as above
    Csi('D', scan::kLeft),   // cursor left, as above
    Csi('H', scan::kHome),   // xterm Home in normal mode; ESC [ 1 ; m H modified
    Csi('F', scan::kEnd),    // xterm End in normal mode; ESC [ 1 ; m F modified
    Csi('P', F1 + 0),        // xterm and tmux modified F1 (ESC [ 1 ; m P)
    Csi('Q', F1 + 1),        // modified F2, as above
    Csi('R', F1 + 2),        // modified F3, as above
    Csi('S', F1 + 3),        // modified F4, as above
    Csi('Z', kBackTab),      // Shift-Tab: xterm, rxvt, screen, tmux
    Csi('a', scan::kUp),     // rxvt Shift-Up
    Csi('b', scan::kDown),   // rxvt Shift-Down
    Csi('c', scan::kRight),  // rxvt Shift-Right
    Csi('d', scan::kLeft),   // rxvt Shift-Left
    Number(1, scan::kHome),  // Home: Linux console, screen, tmux
    Number(2, scan::kInsert),    // Insert: every terminal
    Number(3, scan::kDelete),    // Delete: every terminal
    Number(4, scan::kEnd),       // End: Linux console, screen, tmux
    Number(5, scan::kPageUp),    // Page Up: every terminal
    Number(6, scan::kPageDown),  // Page Down: every terminal
    Number(7, scan::kHome),      // rxvt Home
    Number(8, scan::kEnd),       // rxvt End
    Number(11, F1 + 0),          // rxvt and VT220-style F1
    Number(12, F1 + 1),          // rxvt and VT220-style F2
    Number(13, F1 + 2),          // rxvt and VT220-style F3
    Number(14, F1 + 3),          // rxvt and VT220-style F4
    Number(15, F1 + 4),          // F5: xterm, rxvt, screen, tmux
    Number(17, F1 + 5),          // F6: every terminal
    Number(18, F1 + 6),          // F7: every terminal
    Number(19, F1 + 7),          // F8: every terminal
    Number(20, F1 + 8),          // F9: every terminal
    Number(21, F1 + 9),          // F10: every terminal
    Number(25, F1 + 2),          // rxvt and Linux console Shift-F3
    Number(26, F1 + 3),          // rxvt and Linux console Shift-F4
    Number(28, F1 + 4),          // rxvt and Linux console Shift-F5
    Number(29, F1 + 5),          // rxvt and Linux console Shift-F6
    Number(31, F1 + 6),          // rxvt and Linux console Shift-F7
    Number(32, F1 + 7),          // rxvt and Linux console Shift-F8
    Number(33, F1 + 8),          // rxvt and Linux console Shift-F9
    Number(34, F1 + 9),          // rxvt and Linux console Shift-F10
    Ss3('A', scan::kUp),         // cursor keys in application mode: xterm, screen, tmux
    Ss3('B', scan::kDown),       // cursor down, as above
    Ss3('C', scan::kRight),      // cursor right, as above
    Ss3('D', scan::kLeft),       // cursor left, as above
    Ss3('H', scan::kHome),       // xterm Home in application mode
    Ss3('F', scan::kEnd),        // xterm End in application mode
    Ss3('P', F1 + 0),            // F1: xterm, screen, tmux; ESC O m P modified in older xterm
    Ss3('Q', F1 + 1),            // F2, as above
    Ss3('R', F1 + 2),            // F3, as above
    Ss3('S', F1 + 3),            // F4, as above
    Ss3('a', scan::kUp),         // rxvt Ctrl-Up
    Ss3('b', scan::kDown),       // rxvt Ctrl-Down
    Ss3('c', scan::kRight),      // rxvt Ctrl-Right
    Ss3('d', scan::kLeft),       // rxvt Ctrl-Left
    Ss3Char('M', code::kEnter),  // keypad Enter in application keypad mode
    Ss3Char('X', '='),           // keypad = in application keypad mode
    Ss3Char('j', '*'),           // keypad *, as above
    Ss3Char('k', '+'),           // keypad +, as above
    Ss3Char('l', ','),           // keypad , (VT100 keypad), as above
    Ss3Char('m', '-'),           // keypad -, as above
    Ss3Char('n', '.'),           // keypad ., as above
    Ss3Char('o', '/'),           // keypad /, as above
    Ss3Char('p', '0'),           // keypad 0, as above
    Ss3Char('q', '1'),           // keypad 1, as above
    Ss3Char('r', '2'),           // keypad 2, as above
    Ss3Char('s', '3'),           // keypad 3, as above
    Ss3Char('t', '4'),           // keypad 4, as above
    Ss3Char('u', '5'),           // keypad 5, as above
    Ss3Char('v', '6'),           // keypad 6, as above
    Ss3Char('w', '7'),           // keypad 7, as above
    Ss3Char('x', '8'),           // keypad 8, as above
    Ss3Char('y', '9'),           // keypad 9, as above
    Linux('A', F1 + 0),          // Linux console F1
    Linux('B', F1 + 1),          // Linux console F2
    Linux('C', F1 + 2),          // Linux console F3
    Linux('D', F1 + 3),          // Linux console F4
    Linux('E', F1 + 4),          // Linux console F5
    Escape('\t', kBackTab),      // Linux console Shift-Tab (ESC Tab)
};

}  // namespace

std::span<const KeySequence> KeySequences() {
  return kSequences;
}

Key KeyOf(const KeySequence& sequence) {
  return sequence.scan != 0 ? Key::Extended(sequence.scan) : Key::Character(sequence.code);
}

Key SequenceKey(SequenceForm form, int number, char final) {
  auto found =
      std::find_if(std::begin(kSequences), std::end(kSequences), [&](const KeySequence& s) {
        return s.form == form && s.number == number && s.final == final;
      });
  return found == std::end(kSequences) ? Key() : KeyOf(*found);
}

}  // namespace sweatly
