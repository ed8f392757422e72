// The picture's size and shape on the desktops people use: the first window
// the largest picture that fits in 90% of the screen on 1024x768, 1920x1080
// and 3840x2160; the sharp shape every scan line whole (each picture line
// the same whole number of window rows, none blended); Ctrl+Shift+P going
// through the three shapes, reaching nothing of the program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/pixels/picture_layout.h"
#include "tests/e2e/sdl/expected_picture.h"
#include "tests/e2e/sdl/x_session.h"

namespace sweatly::xtest {
namespace {

TEST(PictureShape, TheFirstWindowIsTheLargestPictureInNinetyPercentOfTheScreen) {
  struct Case {
    int screen_width, screen_height;
    std::vector<std::string> arguments;
    int width, height;  // the first window's
  };
  const Case kCases[] = {
      {1024, 768, {}, 921, 691},
      {1920, 1080, {}, 1296, 972},
      {3840, 2160, {}, 2592, 1944},
      {1024, 768, {"--sharp"}, 533, 400},
      {1920, 1080, {"--sharp"}, 1067, 800},
      {3840, 2160, {"--sharp"}, 2133, 1600},
      {1920, 1080, {"--square-pixels"}, 1440, 800},
  };
  const ScreenState weight_field = ExpectedScreen([](TestHost&) {});
  for (const Case& c : kCases) {
    const std::string name = std::to_string(c.screen_width) + "x" +
                             std::to_string(c.screen_height) +
                             (c.arguments.empty() ? "" : " " + c.arguments[0]);
    XSession x(c.screen_width, c.screen_height);
    x.StartProgram(c.arguments);
    ASSERT_TRUE(x.WaitForWindow()) << name << ": " << x.ProgramErrors();
    const PixelShape shape = c.arguments.empty()           ? PixelShape::kMonitor
                             : c.arguments[0] == "--sharp" ? PixelShape::kSharp
                                                           : PixelShape::kSquare;
    Screenshot shot;
    EXPECT_TRUE(x.WaitForPicture(
        [&](const Screenshot& s) { return ShowsScreen(s, weight_field, shape); }, shot))
        << name << ": " << DifferingPixels(shot, weight_field, shape) << " pixels differ";
    EXPECT_EQ(shot.width, c.width) << name;
    EXPECT_EQ(shot.height, c.height) << name;
    x.Keys({"Escape"});
    EXPECT_EQ(x.WaitForExit(), 0) << name << ": " << x.ProgramErrors();
  }
}

// The rows of the picture's rectangle in the shot come in runs of scale
// identical rows, one run a picture line: no row is a blend of two lines.
bool EveryLineIsWholeRows(const Screenshot& shot, const PictureLayout& layout, int scale) {
  if (layout.height != Picture::kHeight * scale) return false;
  for (int line = 0; line < Picture::kHeight; ++line) {
    const int first = layout.top + line * scale;
    for (int row = first + 1; row < first + scale; ++row)
      for (int x = layout.left; x < layout.left + layout.width; ++x)
        if (shot.At(x, row) != shot.At(x, first)) return false;
  }
  return true;
}

TEST(PictureShape, CtrlShiftPGoesThroughTheShapesAndTheSharpOneKeepsEveryLineWhole) {
  XSession x(1920, 1080);
  x.StartProgram();
  ASSERT_TRUE(x.WaitForWindow()) << x.ProgramErrors();
  // A lone underline in the weight field: a line one pixel high to keep whole.
  const ScreenState weight_field = ExpectedScreen([](TestHost&) {});
  Screenshot shot;
  ASSERT_TRUE(x.WaitForPicture(
      [&](const Screenshot& s) { return ShowsScreen(s, weight_field, PixelShape::kMonitor); },
      shot));
  const int width = shot.width, height = shot.height;  // 1296x972
  struct Step {
    PixelShape shape;
    const char* name;
  };
  const Step kSteps[] = {{PixelShape::kSharp, "sharp"},
                         {PixelShape::kSquare, "square pixels"},
                         {PixelShape::kMonitor, "smooth"}};
  for (const Step& step : kSteps) {
    x.Keys({"ctrl+shift+p"});
    EXPECT_TRUE(x.WaitForPicture(
        [&](const Screenshot& s) { return ShowsScreen(s, weight_field, step.shape); }, shot))
        << step.name << ": " << DifferingPixels(shot, weight_field, step.shape) << " pixels differ";
    EXPECT_EQ(shot.width, width) << step.name << ": the window keeps its size";
    EXPECT_EQ(shot.height, height) << step.name;
    // In 1296x972: 800 rows, two a line, 1067 wide, centred.
    if (step.shape == PixelShape::kSharp) {
      EXPECT_TRUE(EveryLineIsWholeRows(shot, {114, 86, 1067, 800}, 2)) << "sharp";
    }
  }
  // Nothing reached the program: the field takes a weight as at the start.
  x.Type("150");
  const ScreenState typed = ExpectedScreen([](TestHost& h) { h.TypeText("150"); });
  EXPECT_TRUE(x.WaitForPicture([&](const Screenshot& s) { return ShowsScreen(s, typed); }, shot))
      << DifferingPixels(shot, typed) << " pixels differ";
  x.Keys({"Escape"});
  EXPECT_EQ(x.WaitForExit(), 0) << x.ProgramErrors();
}

}  // namespace
}  // namespace sweatly::xtest
