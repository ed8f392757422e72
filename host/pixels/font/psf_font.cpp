// Reading a Linux console font: PSF version 1 or 2, with its Unicode table.
#include "host/pixels/font/psf_font.h"

#include <cstring>
#include <string_view>

#include "host/common/utf8_reader.h"

namespace sweatly {
namespace {

constexpr uint8_t kPsf1Magic[] = {0x36, 0x04};
constexpr uint8_t kPsf2Magic[] = {0x72, 0xB5, 0x4A, 0x86};
constexpr uint8_t kPsf1Has512Glyphs = 0x01;
constexpr uint8_t kPsf1HasTable = 0x02;
constexpr uint32_t kPsf2HasTable = 0x01;
constexpr uint16_t kPsf1SequenceStart = 0xFFFE;  // combining sequences follow
constexpr uint16_t kPsf1EntryEnd = 0xFFFF;
constexpr uint8_t kPsf2SequenceStart = 0xFE;
constexpr uint8_t kPsf2EntryEnd = 0xFF;
constexpr int kReadableWidth = 8;

uint32_t Little32(std::span<const uint8_t> bytes, size_t at) {
  // Bytes promote to int, so the top one is cast first: shifted by 24, a value from 80h up would
  // not fit an int. The caller makes sure that at + 3 is inside bytes.
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | uint32_t(bytes[at + 3]) << 24;
}

bool StartsWith(std::span<const uint8_t> bytes, std::span<const uint8_t> magic) {
  return bytes.size() >= magic.size() && std::memcmp(bytes.data(), magic.data(), magic.size()) == 0;
}

// The glyph bitmaps: count glyphs of height rows each, from offset on.
bool ReadGlyphs(std::span<const uint8_t> bytes, size_t offset, int count, int height, PsfFont& font,
                std::string& error) {
  // Checked before any pointer is formed: 256 glyphs of 16 rows at offset 4 need 4 + 4096 = 4100
  // bytes.
  if (offset + size_t(count) * height > bytes.size()) {
    error = "the glyphs run past the end of the font";
    return false;
  }
  for (int i = 0; i < count; ++i) {
    const auto* first = bytes.data() + offset + size_t(i) * height;
    font.glyphs.emplace_back(first, first + height);
  }
  return true;
}

// Only the first mapping of a scalar counts.
void Map(PsfFont& font, char32_t scalar, int glyph) {
  // emplace leaves an existing entry alone, so the lowest glyph index wins when several glyphs
  // list the same scalar.
  font.glyph_of.emplace(scalar, glyph);
}

// Version 1: 16-bit scalars, each glyph's entry ended by FFFF.
bool ReadPsf1Table(std::span<const uint8_t> bytes, size_t at, PsfFont& font, std::string& error) {
  // Entries carry no glyph number; their order alone ties them to the glyphs, so ReadGlyphs must
  // have filled font.glyphs first.
  for (int glyph = 0; glyph < int(font.glyphs.size()); ++glyph) {
    bool in_sequence = false;
    for (;;) {
      if (at + 2 > bytes.size()) {
        error = "the Unicode table ends early";
        return false;
      }
      const uint16_t value = bytes[at] | bytes[at + 1] << 8;
      at += 2;
      if (value == kPsf1EntryEnd) break;
      // A sequence stands for several scalars shown together, which glyph_of cannot hold, so
      // everything from the first marker to the entry's end is read past but not mapped.
      if (value == kPsf1SequenceStart)
        in_sequence = true;
      else if (!in_sequence)
        Map(font, value, glyph);
    }
  }
  return true;
}

// Version 2: UTF-8 scalars, each glyph's entry ended by FF.
bool ReadPsf2Table(std::span<const uint8_t> bytes, size_t at, PsfFont& font, std::string& error) {
  for (int glyph = 0; glyph < int(font.glyphs.size()); ++glyph) {
    bool in_sequence = false;
    for (;;) {
      if (at >= bytes.size()) {
        error = "the Unicode table ends early";
        return false;
      }
      // FE and FF never occur in UTF-8, so both markers can be told from text by one byte. They
      // must be tested before ReadScalar, which would report them as malformed.
      if (bytes[at] == kPsf2EntryEnd) {
        ++at;
        break;
      }
      if (bytes[at] == kPsf2SequenceStart) {
        in_sequence = true;
        ++at;
        continue;
      }
      // The view covers the whole font, not just the table, so that at stays an offset into bytes
      // and ReadScalar can advance it directly.
      const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
      const std::optional<char32_t> scalar = ReadScalar(text, at);
      if (!scalar) {
        error = "the Unicode table holds malformed UTF-8";
        return false;
      }
      if (!in_sequence) Map(font, *scalar, glyph);
    }
  }
  return true;
}

std::optional<PsfFont> ReadPsf1(std::span<const uint8_t> bytes, std::string& error) {
  if (bytes.size() < 4) {
    error = "the header is cut short";
    return std::nullopt;
  }
  PsfFont font;
  const uint8_t mode = bytes[2];
  font.width = kReadableWidth;
  font.height = bytes[3];
  const int count = mode & kPsf1Has512Glyphs ? 512 : 256;
  if (!ReadGlyphs(bytes, 4, count, font.height, font, error)) return std::nullopt;
  // The table follows the glyphs directly, at 4 + 256 * 16 = 4100 for 256 glyphs of 16 rows. A
  // font without one is still read, but its glyph_of stays empty and Find gives null for every
  // scalar.
  if (mode & kPsf1HasTable && !ReadPsf1Table(bytes, 4 + size_t(count) * font.height, font, error))
    return std::nullopt;
  return font;
}

std::optional<PsfFont> ReadPsf2(std::span<const uint8_t> bytes, std::string& error) {
  constexpr size_t kHeaderSize = 32;
  if (bytes.size() < kHeaderSize) {
    error = "the header is cut short";
    return std::nullopt;
  }
  // The glyphs start where the header says it ends, not at kHeaderSize, so a header with further
  // fields is skipped whole.
  const uint32_t header_size = Little32(bytes, 8);
  const uint32_t flags = Little32(bytes, 12);
  const uint32_t count = Little32(bytes, 16);
  const uint32_t glyph_size = Little32(bytes, 20);
  PsfFont font;
  font.height = int(Little32(bytes, 24));
  font.width = int(Little32(bytes, 28));
  // A row 8 pixels wide is one byte, so a glyph's size must equal its height; ReadGlyphs relies on
  // this when it steps by height. The limit on count also keeps its conversion to int exact.
  if (font.width != kReadableWidth || glyph_size != uint32_t(font.height) || count > 65536) {
    error = "only fonts 8 pixels wide are read";
    return std::nullopt;
  }
  if (!ReadGlyphs(bytes, header_size, int(count), font.height, font, error)) return std::nullopt;
  if (flags & kPsf2HasTable &&
      !ReadPsf2Table(bytes, header_size + size_t(count) * glyph_size, font, error))
    return std::nullopt;
  return font;
}

}  // namespace

const std::vector<uint8_t>* PsfFont::Find(char32_t scalar) const {
  const auto found = glyph_of.find(scalar);
  // The pointer leads into this font's glyphs, so it holds only while the font lives and glyphs is
  // unchanged.
  return found == glyph_of.end() ? nullptr : &glyphs[found->second];
}

std::optional<PsfFont> ReadPsfFont(std::span<const uint8_t> bytes, std::string& error) {
  // The magic alone picks the version; each reader then checks the length of its own header before
  // using its fields.
  if (StartsWith(bytes, kPsf1Magic)) return ReadPsf1(bytes, error);
  if (StartsWith(bytes, kPsf2Magic)) return ReadPsf2(bytes, error);
  error = "not a console font (PSF)";
  return std::nullopt;
}

}  // namespace sweatly
