// Where the picture stands in a window and how its pixels are scaled into
// it. The picture is shown as the monitor showed the 720x400 text mode, at
// 4:3 (each pixel about 1.35 times taller than wide); sharp, near 4:3 with
// every scan line a whole number of window rows; or with square pixels on
// request; in each shape as large as the window holds, centred, the rest
// black, so that a full screen is filled from top to bottom on a wide
// display. Along each axis the picture's pixels are repeated a whole number
// of times (the largest that fits) and, where that leaves the window's
// extent unfilled, the repeated pixels are stretched linearly to it: an axis
// of a whole multiple stays perfectly sharp, and otherwise every scan line
// keeps the same height and weight, with no shimmer.
#pragma once

#include <cstdint>
#include <vector>

#include "host/pixels/picture.h"

namespace sweatly {

enum class PixelShape {
  kMonitor,  // the picture at 4:3, smooth: every window height
  kSharp,    // near 4:3, the height a whole multiple of 400: no scan line blended
  kSquare,   // 720:400, each picture pixel square
};

// The picture's rectangle in the window, in window pixels.
struct PictureLayout {
  int left = 0;
  int top = 0;
  int width = Picture::kWidth;
  int height = Picture::kHeight;
  bool operator==(const PictureLayout&) const = default;
};

// The largest picture of the shape in the window, centred. A window too low
// for one whole scan line a row shows the sharp shape as the smooth one.
PictureLayout FitPicture(int window_width, int window_height, PixelShape shape);

// The first window's picture in an area of the desktop: the largest of the
// shape that fits, square pixels at their largest whole scale (at least 1),
// at the area's top left.
PictureLayout StartingPicture(int area_width, int area_height, PixelShape shape);

// A rectangle of the picture, in picture pixels, or of the picture's
// rectangle in the window, in window pixels from its top left.
struct PictureRegion {
  int x = 0, y = 0, width = Picture::kWidth, height = Picture::kHeight;
  bool operator==(const PictureRegion&) const = default;
};

// The picture's pixels as the window shows them at one layout. Each window
// pixel is worked out on its own, so that drawing a part of the picture
// gives exactly the pixels drawing all of it gives there.
class PictureScaler {
 public:
  explicit PictureScaler(PictureLayout layout);

  // The window pixels (from the picture's top left) that a region of the
  // picture colours.
  PictureRegion Touched(PictureRegion picture_region) const;
  // Writes the window pixels of shown (from the picture's top left) to out,
  // row by row, pitch pixels from one row to the next.
  void Draw(const Picture& picture, PictureRegion shown, uint32_t* out, int pitch) const;

  const PictureLayout& layout() const { return layout_; }

 private:
  // One window pixel along an axis: the two picture pixels it mixes and
  // the share of the second, in 256ths.
  struct Sample {
    int first = 0;
    int second = 0;
    int weight = 0;
  };
  static std::vector<Sample> Axis(int picture_extent, int window_extent);
  static std::pair<int, int> TouchedRange(const std::vector<Sample>& axis, int from, int to);

  PictureLayout layout_;
  std::vector<Sample> columns_;
  std::vector<Sample> rows_;
};

}  // namespace sweatly
