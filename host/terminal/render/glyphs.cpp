#include "host/terminal/render/glyphs.h"

#include <string_view>

#include "host/common/cp437.h"

namespace sweatly {
namespace {

// ASCII stand-ins for the codes that are not ASCII, sixteen a line: base
// letters, look-alike signs, and + - | = # for the box drawing and blocks.
constexpr std::string_view kLowStandIns[2] = {
    " oo*****#o#o+dd*",  // 0-15: blank, faces, suits, bullets, circles, signs, notes, sun
    "><|!PS_|^v><L-^v",  // 16-31: pointers, arrows, !!, pilcrow, section, rectangle, angle
};
constexpr char kHouseStandIn = '^';  // 127 house
constexpr std::string_view kHighStandIns[8] = {
    "CueaaaaceeeiiiAA",  // 128-143: accented letters
    "EaAooouuyOUcLYPf",  // 144-159: accented letters, cent, pound, yen, peseta, f hook
    "aiounNao?--%%!<>",  // 160-175: accented letters, ordinals, signs, fractions, guillemets
    "###|++++++|+++++",  // 176-191: shades, box drawing
    "++++-++++++++=++",  // 192-207: box drawing
    "+++++++++++#_##-",  // 208-223: box drawing, blocks
    "aBGpEsutFOOd8oen",  // 224-239: Greek letters, infinity, intersection
    "=+><()/~o..vn2# ",  // 240-255: signs, integral halves, degree, dots, root, powers, square
};

// The DEC special graphics byte of each code it can show: the box drawing
// and block codes 176-223 sixteen a line (double lines become single ones:
// the set has no others; a blank: an ASCII stand-in serves), then the few
// signs it has.
constexpr std::string_view kDecBoxes[3] = {
    "aaaxuuukkuxkjjjk",  // 176-191: shades as the checkerboard, verticals, right tees, corners
    "mvwtqnttmlvwtqnv",  // 192-207: corners, tees, horizontals, crossings
    "vwwmmllnnjlas  o",  // 208-223: tees, corners, crossings, full and half blocks
};
struct DecGlyph {
  uint8_t code;
  char byte;
};
constexpr DecGlyph kDecSigns[] = {
    {4, '`'},    // diamond: diamond
    {7, '~'},    // bullet: centred dot
    {156, '}'},  // pound sign: pound sign
    {227, '{'},  // pi: pi
    {241, 'g'},  // plus-minus: plus-minus
    {242, 'z'},  // greater-than or equal to: greater-than or equal to
    {243, 'y'},  // less-than or equal to: less-than or equal to
    {248, 'f'},  // degree sign: degree sign
    {249, '~'},  // bullet operator: centred dot
    {250, '~'},  // middle dot: centred dot
    {254, '`'},  // black square: diamond
};

// The DEC byte for a code, or 0.
char DecByte(uint8_t code) {
  if (code >= 176 && code <= 223) {
    const char byte = kDecBoxes[(code - 176) / 16][(code - 176) % 16];
    return byte == ' ' ? 0 : byte;
  }
  for (const DecGlyph& dec : kDecSigns) {
    if (dec.code == code) return dec.byte;
  }
  return 0;
}

char AsciiStandIn(uint8_t code) {
  if (code < 32) return kLowStandIns[code / 16][code % 16];
  if (code < 127) return char(code);
  if (code == 127) return kHouseStandIn;
  return kHighStandIns[(code - 128) / 16][code % 16];
}

// Bytes 0x5F-0x7E mean other glyphs in the DEC set; 0x20-0x5E are shared.
Charset AsciiCharset(char byte) {
  return byte >= 0x5F ? Charset::kAscii : Charset::kEither;
}

Glyph OneByte(char byte, Charset charset) {
  Glyph glyph;
  glyph.bytes[0] = byte;
  glyph.size = 1;
  glyph.charset = charset;
  return glyph;
}

Glyph Utf8(char32_t scalar) {
  if (scalar < 0x80) return OneByte(char(scalar), Charset::kEither);
  Glyph glyph;
  if (scalar < 0x800) {
    glyph.bytes = {char(0xC0 | (scalar >> 6)), char(0x80 | (scalar & 0x3F))};
    glyph.size = 2;
  } else {
    glyph.bytes = {char(0xE0 | (scalar >> 12)), char(0x80 | ((scalar >> 6) & 0x3F)),
                   char(0x80 | (scalar & 0x3F))};
    glyph.size = 3;
  }
  return glyph;
}

}  // namespace

Glyph GlyphFor(GlyphMode mode, uint8_t code) {
  if (mode == GlyphMode::kUnicode) return Utf8(Cp437ToUnicode(code));
  if (mode == GlyphMode::kLineDrawing) {
    if (const char byte = DecByte(code)) return OneByte(byte, Charset::kGraphics);
  }
  char byte = AsciiStandIn(code);
  return OneByte(byte, AsciiCharset(byte));
}

GlyphTable::GlyphTable(GlyphMode mode) {
  for (int code = 0; code < 256; ++code) {
    glyphs_[code] = GlyphFor(mode, uint8_t(code));
    keys_[code] = uint8_t(code);
    for (int earlier = 0; earlier < code; ++earlier) {
      const Glyph& other = glyphs_[earlier];
      if (other.View() == glyphs_[code].View() && other.charset == glyphs_[code].charset) {
        keys_[code] = uint8_t(earlier);
        break;
      }
    }
  }
}

}  // namespace sweatly
