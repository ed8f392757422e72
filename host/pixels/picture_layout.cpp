// Where the picture stands in a window, and its pixels scaled up.
#include "host/pixels/picture_layout.h"

#include <algorithm>

namespace sweatly {

PictureLayout FitPicture(int window_width, int window_height) {
  const int scale =
      std::max(1, std::min(window_width / Picture::kWidth, window_height / Picture::kHeight));
  return {.scale = scale,
          .left = std::max(0, (window_width - Picture::kWidth * scale) / 2),
          .top = std::max(0, (window_height - Picture::kHeight * scale) / 2)};
}

void ScaleRegion(const Picture& picture, PictureRegion region, int scale, uint32_t* out,
                 int pitch) {
  for (int y = 0; y < region.height; ++y) {
    uint32_t* line = out + size_t(y) * scale * pitch;
    const uint32_t* source = &picture.pixels[size_t(region.y + y) * Picture::kWidth + region.x];
    for (int x = 0; x < region.width; ++x) std::fill_n(line + x * scale, scale, source[x]);
    for (int copy = 1; copy < scale; ++copy)
      std::copy_n(line, region.width * scale, line + size_t(copy) * pitch);
  }
}

}  // namespace sweatly
