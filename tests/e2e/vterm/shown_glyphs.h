// What a terminal emulator shows for each code page 437 code in each glyph
// mode, written out glyph by glyph apart from the renderer's tables: the
// oracle's expected screen. Sixteen codes a line, code 0 first.
#pragma once

#include <string_view>

#include "host/terminal/render/render_options.h"

namespace sweatly::testing {

// In a UTF-8 locale: the code page's own glyphs (code 0 a blank, 255 the
// no-break space).
inline constexpr std::u32string_view kUnicodeShown[16] = {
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

// Without UTF-8, with the DEC line-drawing set: its glyphs as the emulator
// shows them (double lines single, shades a checkerboard, the half blocks
// scan lines 1 and 9), ASCII look-alikes for the rest.
inline constexpr std::u32string_view kLineDrawingShown[16] = {
    U" oo*◆**·#o#o+dd*",   // 0-15
    U"><|!PS_|^v><L-^v",   // 16-31
    U" !\"#$%&'()*+,-./",  // 32-47
    U"0123456789:;<=>?",   // 48-63
    U"@ABCDEFGHIJKLMNO",   // 64-79
    U"PQRSTUVWXYZ[\\]^_",  // 80-95
    U"`abcdefghijklmno",   // 96-111
    U"pqrstuvwxyz{|}~^",   // 112-127
    U"CueaaaaceeeiiiAA",   // 128-143
    U"EaAooouuyOUc£YPf",   // 144-159
    U"aiounNao?--%%!<>",   // 160-175
    U"▒▒▒│┤┤┤┐┐┤│┐┘┘┘┐",   // 176-191
    U"└┴┬├─┼├├└┌┴┬├─┼┴",   // 192-207
    U"┴┬┬└└┌┌┼┼┘┌▒⎽##⎺",   // 208-223
    U"aBGπEsutFOOd8oen",   // 224-239
    U"=±⩾⩽()/~°··vn2◆ ",   // 240-255
};

// ASCII alone: base letters, look-alike signs, + - | = # for the box
// drawing and block characters.
inline constexpr std::u32string_view kAsciiShown[16] = {
    U" oo*****#o#o+dd*",   // 0-15
    U"><|!PS_|^v><L-^v",   // 16-31
    U" !\"#$%&'()*+,-./",  // 32-47
    U"0123456789:;<=>?",   // 48-63
    U"@ABCDEFGHIJKLMNO",   // 64-79
    U"PQRSTUVWXYZ[\\]^_",  // 80-95
    U"`abcdefghijklmno",   // 96-111
    U"pqrstuvwxyz{|}~^",   // 112-127
    U"CueaaaaceeeiiiAA",   // 128-143
    U"EaAooouuyOUcLYPf",   // 144-159
    U"aiounNao?--%%!<>",   // 160-175
    U"###|++++++|+++++",   // 176-191
    U"++++-++++++++=++",   // 192-207
    U"+++++++++++#_##-",   // 208-223
    U"aBGpEsutFOOd8oen",   // 224-239
    U"=+><()/~o..vn2# ",   // 240-255
};

inline char32_t ShownGlyph(GlyphMode mode, int code) {
  const std::u32string_view* table = mode == GlyphMode::kUnicode       ? kUnicodeShown
                                     : mode == GlyphMode::kLineDrawing ? kLineDrawingShown
                                                                       : kAsciiShown;
  return table[code / 16].at(code % 16);
}

}  // namespace sweatly::testing
