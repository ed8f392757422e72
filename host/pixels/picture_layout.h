// Where the picture stands in a window: at the largest whole scale that
// fits, centred, the rest black; each picture pixel a square of scale x
// scale window pixels, so that pixels stay sharp.
#pragma once

#include <cstdint>

#include "host/pixels/picture.h"

namespace sweatly {

struct PictureLayout {
  int scale = 1;  // at least 1: a smaller window shows the top left part
  int left = 0;   // window pixels left of the picture
  int top = 0;    // window pixels above it
  bool operator==(const PictureLayout&) const = default;
};

PictureLayout FitPicture(int window_width, int window_height);

// A rectangle of the picture, in picture pixels.
struct PictureRegion {
  int x = 0, y = 0, width = Picture::kWidth, height = Picture::kHeight;
};

// The region scaled up: (width * scale) x (height * scale) pixels written
// to out, row by row, pitch pixels from one row to the next.
void ScaleRegion(const Picture& picture, PictureRegion region, int scale, uint32_t* out, int pitch);

}  // namespace sweatly
