// Where the picture stands in a window, and its pixels scaled into it.
#include "host/pixels/picture_layout.h"

#include <algorithm>
#include <cmath>

namespace sweatly {
namespace {

// The shown picture's width to height, as a fraction.
struct Aspect {
  int width;
  int height;
};
// The sharp shape shares 4:3 with the monitor's, which Sharp relies on when it falls back to
// Smooth.
Aspect AspectOf(PixelShape shape) {
  return shape == PixelShape::kSquare ? Aspect{Picture::kWidth, Picture::kHeight} : Aspect{4, 3};
}

// a * b / c rounded to the nearest whole number.
int Scaled(int a, int b, int c) {
  // The product is taken in 64 bits so that it cannot overflow an int. Adding half of c rounds to
  // nearest only while the values are not negative: 800 * 4 / 3 gives 3201 / 3 = 1067.
  return int((int64_t(a) * b + c / 2) / c);
}

constexpr int kWeightOne = 256;

// Mixes two packed 0xRRGGBB colours, weight 256ths of the second.
uint32_t Mix(uint32_t a, uint32_t b, int weight) {
  if (weight == 0 || a == b) return a;
  uint32_t mixed = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int ca = int(a >> shift & 0xFF), cb = int(b >> shift & 0xFF);
    // A channel's sum is at most 255 * 256 + 128, which divides down to 255, so no channel spills
    // into its neighbour.
    mixed |= uint32_t((ca * (kWeightOne - weight) + cb * weight + kWeightOne / 2) / kWeightOne)
             << shift;
  }
  return mixed;
}

// A picture of this size centred in the window.
PictureLayout Centred(int width, int height, int window_width, int window_height) {
  // An odd spare pixel goes to the right or bottom. The floor of 0 matters when the one-pixel
  // minimum exceeds an empty window.
  return {.left = std::max(0, (window_width - width) / 2),
          .top = std::max(0, (window_height - height) / 2),
          .width = width,
          .height = height};
}

// The largest rectangle of the aspect in the window, at least a pixel.
PictureLayout Smooth(int window_width, int window_height, Aspect aspect) {
  // The full height is tried first, then the full width: at 4:3 a 1920x1080 window gives
  // 1440x1080, while 1000x1000 would need a width of 1333 and so gives 1000x750.
  const int width_for_height = Scaled(window_height, aspect.width, aspect.height);
  if (width_for_height <= window_width)
    return Centred(std::max(1, width_for_height), std::max(1, window_height), window_width,
                   window_height);
  return Centred(std::max(1, window_width),
                 std::max(1, Scaled(window_width, aspect.height, aspect.width)), window_width,
                 window_height);
}

// The largest whole scale of the picture's height whose 4:3 width fits too.
PictureLayout Sharp(int window_width, int window_height) {
  // 1920x1080 starts at scale 2 and gives 1067x800; 1000x900 also starts at 2, but 1067 is too
  // wide, so it gets 533x400.
  for (int scale = window_height / Picture::kHeight; scale >= 1; --scale) {
    const int height = Picture::kHeight * scale;
    const int width = Scaled(height, 4, 3);
    if (width <= window_width) return Centred(width, height, window_width, window_height);
  }
  // Reached when the window is lower than 400 or narrower than 533 pixels.
  return Smooth(window_width, window_height, AspectOf(PixelShape::kSharp));
}

}  // namespace

PictureLayout FitPicture(int window_width, int window_height, PixelShape shape) {
  if (shape == PixelShape::kSharp) return Sharp(window_width, window_height);
  return Smooth(window_width, window_height, AspectOf(shape));
}

PictureLayout StartingPicture(int area_width, int area_height, PixelShape shape) {
  PictureLayout layout = FitPicture(area_width, area_height, shape);
  if (shape == PixelShape::kSquare) {
    const int scale =
        std::max(1, std::min(area_width / Picture::kWidth, area_height / Picture::kHeight));
    // Replaces the fitted size. With the scale held at 1 or more, the picture can be larger than a
    // small area.
    layout = {.width = Picture::kWidth * scale, .height = Picture::kHeight * scale};
  }
  layout.left = layout.top = 0;
  return layout;
}

