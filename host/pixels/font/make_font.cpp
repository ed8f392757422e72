// The font converter: reads console fonts (PSF, gzip-compressed or not) and
// writes the C++ source of the code page 437 font taken from them, the
// committed host/pixels/font/built_in_font.cpp.
//
//   sweatly_make_font OUTPUT.cpp FONT.psf[.gz] [FONT.psf[.gz] ...]
//
// Earlier fonts win where several have a glyph for a code.
#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "host/pixels/font/font_builder.h"
#include "host/pixels/font/font_source.h"
#include "host/pixels/font/psf_font.h"

namespace {

// The file's bytes, unpacked if it is gzip-compressed; nothing if it cannot
// be read.
std::optional<std::vector<uint8_t>> ReadUnpacked(const char* path) {
  gzFile file = gzopen(path, "rb");
  if (file == nullptr) return std::nullopt;
  std::vector<uint8_t> bytes;
  uint8_t chunk[16384];
  int count = 0;
  while ((count = gzread(file, chunk, sizeof chunk)) > 0)
    bytes.insert(bytes.end(), chunk, chunk + count);
  const bool read_whole = count == 0;
  gzclose(file);
  if (!read_whole) return std::nullopt;
  return bytes;
}

// The file's name without its folder and without ".gz".
std::string ShortName(const std::string& path) {
  std::string name = path.substr(path.find_last_of('/') + 1);
  if (name.ends_with(".gz")) name.resize(name.size() - 3);
  return name;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace sweatly;
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s OUTPUT.cpp FONT.psf[.gz] [FONT.psf[.gz] ...]\n", argv[0]);
    return 2;
  }
  std::vector<PsfFont> fonts;
  std::string origin = "From the console fonts";
  for (int i = 2; i < argc; ++i) {
    const std::optional<std::vector<uint8_t>> bytes = ReadUnpacked(argv[i]);
    if (!bytes) {
      std::fprintf(stderr, "%s: cannot be read\n", argv[i]);
      return 1;
    }
    std::string error;
    std::optional<PsfFont> font = ReadPsfFont(*bytes, error);
    if (!font) {
      std::fprintf(stderr, "%s: %s\n", argv[i], error.c_str());
      return 1;
    }
    fonts.push_back(std::move(*font));
    origin += " " + ShortName(argv[i]);
  }
  std::string error;
  const std::optional<Cp437Font> font = BuildCp437Font(fonts, error);
  if (!font) {
    std::fprintf(stderr, "sweatly_make_font: %s\n", error.c_str());
    return 1;
  }
  std::ofstream out(argv[1], std::ios::binary);
  out << FontSource(*font, origin + ", in that order.");
  return out.good() ? 0 : 1;
}
