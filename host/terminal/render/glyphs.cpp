#include "host/terminal/render/glyphs.h"

#include "host/common/cp437.h"

namespace sweatly {
namespace {

// ASCII stand-ins for codes 0-31, where the screen shows pictographs.
constexpr std::array<char, 32> kLowStandIns = {
    ' ',  // 0 blank
    'o',  // 1 white smiling face
    'o',  // 2 black smiling face
    '*',  // 3 heart
    '*',  // 4 diamond
    '*',  // 5 club
    '*',  // 6 spade
    '*',  // 7 bullet
    '#',  // 8 inverse bullet
    'o',  // 9 white circle
    '#',  // 10 inverse white circle
    'o',  // 11 male sign
    '+',  // 12 female sign
    'd',  // 13 eighth note
    'd',  // 14 beamed eighth notes
    '*',  // 15 sun
    '>',  // 16 right-pointing pointer
    '<',  // 17 left-pointing pointer
    '|',  // 18 up-down arrow
    '!',  // 19 double exclamation mark
    'P',  // 20 pilcrow
    'S',  // 21 section sign
    '_',  // 22 black rectangle
    '|',  // 23 up-down arrow with base
    '^',  // 24 upwards arrow
    'v',  // 25 downwards arrow
    '>',  // 26 rightwards arrow
    '<',  // 27 leftwards arrow
    'L',  // 28 right angle
    '-',  // 29 left-right arrow
    '^',  // 30 up-pointing triangle
    'v',  // 31 down-pointing triangle
};

constexpr char kHouseStandIn = '^';  // 127 house

// ASCII stand-ins for codes 128-255: base letters, look-alike signs, and
// + - | = # for the box drawing and block characters.
constexpr std::array<char, 128> kHighStandIns = {
    'C',  // 128 C cedilla
    'u',  // 129 u diaeresis
    'e',  // 130 e acute
    'a',  // 131 a circumflex
    'a',  // 132 a diaeresis
    'a',  // 133 a grave
    'a',  // 134 a ring
    'c',  // 135 c cedilla
    'e',  // 136 e circumflex
    'e',  // 137 e diaeresis
    'e',  // 138 e grave
    'i',  // 139 i diaeresis
    'i',  // 140 i circumflex
    'i',  // 141 i grave
    'A',  // 142 A diaeresis
    'A',  // 143 A ring
    'E',  // 144 E acute
    'a',  // 145 ae ligature
    'A',  // 146 AE ligature
    'o',  // 147 o circumflex
    'o',  // 148 o diaeresis
    'o',  // 149 o grave
    'u',  // 150 u circumflex
    'u',  // 151 u grave
    'y',  // 152 y diaeresis
    'O',  // 153 O diaeresis
    'U',  // 154 U diaeresis
    'c',  // 155 cent sign
    'L',  // 156 pound sign
    'Y',  // 157 yen sign
    'P',  // 158 peseta sign
    'f',  // 159 f with hook
    'a',  // 160 a acute
    'i',  // 161 i acute
    'o',  // 162 o acute
    'u',  // 163 u acute
    'n',  // 164 n tilde
    'N',  // 165 N tilde
    'a',  // 166 feminine ordinal
    'o',  // 167 masculine ordinal
    '?',  // 168 inverted question mark
    '-',  // 169 reversed not sign
    '-',  // 170 not sign
    '%',  // 171 one half
    '%',  // 172 one quarter
    '!',  // 173 inverted exclamation mark
    '<',  // 174 left guillemet
    '>',  // 175 right guillemet
    '#',  // 176 light shade
    '#',  // 177 medium shade
    '#',  // 178 dark shade
    '|',  // 179 vertical
    '+',  // 180 vertical and left
    '+',  // 181 vertical single and left double
    '+',  // 182 vertical double and left single
    '+',  // 183 down double and left single
    '+',  // 184 down single and left double
    '+',  // 185 double vertical and left
    '|',  // 186 double vertical
    '+',  // 187 double down and left
    '+',  // 188 double up and left
    '+',  // 189 up double and left single
    '+',  // 190 up single and left double
    '+',  // 191 down and left
    '+',  // 192 up and right
    '+',  // 193 up and horizontal
    '+',  // 194 down and horizontal
    '+',  // 195 vertical and right
    '-',  // 196 horizontal
    '+',  // 197 vertical and horizontal
    '+',  // 198 vertical single and right double
    '+',  // 199 vertical double and right single
    '+',  // 200 double up and right
    '+',  // 201 double down and right
    '+',  // 202 double up and horizontal
    '+',  // 203 double down and horizontal
    '+',  // 204 double vertical and right
    '=',  // 205 double horizontal
    '+',  // 206 double vertical and horizontal
    '+',  // 207 up single and horizontal double
    '+',  // 208 up double and horizontal single
    '+',  // 209 down single and horizontal double
    '+',  // 210 down double and horizontal single
    '+',  // 211 up double and right single
    '+',  // 212 up single and right double
    '+',  // 213 down single and right double
    '+',  // 214 down double and right single
    '+',  // 215 vertical double and horizontal single
    '+',  // 216 vertical single and horizontal double
    '+',  // 217 up and left
    '+',  // 218 down and right
    '#',  // 219 full block
    '_',  // 220 lower half block
    '#',  // 221 left half block
    '#',  // 222 right half block
    '-',  // 223 upper half block
    'a',  // 224 alpha
    'B',  // 225 sharp s
    'G',  // 226 Gamma
    'p',  // 227 pi
    'E',  // 228 Sigma
    's',  // 229 sigma
    'u',  // 230 micro sign
    't',  // 231 tau
    'F',  // 232 Phi
    'O',  // 233 Theta
    'O',  // 234 Omega
    'd',  // 235 delta
    '8',  // 236 infinity
    'o',  // 237 phi
    'e',  // 238 epsilon
    'n',  // 239 intersection
    '=',  // 240 identical to
    '+',  // 241 plus-minus
    '>',  // 242 greater-than or equal to
    '<',  // 243 less-than or equal to
    '(',  // 244 top half integral
    ')',  // 245 bottom half integral
    '/',  // 246 division sign
    '~',  // 247 almost equal to
    'o',  // 248 degree sign
    '.',  // 249 bullet operator
    '.',  // 250 middle dot
    'v',  // 251 square root
    'n',  // 252 superscript n
    '2',  // 253 superscript two
    '#',  // 254 black square
    ' ',  // 255 no-break space
};

// Codes the DEC special graphics set can show, with the byte that selects
// the glyph there. Double lines become single ones: the set has no others.
struct DecGlyph {
  uint8_t code;
  char byte;
};
constexpr DecGlyph kDecGlyphs[] = {
    {4, '`'},    // diamond: diamond
    {7, '~'},    // bullet: centred dot
    {156, '}'},  // pound sign: pound sign
    {176, 'a'},  // light shade: checkerboard
    {177, 'a'},  // medium shade: checkerboard
    {178, 'a'},  // dark shade: checkerboard
    {179, 'x'},  // vertical: vertical line
    {180, 'u'},  // vertical and left: right tee
    {181, 'u'},  // vertical single and left double: right tee
    {182, 'u'},  // vertical double and left single: right tee
    {183, 'k'},  // down double and left single: upper right corner
    {184, 'k'},  // down single and left double: upper right corner
    {185, 'u'},  // double vertical and left: right tee
    {186, 'x'},  // double vertical: vertical line
    {187, 'k'},  // double down and left: upper right corner
    {188, 'j'},  // double up and left: lower right corner
    {189, 'j'},  // up double and left single: lower right corner
    {190, 'j'},  // up single and left double: lower right corner
    {191, 'k'},  // down and left: upper right corner
    {192, 'm'},  // up and right: lower left corner
    {193, 'v'},  // up and horizontal: bottom tee
    {194, 'w'},  // down and horizontal: top tee
    {195, 't'},  // vertical and right: left tee
    {196, 'q'},  // horizontal: horizontal line
    {197, 'n'},  // vertical and horizontal: crossing
    {198, 't'},  // vertical single and right double: left tee
    {199, 't'},  // vertical double and right single: left tee
    {200, 'm'},  // double up and right: lower left corner
    {201, 'l'},  // double down and right: upper left corner
    {202, 'v'},  // double up and horizontal: bottom tee
    {203, 'w'},  // double down and horizontal: top tee
    {204, 't'},  // double vertical and right: left tee
    {205, 'q'},  // double horizontal: horizontal line
    {206, 'n'},  // double vertical and horizontal: crossing
    {207, 'v'},  // up single and horizontal double: bottom tee
    {208, 'v'},  // up double and horizontal single: bottom tee
    {209, 'w'},  // down single and horizontal double: top tee
    {210, 'w'},  // down double and horizontal single: top tee
    {211, 'm'},  // up double and right single: lower left corner
    {212, 'm'},  // up single and right double: lower left corner
    {213, 'l'},  // down single and right double: upper left corner
    {214, 'l'},  // down double and right single: upper left corner
    {215, 'n'},  // vertical double and horizontal single: crossing
    {216, 'n'},  // vertical single and horizontal double: crossing
    {217, 'j'},  // up and left: lower right corner
    {218, 'l'},  // down and right: upper left corner
    {219, 'a'},  // full block: checkerboard
    {220, 's'},  // lower half block: scan line 9
    {223, 'o'},  // upper half block: scan line 1
    {227, '{'},  // pi: pi
    {241, 'g'},  // plus-minus: plus-minus
    {242, 'z'},  // greater-than or equal to: greater-than or equal to
    {243, 'y'},  // less-than or equal to: less-than or equal to
    {248, 'f'},  // degree sign: degree sign
    {249, '~'},  // bullet operator: centred dot
    {250, '~'},  // middle dot: centred dot
    {254, '`'},  // black square: diamond
};

char AsciiStandIn(uint8_t code) {
  if (code < 32) return kLowStandIns[code];
  if (code < 127) return char(code);
  if (code == 127) return kHouseStandIn;
  return kHighStandIns[code - 128];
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
    for (const DecGlyph& dec : kDecGlyphs) {
      if (dec.code == code) return OneByte(dec.byte, Charset::kGraphics);
    }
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
