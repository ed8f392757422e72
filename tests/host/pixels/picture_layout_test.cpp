// The picture in a window: its rectangle at 4:3 and with square pixels,
// centred and as large as the window holds; its pixels repeated a whole
// number of times on each axis and stretched linearly only where that
// leaves the window unfilled; a part drawn alone as the whole draws it.
#include "host/pixels/picture_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace sweatly {
namespace {

TEST(PictureLayout, TheLargestRectangleOfItsShapeCentredInTheWindow) {
  struct Case {
    int width, height;
    PixelShape shape;
    PictureLayout layout;  // left, top, width, height
  };
  constexpr PixelShape kMonitor = PixelShape::kMonitor, kSquare = PixelShape::kSquare,
                       kSharp = PixelShape::kSharp;
  const Case kCases[] = {
      {720, 540, kMonitor, {0, 0, 720, 540}},
      {1440, 1080, kMonitor, {0, 0, 1440, 1080}},
      {1920, 1080, kMonitor, {240, 0, 1440, 1080}},  // full screen fills the height
      {3840, 2160, kMonitor, {480, 0, 2880, 2160}},
      {1600, 1000, kMonitor, {133, 0, 1333, 1000}},
      {1000, 1000, kMonitor, {0, 125, 1000, 750}},  // a tall window: its width
      {720, 400, kMonitor, {93, 0, 533, 400}},
      {400, 300, kMonitor, {0, 0, 400, 300}},  // smaller than the picture: all of it, smaller
      {720, 400, kSquare, {0, 0, 720, 400}},
      {1440, 800, kSquare, {0, 0, 1440, 800}},
      {1920, 1080, kSquare, {0, 6, 1920, 1067}},
      {3840, 2160, kSquare, {0, 13, 3840, 2133}},
      {1600, 1000, kSquare, {0, 55, 1600, 889}},
      {2200, 900, kSquare, {290, 0, 1620, 900}},
      {360, 200, kSquare, {0, 0, 360, 200}},
      {1, 1, kSquare, {0, 0, 1, 1}},
      // Sharp: the largest whole scale of 400 rows whose 4:3 width fits.
      {1920, 1080, kSharp, {426, 140, 1067, 800}},
      {3840, 2160, kSharp, {586, 80, 2667, 2000}},
      {1296, 972, kSharp, {114, 86, 1067, 800}},
      {1000, 1000, kSharp, {233, 300, 533, 400}},  // 800 rows would be 1067 wide
      {533, 400, kSharp, {0, 0, 533, 400}},
      {720, 399, kSharp, {94, 0, 532, 399}},  // too low for whole lines: smooth
  };
  for (const Case& c : kCases) {
    const PictureLayout got = FitPicture(c.width, c.height, c.shape);
    EXPECT_EQ(got, c.layout) << c.width << "x" << c.height << ": " << got.left << "," << got.top
                             << " " << got.width << "x" << got.height;
  }
}

// The first window in 90% of the usable area of common desktops.
TEST(PictureLayout, TheStartingPictureIsTheLargestOfItsShapeInTheArea) {
  struct Case {
    int width, height;  // the area
    PixelShape shape;
    int picture_width, picture_height;
  };
  const Case kCases[] = {
      {921, 691, PixelShape::kMonitor, 921, 691},      // 1024x768
      {1728, 972, PixelShape::kMonitor, 1296, 972},    // 1920x1080
      {3456, 1944, PixelShape::kMonitor, 2592, 1944},  // 3840x2160
      {921, 691, PixelShape::kSharp, 533, 400},       {1728, 972, PixelShape::kSharp, 1067, 800},
      {3456, 1944, PixelShape::kSharp, 2133, 1600},   {921, 691, PixelShape::kSquare, 720, 400},
      {1728, 972, PixelShape::kSquare, 1440, 800},    {3456, 1944, PixelShape::kSquare, 2880, 1600},
      {600, 300, PixelShape::kSquare, 720, 400},  // never below the picture's own size
  };
  for (const Case& c : kCases) {
    const PictureLayout got = StartingPicture(c.width, c.height, c.shape);
    EXPECT_EQ(got, (PictureLayout{0, 0, c.picture_width, c.picture_height}))
        << c.width << "x" << c.height << " shape " << int(c.shape) << ": " << got.width << "x"
        << got.height;
  }
}

// A picture of lone lit pixels on black, every 5th column and 7th row.
Picture Dots() {
  Picture picture;
  for (int y = 0; y < Picture::kHeight; y += 7)
    for (int x = 0; x < Picture::kWidth; x += 5) picture.At(x, y) = 0xFFFFFF;
  return picture;
}

std::vector<uint32_t> DrawAll(const PictureScaler& scaler, const Picture& picture) {
  const PictureLayout& layout = scaler.layout();
  std::vector<uint32_t> out(size_t(layout.width) * layout.height);
  scaler.Draw(picture, {0, 0, layout.width, layout.height}, out.data(), layout.width);
  return out;
}

TEST(PictureScaler, AWholeMultipleIsSharpAndAnyOtherExtentKeepsEveryLineAlike) {
  const Picture picture = Dots();
  // Whole multiples on both axes: each picture pixel a sharp block.
  {
    const PictureScaler scaler({0, 0, 1440, 1200});
    const std::vector<uint32_t> out = DrawAll(scaler, picture);
    for (int y = 0; y < 1200; ++y)
      for (int x = 0; x < 1440; ++x)
        ASSERT_EQ(out[size_t(y) * 1440 + x], picture.At(x / 2, y / 3)) << x << "," << y;
  }
  // 4:3 at 1440x1080: the width is twice the picture's, sharp; the height
  // 2.7 times: each lit scan line spreads over 2 to 4 window lines, with
  // the same total brightness for every one of them to within 6% (repeated
  // whole lines alone would give some 2 lines and some 3: 33% apart).
  const PictureScaler scaler({0, 0, 1440, 1080});
  const std::vector<uint32_t> out = DrawAll(scaler, picture);
  std::vector<int> weight_of_line(Picture::kHeight, 0);
  for (int y = 0; y < 1080; ++y) {
    for (int x = 0; x < 1440; ++x) {
      const uint32_t pixel = out[size_t(y) * 1440 + x];
      ASSERT_EQ(pixel & 0xFF, pixel >> 16) << "grey only";
      if (x % 10 > 1) {
        ASSERT_EQ(pixel, 0u) << "sharp across, " << x << "," << y;
      }
    }
    // The lit column 0 of each window row: which picture line it shows.
    const int level = int(out[size_t(y) * 1440] & 0xFF);
    if (level == 0) continue;
    const int line = (int(y * 400 / 1080) + 3) / 7 * 7;  // the nearest lit line
    weight_of_line[line] += level;
  }
  for (int line = 0; line < Picture::kHeight; line += 7)
    EXPECT_NEAR(weight_of_line[line], 2.7 * 255, 2.7 * 255 * 0.06) << "line " << line;
}

TEST(PictureScaler, APartDrawnAloneIsThatPartOfTheWhole) {
  const Picture picture = Dots();
  for (const PictureLayout layout :
       {PictureLayout{0, 0, 1440, 1080}, PictureLayout{0, 0, 1067, 593},
        PictureLayout{0, 0, 500, 300}}) {
    const PictureScaler scaler(layout);
    const std::vector<uint32_t> whole = DrawAll(scaler, picture);
    // The cell of row 7, column 12, and what it touches.
    const PictureRegion cell{11 * 9, 6 * 16, 9, 16};
    const PictureRegion touched = scaler.Touched(cell);
    ASSERT_GT(touched.width, 0);
    ASSERT_GT(touched.height, 0);
    std::vector<uint32_t> part(size_t(touched.width + 3) * touched.height, 0xDEAD);
    scaler.Draw(picture, touched, part.data(), touched.width + 3);
    for (int y = 0; y < touched.height; ++y) {
      for (int x = 0; x < touched.width; ++x)
        ASSERT_EQ(part[size_t(y) * (touched.width + 3) + x],
                  whole[size_t(touched.y + y) * layout.width + touched.x + x])
            << layout.width << "x" << layout.height << " at " << x << "," << y;
      ASSERT_EQ(part[size_t(y) * (touched.width + 3) + touched.width], 0xDEADu);
    }
    // Nothing outside what it touches shows any of the cell's pixels: a
    // picture that differs only in the cell differs only there.
    Picture changed = picture;
    for (int y = cell.y; y < cell.y + cell.height; ++y)
      for (int x = cell.x; x < cell.x + cell.width; ++x) changed.At(x, y) = 0x123456;
    const std::vector<uint32_t> after = DrawAll(scaler, changed);
    for (int y = 0; y < layout.height; ++y)
      for (int x = 0; x < layout.width; ++x) {
        const bool inside = x >= touched.x && x < touched.x + touched.width && y >= touched.y &&
                            y < touched.y + touched.height;
        if (!inside) {
          ASSERT_EQ(after[size_t(y) * layout.width + x], whole[size_t(y) * layout.width + x]);
        }
      }
  }
}

}  // namespace
}  // namespace sweatly
