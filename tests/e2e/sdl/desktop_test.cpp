// sweatly-window on a desktop as its users meet it: German and French
// keyboard layouts type the list's ~ and ` through AltGr; full screen and
// back with no window manager keep the picture whole; PrtScr saves the
// renderer's picture as a PNG, Ctrl+Shift+C puts the screen's text on the
// clipboard, and neither reaches the program, the title telling where the
// picture went for a few seconds; --square-pixels shows 1:1; --fullscreen
// starts full screen; the window has its icon; a hidden window sleeps
// through the blink.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "console/keys.h"
#include "host/pixels/font/cp437_font.h"
#include "host/pixels/pixel_renderer.h"
#include "host/sdl/screen_text.h"
#include "tests/e2e/sdl/expected_picture.h"
#include "tests/e2e/sdl/x_session.h"

namespace sweatly::xtest {
namespace {

// The weight and the minutes typed: the list, its first item lit.
void ToTheList(XSession& x) {
  x.Type("150");
  x.Keys({"Return"});
  x.Type("30");
  x.Keys({"Return"});
}

// A key pressed with AltGr held, as the layout's level three.
void AltGr(XSession& x, const std::string& key) {
  x.Keys({"ISO_Level3_Shift+" + key});
}

TEST(Desktop, GermanAndFrenchLayoutsMoveTheListWithTildeAndGrave) {
  struct Case {
    const char* layout;
    const char* tilde_key;  // AltGr with this key types ~
    const char* grave_key;  // and with this one `, where AltGr makes it
  };
  // German: ~ is AltGr and +; ` is Shift and the key right of ß, a dead key
  // that types ` when space follows. French: ~ is AltGr and 2, ` AltGr and 7.
  const Case kCases[] = {{"de", "plus", nullptr}, {"fr", "eacute", "egrave"}};
  for (const Case& c : kCases) {
    XSession x;
    ASSERT_TRUE(x.SetLayout(c.layout)) << c.layout;
    x.StartProgram();
    ASSERT_TRUE(x.WaitForWindow()) << x.ProgramErrors();
    ToTheList(x);
    // Down three times with `, up once with ~: the third item.
    for (int i = 0; i < 3; ++i) {
      if (c.grave_key) {
        AltGr(x, c.grave_key);
      } else {
        x.Keys({"shift+dead_acute", "space"});
      }
    }
    AltGr(x, c.tilde_key);
    const ScreenState third = ExpectedScreen([](TestHost& h) { h.TypeText("150\r30\r```~"); });
    Screenshot shot;
    EXPECT_TRUE(x.WaitForPicture([&](const Screenshot& s) { return ShowsScreen(s, third); }, shot))
        << c.layout << ": " << DifferingPixels(shot, third) << " pixels differ";
    x.Keys({"Escape"});
    EXPECT_EQ(x.WaitForExit(), 0) << x.ProgramErrors();
  }
}

// Alt with the digit row, - and = is the PC's Alt chord, which the weight
// field takes as no key; Alt with other keys types nothing either, with
// Shift or without, on the US layout and on the French one, whose digit row
// types other characters. Shift with the keypad under Num Lock moves the
// cursor: 1, the chords, 2, Shift+keypad 4 and 3 show what 1, 2, Left and
// 3 show.
TEST(Desktop, AltChordsTypeNothingAndShiftWithTheKeypadMoves) {
  struct Case {
    const char* layout;
    std::vector<std::string> chords;
  };
  const Case kCases[] = {
      {"us",
       {"alt+1", "alt+5", "alt+0", "alt+minus", "alt+equal", "alt+shift+1", "alt+space",
        "alt+comma"}},
      {"fr",
       {"alt+ampersand", "alt+eacute", "alt+agrave", "alt+parenright", "alt+shift+ampersand"}},
  };
  for (const Case& c : kCases) {
    XSession x;
    ASSERT_TRUE(x.SetLayout(c.layout)) << c.layout;
    x.StartProgram();
    ASSERT_TRUE(x.WaitForWindow()) << x.ProgramErrors();
    // The chords typed once the 1 shows, as a person would: SDL takes the
    // keys held down as it handles the window's focus, and on a loaded
    // machine that can come as a chord holds Alt, which then counts for the
    // 1 typed before it too.
    x.Type("1");
    const ScreenState one = ExpectedScreen([](TestHost& h) { h.TypeText("1"); });
    Screenshot shown;
    ASSERT_TRUE(x.WaitForPicture([&](const Screenshot& s) { return ShowsScreen(s, one); }, shown))
        << c.layout << ": " << DifferingPixels(shown, one) << " pixels differ";
    x.Keys(c.chords);
    x.Type("2");
    x.Keys({"Num_Lock", "shift+KP_Left"});
    x.Type("3");
    const ScreenState typed = ExpectedScreen([](TestHost& h) {
      h.TypeText("12");
      h.PressKey(scan::kLeft);
      h.TypeText("3");
    });
    Screenshot shot;
    EXPECT_TRUE(x.WaitForPicture([&](const Screenshot& s) { return ShowsScreen(s, typed); }, shot))
        << c.layout << ": " << DifferingPixels(shot, typed) << " pixels differ";
    x.Keys({"Escape"});
    EXPECT_EQ(x.WaitForExit(), 0) << x.ProgramErrors();
  }
}

TEST(Desktop, FullScreenAndBackWithNoWindowManagerKeepThePictureWhole) {
  XSession x(1920, 1080);
  x.StartProgram();
  ASSERT_TRUE(x.WaitForWindow()) << x.ProgramErrors();
  const ScreenState weight_field = ExpectedScreen([](TestHost&) {});
  Screenshot windowed;
  ASSERT_TRUE(x.WaitForPicture([&](const Screenshot& s) { return ShowsScreen(s, weight_field); },
                               windowed));
  for (int round = 0; round < 2; ++round) {
    x.Keys({"alt+Return"});
    Screenshot shot;
    EXPECT_TRUE(x.WaitForPicture(
        [&](const Screenshot& s) {
          return s.width == 1920 && s.height == 1080 && ShowsScreen(s, weight_field);
        },
        shot))
        << "full screen " << round << ": " << shot.width << "x" << shot.height << ", "
        << DifferingPixels(shot, weight_field) << " pixels differ";
    x.Keys({"alt+Return"});
    EXPECT_TRUE(x.WaitForPicture(
        [&](const Screenshot& s) {
          return s.width == windowed.width && s.height == windowed.height &&
                 ShowsScreen(s, weight_field);
        },
        shot))
        << "back " << round << ": " << shot.width << "x" << shot.height;
  }
  x.Keys({"Escape"});
  EXPECT_EQ(x.WaitForExit(), 0) << x.ProgramErrors();
}

// A PNG file's pixels as packed 0xRRGGBB values, if it is an 8-bit RGB one.
std::optional<Picture> ReadPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
  image.format = PNG_FORMAT_RGB;
  if (image.width != unsigned(Picture::kWidth) || image.height != unsigned(Picture::kHeight)) {
    png_image_free(&image);
    return std::nullopt;
  }
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return std::nullopt;
  Picture picture;
  for (size_t i = 0; i < picture.pixels.size(); ++i)
    picture.pixels[i] = uint32_t(rgb[3 * i]) << 16 | uint32_t(rgb[3 * i + 1]) << 8 | rgb[3 * i + 2];
  return picture;
}

TEST(Desktop, PrintScreenSavesThePictureAndCtrlShiftCCopiesTheText) {
  XSession x;
  x.StartProgram();
  ASSERT_TRUE(x.WaitForWindow()) << x.ProgramErrors();
  x.Type("150");
  const ScreenState typed = ExpectedScreen([](TestHost& h) { h.TypeText("150"); });
  Screenshot shot;
  ASSERT_TRUE(x.WaitForPicture([&](const Screenshot& s) { return ShowsScreen(s, typed); }, shot));
  x.Keys({"Print", "ctrl+shift+c"});
  // The PNG is the renderer's picture of the screen, at a blink phase.
  std::optional<std::string> saved;
  for (int i = 0; i < 100 && !saved; ++i) {
    for (const auto& entry : std::filesystem::directory_iterator(x.Scratch()))
      if (entry.path().extension() == ".png") saved = entry.path().string();
    if (!saved) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_TRUE(saved) << "no PNG in " << x.Scratch();
  EXPECT_EQ(std::filesystem::path(*saved).filename().string().rfind("sweatly-", 0), 0u);
  const std::optional<Picture> picture = ReadPng(*saved);
  ASSERT_TRUE(picture) << *saved << " is no 720x400 PNG";
  bool matches = false;
  for (bool text_on : {true, false})
    for (bool cursor_on : {true, false})
      matches = matches || *picture == RenderScreen(typed, BuiltInFont(), {text_on, cursor_on});
  EXPECT_TRUE(matches) << "the PNG is not the renderer's picture";
  EXPECT_NE(x.WindowTitle().find(*saved), std::string::npos) << x.WindowTitle();
  // A few seconds later the title is the program's name again.
  std::string title;
  for (int i = 0; i < 150 && title != "Sweatly"; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    title = x.WindowTitle();
  }
  EXPECT_EQ(title, "Sweatly");
  // The clipboard holds the screen's rows.
  EXPECT_EQ(x.Clipboard(), ScreenText(typed));
  // Neither key reached the program: the field holds 150 and takes more.
  x.Type("\b");
  const ScreenState erased = ExpectedScreen([](TestHost& h) { h.TypeText("150\b"); });
  EXPECT_TRUE(x.WaitForPicture([&](const Screenshot& s) { return ShowsScreen(s, erased); }, shot))
      << DifferingPixels(shot, erased) << " pixels differ";
  x.Keys({"Escape"});
  EXPECT_EQ(x.WaitForExit(), 0) << x.ProgramErrors();
}

TEST(Desktop, SquarePixelsShowThePictureOneToOne) {
  XSession x;
  x.StartProgram({"--square-pixels"});
  ASSERT_TRUE(x.WaitForWindow()) << x.ProgramErrors();
  const ScreenState weight_field = ExpectedScreen([](TestHost&) {});
  Screenshot shot;
  EXPECT_TRUE(x.WaitForPicture(
      [&](const Screenshot& s) { return ShowsScreen(s, weight_field, PixelShape::kSquare); }, shot))
      << shot.width << "x" << shot.height;
  EXPECT_EQ(shot.width * Picture::kHeight, shot.height * Picture::kWidth) << "a whole scale";
  x.Keys({"Escape"});
  EXPECT_EQ(x.WaitForExit(), 0) << x.ProgramErrors();
}

TEST(Desktop, FullscreenStartsFullScreenWithNoWindowManager) {
  XSession x(1280, 1024);
  x.StartProgram({"--fullscreen"});
  ASSERT_TRUE(x.WaitForWindow()) << x.ProgramErrors();
  const ScreenState weight_field = ExpectedScreen([](TestHost&) {});
  Screenshot shot;
  EXPECT_TRUE(x.WaitForPicture(
      [&](const Screenshot& s) {
        return s.width == 1280 && s.height == 1024 && ShowsScreen(s, weight_field);
      },
      shot))
      << shot.width << "x" << shot.height << ", " << DifferingPixels(shot, weight_field)
      << " pixels differ";
  x.Keys({"Escape"});
  EXPECT_EQ(x.WaitForExit(), 0) << x.ProgramErrors();
}

// The icon the desktop shows: 64x64, the activity list of the desktop
// file's picture in light grey on black.
TEST(Desktop, TheWindowHasTheProgramsIcon) {
  XSession x;
  x.StartProgram();
  ASSERT_TRUE(x.WaitForWindow()) << x.ProgramErrors();
  const std::vector<unsigned long> icon = x.Icon();
  ASSERT_GE(icon.size(), 2u) << "no _NET_WM_ICON";
  ASSERT_EQ(icon[0], 64u);
  ASSERT_EQ(icon[1], 64u);
  ASSERT_EQ(icon.size(), 2u + 64 * 64);
  const auto at = [&](int px, int py) { return icon[2 + size_t(py) * 64 + px] & 0xFFFFFFFF; };
  struct Point {
    int x, y;
    unsigned long colour;
    const char* what;
  };
  const Point kPoints[] = {
      {1, 1, 0xFF000000, "the ground"},          {7, 32, 0xFFAAAAAA, "the frame's outer line"},
      {9, 32, 0xFF000000, "between the lines"},  {11, 32, 0xFFAAAAAA, "the frame's inner line"},
      {30, 9, 0xFFAAAAAA, "the title"},          {20, 20, 0xFFAAAAAA, "an activity"},
      {15, 30, 0xFFAAAAAA, "the highlight bar"}, {30, 30, 0xFF000000, "the activity on the bar"}};
  for (const Point& p : kPoints) EXPECT_EQ(at(p.x, p.y), p.colour) << p.what;
  x.Keys({"Escape"});
  EXPECT_EQ(x.WaitForExit(), 0) << x.ProgramErrors();
}

// In a field the cursor blinks, about 9 changes a second; a hidden window
// sleeps through them, and shows the field again when it is shown.
TEST(Desktop, AHiddenWindowDoesNotWakeForTheBlink) {
  XSession x;
  x.StartProgram();
  ASSERT_TRUE(x.WaitForWindow()) << x.ProgramErrors();
  const ScreenState weight_field = ExpectedScreen([](TestHost&) {});
  Screenshot shot;
  ASSERT_TRUE(
      x.WaitForPicture([&](const Screenshot& s) { return ShowsScreen(s, weight_field); }, shot));
  constexpr std::chrono::milliseconds kWatch{2000};
  x.HideWindow();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const int64_t before = x.WakeUps();
  std::this_thread::sleep_for(kWatch);
  const int64_t hidden = x.WakeUps() - before;
  std::printf("wake-ups hidden: %.1f/s\n", hidden * 1000.0 / kWatch.count());
  EXPECT_LE(hidden, 2) << "woke while hidden";
  x.ShowWindow();
  EXPECT_TRUE(
      x.WaitForPicture([&](const Screenshot& s) { return ShowsScreen(s, weight_field); }, shot))
      << DifferingPixels(shot, weight_field) << " pixels differ";
  const int64_t shown_before = x.WakeUps();
  std::this_thread::sleep_for(kWatch);
  EXPECT_GT(x.WakeUps() - shown_before, 10) << "the blink did not come back";
  x.Keys({"Escape"});
  EXPECT_EQ(x.WaitForExit(), 0) << x.ProgramErrors();
}

}  // namespace
}  // namespace sweatly::xtest
