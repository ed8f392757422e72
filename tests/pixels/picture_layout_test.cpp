// The picture in a window: the largest whole scale that fits, centred, and
// its pixels scaled up as squares.
#include "host/pixels/picture_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace sweatly {
namespace {

TEST(PictureLayout, LargestWholeScaleCentredOnBlack) {
  struct Case {
    int width, height;
    PictureLayout layout;
  };
  const Case kCases[] = {
      {720, 400, {1, 0, 0}},     {1440, 800, {2, 0, 0}},     {1600, 1000, {2, 80, 100}},
      {2200, 900, {2, 380, 50}}, {1439, 800, {1, 359, 200}}, {3840, 2160, {5, 120, 80}},
      {700, 300, {1, 0, 0}},  // smaller than the picture: its top left part
  };
  for (const Case& c : kCases)
    EXPECT_EQ(FitPicture(c.width, c.height), c.layout) << c.width << "x" << c.height;
}

TEST(PictureLayout, EachPixelBecomesASquareOfScaleByScale) {
  Picture picture;
  for (int y = 0; y < Picture::kHeight; ++y)
    for (int x = 0; x < Picture::kWidth; ++x) picture.At(x, y) = uint32_t(y * 1000 + x);
  const PictureRegion region{9, 16, 9, 16};  // the cell of row 2, column 2
  for (int scale : {1, 2, 3}) {
    const int pitch = region.width * scale + 5;  // rows may be longer than the region
    std::vector<uint32_t> out(size_t(pitch) * region.height * scale, 0xDEAD);
    ScaleRegion(picture, region, scale, out.data(), pitch);
    for (int y = 0; y < region.height * scale; ++y) {
      for (int x = 0; x < region.width * scale; ++x)
        ASSERT_EQ(out[y * pitch + x], picture.At(region.x + x / scale, region.y + y / scale))
            << "scale " << scale << " at " << x << "," << y;
      ASSERT_EQ(out[y * pitch + region.width * scale], 0xDEADu);  // nothing past the region
    }
  }
}

}  // namespace
}  // namespace sweatly
