// The fewest bytes any renderer could send to bring an xterm-compatible
// terminal from one frame to the next.
//
// Model. The terminal shows 25 rows by 80 columns of looks (cell_look.h).
// A frame's changed cells are those whose look differs from what the
// terminal shows (a blank's foreground and blink do not show). The bound is
// the cost of the cheapest byte stream that
//   - visits rows top to bottom and each row left to right;
//   - writes every changed cell's glyph in UTF-8 with the right pen, and may
//     write an unchanged cell again with its own look when that is cheaper
//     than moving over it;
//   - changes the pen with one SGR sequence holding only the parameters that
//     change (30-37/90-97/38;5;n, 40-47/100-107/48;5;n, 5/25, 7/27), or a
//     reset "0;" followed by all of them, whichever is shorter; reverse
//     video (7) shows the two colours swapped;
//   - moves the cursor with the shortest of CUP (parameters of 1 left out),
//     CHA, VPA, CUF, CUB, CUD, CUU (a count of 1 left out), CR, BS, LF and
//     RI, or one vertical plus one horizontal move; autowrap is off, so
//     writing column 80 leaves the cursor on column 80;
//   - may start with a whole-screen erase (pen change, then CSI 2 J), after
//     which every cell not blank in that background counts as changed; the
//     first frame, whose terminal is unknown, always does;
//   - hides (CSI ? 25 l) or shows (CSI ? 25 h) the cursor when its
//     visibility changes (always on the first frame) and, when it is shown,
//     ends with it on the display cursor's cell; when it is hidden and a list
//     has a selection, on the selection's first cell.
// With kWithErase the stream may also erase runs of blanks with ECH
// (CSI n X, in the pen's background, not under reverse video) and the rest
// of a row with EL (CSI K), or the rest of the screen with ED (CSI J) where
// every cell up to its end is a blank on that background; with kWithRepeat
// it may besides repeat the last glyph with REP (CSI n b), single-byte
// glyphs only, as the program sends it only to a terminal that confirms it. Scrolling regions and
// inserting or deleting lines are not in the model.
//
// The bound is taken over the whole sequence of frames at once: each frame
// may start in any pen and cursor position that a stream for the frames
// before can leave, so a frame is not charged for a choice that only paid
// off earlier. The bytes of each frame are those of that frame in the
// cheapest stream for the whole sequence.
#pragma once

#include <cstdint>
#include <vector>

#include "bench/cell_look.h"
#include "console/screen_state.h"

namespace sweatly::bench {

enum class Vocabulary {
  kCells,       // glyphs, pen changes, cursor moves, whole-screen erase
  kWithErase,   // and ECH and EL
  kWithRepeat,  // and ECH, EL and REP
};

// The terminal's pen as the bound tracks it; -1 colours mean unknown.
struct BoundPen {
  int16_t foreground = -1;
  int16_t background = -1;
  bool blink = false;
  bool reverse = false;  // the colours shown swapped
  bool operator==(const BoundPen&) const = default;
  bool Known() const { return foreground >= 0; }
};

// Bytes of each frame, in order, in the cheapest stream that shows the
// frames one after another on a terminal whose content is unknown at first.
std::vector<long> LowerBound(const std::vector<const ScreenState*>& frames, ColorMode mode,
                             Vocabulary vocabulary);

// Byte costs of the escape sequences in the model.
int CursorMoveCost(int from_row, int from_column, int to_row, int to_column);
int PenChangeCost(const BoundPen& from, const BoundPen& to);

}  // namespace sweatly::bench
