// The VGA text mode's picture: 720x400 pixels of packed 0xRRGGBB colours,
// the 80x25 cells 9 pixels wide and 16 high.
#pragma once

#include <cstdint>
#include <vector>

#include "console/ports.h"

namespace sweatly {

struct Picture {
  static constexpr int kCellWidth = 9;
  static constexpr int kCellHeight = 16;
  static constexpr int kWidth = ScreenState::kColumns * kCellWidth;  // 720
  static constexpr int kHeight = ScreenState::kRows * kCellHeight;   // 400

  std::vector<uint32_t> pixels = std::vector<uint32_t>(kWidth * kHeight);  // row by row

  uint32_t At(int x, int y) const { return pixels[y * kWidth + x]; }
  uint32_t& At(int x, int y) { return pixels[y * kWidth + x]; }
  bool operator==(const Picture&) const = default;
};

// A text colour (0-15) as a packed 0xRRGGBB value.
uint32_t PackedColor(int pc_color);

}  // namespace sweatly
