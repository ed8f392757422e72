// Code page 437 against a table written out glyph by glyph, apart from the
// one the program holds: the shapes a user sees for every code, and the way
// back from each glyph to its code.
#include "host/common/cp437.h"

#include <gtest/gtest.h>

#include <string_view>

namespace sweatly {
namespace {

// Sixteen codes a line, code 0 first; code 0 shows as a blank and code 255
// is the no-break space.
constexpr std::u32string_view kGlyphs[16] = {
    U" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼",                                  // 0-15
    U"►◄↕‼¶§▬↨↑↓→←∟↔▲▼",                                  // 16-31
    U" !\"#$%&'()*+,-./",                                 // 32-47
    U"0123456789:;<=>?",                                  // 48-63
    U"@ABCDEFGHIJKLMNO",                                  // 64-79
    U"PQRSTUVWXYZ[\\]^_",                                 // 80-95
    U"`abcdefghijklmno",                                  // 96-111
    U"pqrstuvwxyz{|}~⌂",                                  // 112-127
    U"ÇüéâäàåçêëèïîìÄÅ",                                  // 128-143
    U"ÉæÆôöòûùÿÖÜ¢£¥₧ƒ",                                  // 144-159
    U"áíóúñÑªº¿⌐¬½¼¡«»",                                  // 160-175
    U"░▒▓│┤╡╢╖╕╣║╗╝╜╛┐",                                  // 176-191
    U"└┴┬├─┼╞╟╚╔╩╦╠═╬╧",                                  // 192-207
    U"╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀",                                  // 208-223
    U"\u03B1\u00DF\u0393\u03C0\u03A3\u03C3\u00B5\u03C4"   // αßΓπΣσµτ: sharp s, micro sign
    U"\u03A6\u0398\u03A9\u03B4\u221E\u03C6\u03B5\u2229",  // ΦΘΩδ∞φε∩
    U"\u2261\u00B1\u2265\u2264\u2320\u2321\u00F7\u2248"   // ≡±≥≤⌠⌡÷≈
    U"\u00B0\u2219\u00B7\u221A\u207F\u00B2\u25A0\u00A0",  // °∙·√ⁿ²■, no-break space
};

char32_t GlyphOf(int code) {
  return kGlyphs[code / 16].at(code % 16);
}

TEST(Cp437Test, EveryCodeShowsItsGlyph) {
  for (const auto& line : kGlyphs) ASSERT_EQ(line.size(), 16u);
  for (int code = 0; code < 256; ++code) {
    EXPECT_EQ(Cp437ToUnicode(uint8_t(code)), GlyphOf(code)) << code;
  }
}

TEST(Cp437Test, EveryGlyphLeadsBackToItsCode) {
  for (int code = 1; code < 256; ++code) {
    EXPECT_EQ(UnicodeToCp437(GlyphOf(code)), code) << code;
  }
  EXPECT_EQ(UnicodeToCp437(U' '), 32);  // not code 0, which shares the blank
  EXPECT_EQ(UnicodeToCp437(U'\u00E3'), std::nullopt);
  EXPECT_EQ(UnicodeToCp437(U'\u2503'), std::nullopt);
  EXPECT_EQ(UnicodeToCp437(0x7F), std::nullopt);
  EXPECT_EQ(UnicodeToCp437(0x1F), std::nullopt);
}

}  // namespace
}  // namespace sweatly
