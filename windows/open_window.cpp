// Saving the screen under a window, recording its geometry and drawing it.
#include "windows/open_window.h"

#include <array>

#include "console/draw_box.h"

namespace sweatly {
namespace {

// Each style's seven pieces, as code page 437 codes; none is highlighted.
constexpr std::array<BoxPieces, 3> kFramePieces{{
    {{32}, {32}, {32}, {32}, {32}, {32}, {32}},        // blank border: a solid block
    {{218}, {196}, {191}, {179}, {32}, {192}, {217}},  // single line: ┌ ─ ┐ │, blank, └ ┘
    {{201}, {205}, {187}, {186}, {32}, {200}, {188}},  // double line: ╔ ═ ╗ ║, blank, ╚ ╝
}};

const BoxPieces& PiecesOf(int16_t style) {
  if (style < 0 || style >= static_cast<int16_t>(kFramePieces.size())) return kFramePieces[0];
  return kFramePieces[style];
}

}  // namespace

int16_t ReadScreenCell(Console& console, int16_t row, int16_t column) {
  return console.ReadCell(row, column);
}

void OpenWindow(Console& console, int16_t top, int16_t left, int16_t height, int16_t width,
                int16_t foreground, int16_t background, int16_t style, WindowStack& windows) {
  const WindowGeometry window{top, left, height, width};
  windows.Push(window,
               [&](int16_t row, int16_t column) { return ReadScreenCell(console, row, column); });
  DrawBox(console, PiecesOf(style), BoxArea{top, left, window.Bottom(), window.Right()},
          BoxColors{foreground, background, foreground, background});
}

}  // namespace sweatly
