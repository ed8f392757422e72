// Putting a code page 437 font together from console fonts.
#include "host/pixels/font/font_builder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "host/common/cp437.h"

namespace sweatly {
namespace {

constexpr char32_t kRightTriangle = 0x25BA;  // code 16
constexpr char32_t kLeftTriangle = 0x25C4;   // code 17

// Triangles on rows 2-12, seven pixels long at the middle row (7) and one
// shorter each row away from it, pointing right from the left edge or left
// from the right edge.
GlyphRows Triangle(bool pointing_right) {
  constexpr int kTop = 2, kMiddle = 7, kBottom = 12, kLongest = 7;
  GlyphRows rows{};
  for (int row = kTop; row <= kBottom; ++row) {
    const int length = kLongest - std::abs(row - kMiddle);
    const uint8_t from_left = uint8_t(0xFF00 >> length);
    rows[row] = pointing_right ? from_left : uint8_t(0xFF >> (kGlyphWidth - length));
  }
  return rows;
}

constexpr uint8_t kFirstLineCode = 0xB3;
constexpr uint8_t kLastLineCode = 0xDA;

// The arms of codes B3h-DAh, in order: up, down, left, right.
constexpr LineArms kLineArms[] = {
    {1, 1, 0, 0},  // B3 vertical
    {1, 1, 1, 0},  // B4 vertical and left
    {1, 1, 2, 0},  // B5 vertical single and left double
    {2, 2, 1, 0},  // B6 vertical double and left single
    {0, 2, 1, 0},  // B7 down double and left single
    {0, 1, 2, 0},  // B8 down single and left double
    {2, 2, 2, 0},  // B9 double vertical and left
    {2, 2, 0, 0},  // BA double vertical
    {0, 2, 2, 0},  // BB double down and left
    {2, 0, 2, 0},  // BC double up and left
    {2, 0, 1, 0},  // BD up double and left single
    {1, 0, 2, 0},  // BE up single and left double
    {0, 1, 1, 0},  // BF down and left
    {1, 0, 0, 1},  // C0 up and right
    {1, 0, 1, 1},  // C1 up and horizontal
    {0, 1, 1, 1},  // C2 down and horizontal
    {1, 1, 0, 1},  // C3 vertical and right
    {0, 0, 1, 1},  // C4 horizontal
    {1, 1, 1, 1},  // C5 vertical and horizontal
    {1, 1, 0, 2},  // C6 vertical single and right double
    {2, 2, 0, 1},  // C7 vertical double and right single
    {2, 0, 0, 2},  // C8 double up and right
    {0, 2, 0, 2},  // C9 double down and right
    {2, 0, 2, 2},  // CA double up and horizontal
    {0, 2, 2, 2},  // CB double down and horizontal
    {2, 2, 0, 2},  // CC double vertical and right
    {0, 0, 2, 2},  // CD double horizontal
    {2, 2, 2, 2},  // CE double vertical and horizontal
    {1, 0, 2, 2},  // CF up single and horizontal double
    {2, 0, 1, 1},  // D0 up double and horizontal single
    {0, 1, 2, 2},  // D1 down single and horizontal double
    {0, 2, 1, 1},  // D2 down double and horizontal single
    {2, 0, 0, 1},  // D3 up double and right single
    {1, 0, 0, 2},  // D4 up single and right double
    {0, 1, 0, 2},  // D5 down single and right double
    {0, 2, 0, 1},  // D6 down double and right single
    {2, 2, 1, 1},  // D7 vertical double and horizontal single
    {1, 1, 2, 2},  // D8 vertical single and horizontal double
    {1, 0, 1, 0},  // D9 up and left
    {0, 1, 0, 1},  // DA down and right
};

// Where the VGA cell's lines lie.
constexpr int kSingleRow = 7;                     // a single horizontal line
constexpr int kDoubleTop = 5, kDoubleBottom = 7;  // a double one's two
constexpr int kDoubleGapRow = 6;                  // between them
constexpr int kSingleLeft = 3, kSingleRight = 4;  // a single vertical line
constexpr int kDoubleLeft = 2, kDoubleRight = 6;  // a double one's outer columns
constexpr int kDoubleGapColumn = 4;               // between its two lines
constexpr int kLastRow = kGlyphHeight - 1, kLastColumn = kGlyphWidth - 1;

// A glyph being drawn: pixels set over rectangles, then the open space
// inside double lines cleared.
class LineCanvas {
 public:
  void Set(int top, int bottom, int left, int right, bool lit = true) {
    for (int row = top; row <= bottom; ++row)
      for (int column = left; column <= right; ++column) lit_[row][column] = lit;
  }
  GlyphRows Rows() const {
    GlyphRows rows{};
    for (int row = 0; row < kGlyphHeight; ++row)
      for (int column = 0; column < kGlyphWidth; ++column)
        if (lit_[row][column]) rows[row] |= uint8_t(0x80 >> column);
    return rows;
  }