std::vector<PictureScaler::Sample> PictureScaler::Axis(int picture_extent, int window_extent) {
  // The picture's pixels repeated a whole number of times, at least once...
  const int repeat = std::max(1, window_extent / picture_extent);
  // 400 rows in 1080 repeat twice to 800 and are then stretched; an extent below the picture's
  // keeps repeat at 1 and is shrunk by the same mixing.
  const int repeated = picture_extent * repeat;
  std::vector<Sample> axis(size_t(std::max(window_extent, 0)));
  for (int i = 0; i < window_extent; ++i) {
    if (repeated == window_extent) {
      axis[i] = {i / repeat, i / repeat, 0};
      continue;
    }
    // ... then stretched linearly, pixel centres onto pixel centres.
    const double at =
        std::clamp((i + 0.5) * repeated / window_extent - 0.5, 0.0, double(repeated - 1));
    // For 400 rows in 1080, window row 2 lies at 1.35: repeated rows 1 and 2, which are picture
    // rows 0 and 1, with weight 90. Row 1 lies at 0.61, where both neighbours are picture row 0,
    // so nothing blends.
    const int low = int(std::floor(at));
    const int high = std::min(low + 1, repeated - 1);
    const int weight = int(std::lround((at - low) * kWeightOne));
    // A share that rounds up to 256 is cut to 255, so the first pixel always keeps a part, as
    // TouchedRange assumes.
    axis[i] = {low / repeat, high / repeat, weight == kWeightOne ? kWeightOne - 1 : weight};
  }
  return axis;
}

PictureScaler::PictureScaler(PictureLayout layout)
    : layout_(layout),
      columns_(Axis(Picture::kWidth, layout.width)),
      rows_(Axis(Picture::kHeight, layout.height)) {}

// Both the picture range and the result are half-open. When nothing is touched, both ends equal
// the axis size, giving an empty range.
std::pair<int, int> PictureScaler::TouchedRange(const std::vector<Sample>& axis, int from, int to) {
  int first = int(axis.size()), end = 0;
  for (int i = 0; i < int(axis.size()); ++i) {
    const Sample& s = axis[i];
    const bool touches =
        (s.first >= from && s.first < to) || (s.weight > 0 && s.second >= from && s.second < to);
    if (!touches) continue;
    first = std::min(first, i);
    end = i + 1;
  }
  return {first, std::max(first, end)};
}

// In a 1080-row layout, picture row 1 touches window rows 2 to 5, one more than a plain doubling
// to 2 and 3 plus its blended edges might suggest.
PictureRegion PictureScaler::Touched(PictureRegion region) const {
  const auto [left, right] = TouchedRange(columns_, region.x, region.x + region.width);
  const auto [top, bottom] = TouchedRange(rows_, region.y, region.y + region.height);
  return {left, top, right - left, bottom - top};
}

// The region must lie within the layout's size, as the tables are indexed unchecked; out receives
// its top left pixel, and pitch counts pixels, not bytes.
void PictureScaler::Draw(const Picture& picture, PictureRegion shown, uint32_t* out,
                         int pitch) const {
  for (int y = 0; y < shown.height; ++y) {
    const Sample& row = rows_[size_t(shown.y + y)];
    uint32_t* line = out + size_t(y) * pitch;
    for (int x = 0; x < shown.width; ++x) {
      const Sample& column = columns_[size_t(shown.x + x)];
      const uint32_t top = Mix(picture.At(column.first, row.first),
                               picture.At(column.second, row.first), column.weight);
      const uint32_t bottom = row.weight == 0
                                  ? top
                                  : Mix(picture.At(column.first, row.second),
                                        picture.At(column.second, row.second), column.weight);
      line[x] = Mix(top, bottom, row.weight);
    }
  }
}

}  // namespace sweatly
