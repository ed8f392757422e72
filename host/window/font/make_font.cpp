// The build's font converter: reads console fonts (uncompressed PSF) and
// writes the C++ source of the code page 437 font taken from them.
//
//   sweatly_make_font OUTPUT.cpp FONT.psf [FONT.psf ...]
//
// Earlier fonts win where several have a glyph for a code.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/window/font/font_builder.h"
#include "host/window/font/font_source.h"
#include "host/window/font/psf_font.h"

int main(int argc, char** argv) {
  using namespace sweatly;
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s OUTPUT.cpp FONT.psf [FONT.psf ...]\n", argv[0]);
    return 2;
  }
  std::vector<PsfFont> fonts;
  std::string origin = "From the console fonts";
  for (int i = 2; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "%s: cannot be read\n", argv[i]);
      return 1;
    }
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    std::string error;
    std::optional<PsfFont> font = ReadPsfFont(bytes, error);
    if (!font) {
      std::fprintf(stderr, "%s: %s\n", argv[i], error.c_str());
      return 1;
    }
    fonts.push_back(std::move(*font));
    const std::string path = argv[i];
    origin += " " + path.substr(path.find_last_of('/') + 1);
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