 private:
  bool lit_[kGlyphHeight][kGlyphWidth] = {};
};

// The rows a vertical arm covers, up (to row last) or down (from row first).
struct Span {
  int first, last;
};

// A single vertical arm reaches the horizontal's near line where the
// horizontal runs through, its far line where the horizontal turns (a
// corner or a tee), and the whole cell where the vertical runs through.
Span SingleVerticalSpan(const LineArms& arms, bool up) {
  const int horizontal = std::max(arms.left, arms.right);
  const int top_line = horizontal == 2 ? kDoubleTop : kSingleRow;
  const bool through = arms.left && arms.right;
  if (arms.up && arms.down) return {0, kLastRow};
  if (up) return {0, through ? top_line : kSingleRow};
  return {through ? kSingleRow : top_line, kLastRow};
}

// A single horizontal arm, left or right: into a double vertical it stops
// at the near line where the vertical runs through and at the far line
// where it turns; into a single one it covers it.
Span SingleHorizontalSpan(const LineArms& arms, bool left) {
  const int vertical = std::max(arms.up, arms.down);
  if (arms.left && arms.right) return {0, kLastColumn};
  const bool through = arms.up && arms.down;
  if (vertical == 2) {
    if (left) return {0, through ? kDoubleLeft + 1 : kDoubleRight};
    return {through ? kDoubleRight - 1 : kDoubleLeft, kLastColumn};
  }
  if (vertical == 1) return left ? Span{0, kSingleRight} : Span{kSingleLeft, kLastColumn};
  return {0, kLastColumn};
}

}  // namespace

std::optional<LineArms> LineArmsOf(uint8_t code) {
  if (code < kFirstLineCode || code > kLastLineCode) return std::nullopt;
  return kLineArms[code - kFirstLineCode];
}

GlyphRows LineGlyph(const LineArms& arms) {
  const int vertical = std::max(arms.up, arms.down);
  const int horizontal = std::max(arms.left, arms.right);
  LineCanvas canvas;
  // Single lines.
  for (bool up : {true, false}) {
    if ((up ? arms.up : arms.down) != 1) continue;
    const Span rows = SingleVerticalSpan(arms, up);
    canvas.Set(rows.first, rows.last, kSingleLeft, kSingleRight);
  }
  for (bool left : {true, false}) {
    if ((left ? arms.left : arms.right) != 1) continue;
    const Span columns = SingleHorizontalSpan(arms, left);
    canvas.Set(kSingleRow, kSingleRow, columns.first, columns.last);
  }
  // Double lines: both lines of each arm, reaching into the junction ...
  const int up_end = kLastRow / 2;  // row 7: down to the junction's last line
  const int down_start = horizontal == 2 ? kDoubleTop : horizontal == 1 ? kSingleRow : 0;
  if (arms.up == 2) {
    canvas.Set(0, arms.down ? kLastRow : up_end, kDoubleLeft, kDoubleLeft + 1);
    canvas.Set(0, arms.down ? kLastRow : up_end, kDoubleRight - 1, kDoubleRight);
  }
  if (arms.down == 2) {
    canvas.Set(down_start, kLastRow, kDoubleLeft, kDoubleLeft + 1);
    canvas.Set(down_start, kLastRow, kDoubleRight - 1, kDoubleRight);
  }
  const int left_end = vertical == 2 ? kDoubleRight : vertical == 1 ? kSingleRight : kLastColumn;
  const int right_start = vertical == 2 ? kDoubleLeft : vertical == 1 ? kSingleLeft : 0;
  for (int row : {kDoubleTop, kDoubleBottom}) {
    if (arms.left == 2) canvas.Set(row, row, 0, left_end);
    if (arms.right == 2) canvas.Set(row, row, right_start, kLastColumn);
  }
  // ... then the space between each double arm's lines opened up to the
  // middle of the junction, so that the lines turn or branch there.
  const bool single_across = horizontal == 1;
  if (arms.up == 2) canvas.Set(0, kDoubleGapRow, kDoubleGapColumn, kDoubleGapColumn, false);
  if (arms.down == 2)
    canvas.Set(single_across ? kSingleRow + 1 : kDoubleGapRow, kLastRow, kDoubleGapColumn,
               kDoubleGapColumn, false);
  const int left_gap_end = vertical == 2   ? kDoubleGapColumn
                           : vertical == 1 ? kSingleLeft - 1
                                           : kLastColumn;
  const int right_gap_start = vertical == 2   ? kDoubleGapColumn
                              : vertical == 1 ? kSingleRight + 1
                                              : 0;
  if (arms.left == 2) canvas.Set(kDoubleGapRow, kDoubleGapRow, 0, left_gap_end, false);
  if (arms.right == 2)
    canvas.Set(kDoubleGapRow, kDoubleGapRow, right_gap_start, kLastColumn, false);
  return canvas.Rows();
}

std::optional<GlyphRows> RuleGlyph(char32_t scalar) {
  if (scalar == kRightTriangle) return Triangle(true);
  if (scalar == kLeftTriangle) return Triangle(false);
  return std::nullopt;
}

std::optional<Cp437Font> BuildCp437Font(const std::vector<PsfFont>& fonts, std::string& error) {
  for (const PsfFont& font : fonts) {
    if (font.width != kGlyphWidth || font.height != kGlyphHeight) {
      error = "every font must be 8x16";
      return std::nullopt;
    }
  }
  Cp437Font result{};
  std::string missing;
  for (int code = 0; code < kFontCodes; ++code) {
    if (const std::optional<LineArms> arms = LineArmsOf(uint8_t(code))) {
      result[code] = LineGlyph(*arms);
      continue;
    }
    const char32_t scalar = Cp437ToUnicode(uint8_t(code));
    const std::vector<uint8_t>* found = nullptr;
    for (const PsfFont& font : fonts) {
      if ((found = font.Find(scalar))) break;
    }
    if (found) {
      std::copy(found->begin(), found->end(), result[code].begin());
    } else if (const std::optional<GlyphRows> drawn = RuleGlyph(scalar)) {
      result[code] = *drawn;
    } else {
      char name[16];
      std::snprintf(name, sizeof name, " %02X", code);
      missing += name;
    }
  }
  if (!missing.empty()) {
    error = "no glyph for the codes" + missing;
    return std::nullopt;
  }
  return result;
}

}  // namespace sweatly
