// The built-in font: console fonts read (both PSF versions, their Unicode
// tables), put together for code page 437 with the gaps drawn by rule, and
// the font built into the program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/common/cp437.h"
#include "host/pixels/font/cp437_font.h"
#include "host/pixels/font/font_builder.h"
#include "host/pixels/font/psf_font.h"
#include "host/pixels/picture.h"
#include "host/pixels/pixel_renderer.h"

namespace sweatly {
namespace {

using Bytes = std::vector<uint8_t>;

// A version 1 font of 256 glyphs 16 high, glyph i filled with byte i, and a
// Unicode table giving glyph i the entries in table[i] (none if absent).
Bytes Psf1(const std::vector<std::vector<uint16_t>>& table) {
  Bytes bytes{0x36, 0x04, 0x02, 16};
  for (int glyph = 0; glyph < 256; ++glyph) bytes.insert(bytes.end(), 16, uint8_t(glyph));
  for (int glyph = 0; glyph < 256; ++glyph) {
    if (glyph < int(table.size()))
      for (uint16_t value : table[glyph])
        bytes.insert(bytes.end(), {uint8_t(value), uint8_t(value >> 8)});
    bytes.insert(bytes.end(), {0xFF, 0xFF});
  }
  return bytes;
}

void Put32(Bytes& bytes, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(value >> (8 * i)));
}

// A version 2 font of count glyphs width x 16, glyph i filled with byte i,
// its Unicode table given as raw bytes (FF ends each glyph's entry).
Bytes Psf2(uint32_t count, uint32_t width, const Bytes& table) {
  Bytes bytes{0x72, 0xB5, 0x4A, 0x86};
  Put32(bytes, 0);                      // version
  Put32(bytes, 32);                     // header size
  Put32(bytes, table.empty() ? 0 : 1);  // flags: has a table
  Put32(bytes, count);
  Put32(bytes, 16);  // bytes per glyph
  Put32(bytes, 16);  // height
  Put32(bytes, width);
  for (uint32_t glyph = 0; glyph < count; ++glyph) bytes.insert(bytes.end(), 16, uint8_t(glyph));
  bytes.insert(bytes.end(), table.begin(), table.end());
  return bytes;
}

TEST(PsfFont, Version1GlyphsAndTableSequencesLeftOut) {
  std::string error;
  // Glyph 1: A and Ä; glyph 2: a sequence only (FFFE starts it); glyph 3: ☺.
  const auto font = ReadPsfFont(Psf1({{}, {'A', 0xC4}, {0xFFFE, 'e', 0x301}, {0x263A}}), error);
  ASSERT_TRUE(font) << error;
  EXPECT_EQ(font->width, 8);
  EXPECT_EQ(font->height, 16);
  ASSERT_EQ(font->glyphs.size(), 256u);
  ASSERT_TRUE(font->Find('A'));
  EXPECT_EQ((*font->Find('A'))[0], 1);
  EXPECT_EQ(font->Find(0xC4), font->Find('A'));
  EXPECT_EQ((*font->Find(0x263A))[15], 3);
  EXPECT_FALSE(font->Find('e'));
  EXPECT_FALSE(font->Find('B'));
}

TEST(PsfFont, Version2WithItsUtf8Table) {
  std::string error;
  // Glyph 0: "a" and "é"; glyph 1: "═" then a sequence; glyph 2: none.
  const Bytes table{'a', 0xC3, 0xA9, 0xFF, 0xE2, 0x95, 0x90, 0xFE, 'x', 0xCC, 0x81, 0xFF, 0xFF};
  const auto font = ReadPsfFont(Psf2(3, 8, table), error);
  ASSERT_TRUE(font) << error;
  EXPECT_EQ((*font->Find('a'))[0], 0);
  EXPECT_EQ((*font->Find(0xE9))[0], 0);
  EXPECT_EQ((*font->Find(0x2550))[0], 1);
  EXPECT_FALSE(font->Find('x'));
}

TEST(PsfFont, MalformedFontsAreRefusedWithAReason) {
  struct Case {
    const char* name;
    Bytes bytes;
  };
  Bytes cut = Psf1({});
  cut.resize(4 + 100);
  Bytes no_table_end = Psf1({});
  no_table_end.pop_back();
  const Case kCases[] = {
      {"not a font", {'h', 'e', 'l', 'l', 'o'}},
      {"empty", {}},
      {"glyphs cut short", cut},
      {"table cut short", no_table_end},
      {"not 8 wide", Psf2(1, 16, {})},
      {"broken UTF-8", Psf2(1, 8, {0xC3, 0x28, 0xFF})},
      {"version 2 header cut", Bytes{0x72, 0xB5, 0x4A, 0x86, 0}},
  };
  for (const Case& c : kCases) {
    std::string error;
    EXPECT_FALSE(ReadPsfFont(c.bytes, error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
}

// A font whose glyph for each listed scalar is filled with fill.
PsfFont FontOf(const std::vector<char32_t>& scalars, uint8_t fill) {
  PsfFont font;
  font.width = 8;
  font.height = 16;
  for (char32_t scalar : scalars) {
    font.glyph_of[scalar] = int(font.glyphs.size());
    font.glyphs.emplace_back(16, fill);
  }
  return font;
}

// Every code page 437 scalar but the given ones.
std::vector<char32_t> AllScalarsBut(const std::vector<char32_t>& left_out) {
  std::vector<char32_t> scalars;
  for (int code = 0; code < 256; ++code) {
    const char32_t scalar = Cp437ToUnicode(uint8_t(code));
    if (std::find(left_out.begin(), left_out.end(), scalar) == left_out.end())
      scalars.push_back(scalar);
  }
  return scalars;
}

TEST(FontBuilder, TheFirstFontWithAGlyphGivesItAndTheTrianglesAreDrawnByRule) {
  const char32_t kSmiley = 0x263A, kRight = 0x25BA, kLeft = 0x25C4;
  const PsfFont first = FontOf(AllScalarsBut({kSmiley, kRight, kLeft}), 0x11);
  const PsfFont second = FontOf({'A', kSmiley}, 0x22);
  std::string error;
  const auto font = BuildCp437Font({first, second}, error);
  ASSERT_TRUE(font) << error;
  EXPECT_EQ((*font)['A'][0], 0x11);  // the first font's
  EXPECT_EQ((*font)[1][0], 0x22);    // code 1, the smiley: only the second has it
  EXPECT_EQ((*font)[16], *RuleGlyph(kRight));
  EXPECT_EQ((*font)[17], *RuleGlyph(kLeft));
  // The box lines are drawn by rule though the fonts have them.
  for (int code = 0xB3; code <= 0xDA; ++code)
    EXPECT_EQ((*font)[code], LineGlyph(*LineArmsOf(uint8_t(code)))) << code;
  EXPECT_FALSE(LineArmsOf(0xB2));
  EXPECT_FALSE(LineArmsOf(0xDB));
  // The triangles: seven pixels long in the middle, pointing right and left.
  EXPECT_EQ((*font)[16][7], 0xFE);
  EXPECT_EQ((*font)[17][7], 0x7F);
  EXPECT_EQ((*font)[16][2], 0xC0);
  EXPECT_EQ((*font)[16][1], 0x00);
  EXPECT_EQ((*font)[16][13], 0x00);
}

TEST(FontBuilder, CodesNoFontHasAreNamedAndFontsMustBe8x16) {
  std::string error;
  EXPECT_FALSE(BuildCp437Font({FontOf(AllScalarsBut({0x263A, 0x03B1}), 1)}, error));
  EXPECT_EQ(error, "no glyph for the codes 01 E0");
  PsfFont tall = FontOf(AllScalarsBut({}), 1);
  tall.height = 14;
  EXPECT_FALSE(BuildCp437Font({tall}, error));
  EXPECT_EQ(error, "every font must be 8x16");
}

TEST(BuiltInFont, BlanksAreBlankAndBlocksAndLinesAreWhereThePcHasThem) {
  const Cp437Font& font = BuiltInFont();
  const GlyphRows blank{};
  EXPECT_EQ(font[0], blank);
  EXPECT_EQ(font[' '], blank);
  EXPECT_EQ(font[255], blank);                          // no-break space
  for (uint8_t row : font[0xDB]) EXPECT_EQ(row, 0xFF);  // full block
  for (int line = 0; line < 16; ++line) {
    EXPECT_EQ(font[0xDD][line], 0xF0) << line;  // left half block
    EXPECT_EQ(font[0xDE][line], 0x0F) << line;  // right half block
  }
  EXPECT_EQ(font[0xDF].front(), 0xFF);  // upper half block
  EXPECT_EQ(font[0xDF].back(), 0x00);
  EXPECT_EQ(font[0xDC].front(), 0x00);  // lower half block
  EXPECT_EQ(font[0xDC].back(), 0xFF);
  for (uint8_t row : font[0xBA]) EXPECT_NE(row, 0);  // the double vertical line runs through
  // Every other printable code shows something, and no two letters look alike.
  for (int code = 1; code < 256; ++code) {
    if (code == ' ' || code == 255) continue;
    EXPECT_NE(font[code], blank) << code;
  }
  for (int code = 'A'; code < 'Z'; ++code) EXPECT_NE(font[code], font[code + 1]) << code;
  EXPECT_EQ(font[16], *RuleGlyph(0x25BA));
}

// The cell's picture pixels lit on one edge of a glyph as the screen shows
// it (nine columns, the ninth as the text mode makes it): the rows of the
// right or left pixel column, or the columns of the bottom or top line.
std::vector<int> LitOnEdge(uint8_t code, char edge) {
  ScreenState screen;
  screen.At(1, 1) = {code, 0x07};
  const Picture picture = RenderScreen(screen, BuiltInFont(), {true, true});
  std::vector<int> lit;
  const bool rows = edge == 'l' || edge == 'r';
  for (int i = 0; i < (rows ? Picture::kCellHeight : Picture::kCellWidth); ++i) {
    const int x = rows ? (edge == 'l' ? 0 : Picture::kCellWidth - 1) : i;
    const int y = rows ? i : (edge == 't' ? 0 : Picture::kCellHeight - 1);
    if (picture.At(x, y) != 0) lit.push_back(i);
  }
  return lit;
}

// Every two line-drawing characters whose lines meet, side by side or one
// above the other (a single line meets a single, a double a double), light
// the same scan lines or columns on the edges they touch; and those are
// where the VGA cell has its lines: a single line scan line 7 or columns
// 3-4, a double one scan lines 5 and 7 or columns 2-3 and 5-6. (With the
// double lines one scan line low in all of them, the pairs would still
// join, but the single and double lines would not line up with the cell's.)
TEST(BuiltInFont, BoxLinesThatMeetJoin) {
  const std::vector<int> kAcross[] = {{}, {7}, {5, 7}};
  const std::vector<int> kDown[] = {{}, {3, 4}, {2, 3, 5, 6}};
  int pairs = 0;
  for (int a = 0xB3; a <= 0xDA; ++a) {
    const LineArms first = *LineArmsOf(uint8_t(a));
    // (An edge with no line on it is dark.)
    EXPECT_EQ(LitOnEdge(uint8_t(a), 'r'), kAcross[first.right]) << a;
    EXPECT_EQ(LitOnEdge(uint8_t(a), 'l'), kAcross[first.left]) << a;
    EXPECT_EQ(LitOnEdge(uint8_t(a), 'b'), kDown[first.down]) << a;
    EXPECT_EQ(LitOnEdge(uint8_t(a), 't'), kDown[first.up]) << a;
    for (int b = 0xB3; b <= 0xDA; ++b) {
      const LineArms second = *LineArmsOf(uint8_t(b));
      if (first.right && first.right == second.left) {
        ++pairs;
        EXPECT_EQ(LitOnEdge(uint8_t(a), 'r'), LitOnEdge(uint8_t(b), 'l')) << a << " beside " << b;
      }
      if (first.down && first.down == second.up) {
        ++pairs;
        EXPECT_EQ(LitOnEdge(uint8_t(a), 'b'), LitOnEdge(uint8_t(b), 't')) << a << " above " << b;
      }
    }
  }
  EXPECT_GT(pairs, 400);  // every pair was looked at, not none
}

}  // namespace
}  // namespace sweatly
