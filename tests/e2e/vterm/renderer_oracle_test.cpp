// The renderer's output fed into a real terminal emulator: after every frame
// the emulator must show the program's screen, cell by cell, in every colour
// and glyph mode, through random changes and resizes. The screen changes
// through the console's writer, which marks what it changes, and the marks
// are cleared once a frame has shown them, as in the program: the renderer
// sees only the spans the program would give it.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "console/screen_writer.h"
#include "host/terminal/render/renderer.h"
#include "tests/e2e/vterm/emulator.h"
#include "tests/e2e/vterm/shown_screen.h"

namespace sweatly {
namespace {

using testing::Emulator;

struct Mode {
  ColorMode colors;
  GlyphMode glyphs;
  bool erase_and_repeat = false;  // the terminal has bce, ECH, EL and REP
};

std::string Name(const Mode& mode) {
  static const char* colors[] = {"TrueColor", "Palette256", "Basic16", "Monochrome"};
  static const char* glyphs[] = {"Unicode", "LineDrawing", "Ascii"};
  return std::string(colors[int(mode.colors)]) + glyphs[int(mode.glyphs)] +
         (mode.erase_and_repeat ? "EraseRepeat" : "");
}

std::string ModeName(const ::testing::TestParamInfo<Mode>& info) {
  return Name(info.param);
}

// Test messages show the mode's name.
void PrintTo(const Mode& mode, std::ostream* out) {
  *out << Name(mode);
}

// Terminal sizes the tests switch among: the two usual ones, larger ones,
// and some too small for the screen.
struct Size {
  int rows, columns;
};
constexpr Size kSizes[] = {{24, 80}, {25, 80}, {30, 100}, {30, 80}, {24, 80}, {25, 80},
                           {20, 70}, {23, 80}, {24, 79},  {10, 30}, {3, 5}};

class RendererOracleTest : public ::testing::TestWithParam<Mode> {
 protected:
  RendererOracleTest()
      : options_{GetParam().colors, GetParam().glyphs, GetParam().erase_and_repeat,
                 GetParam().erase_and_repeat},
        renderer_(options_),
        emulator_(24, 80, GetParam().glyphs == GlyphMode::kUnicode),
        random_(20261222) {}

  int Random(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random_); }

  // Text written at a cell through the console's writer, which stores the
  // cells and marks the span of each row it changes, as the program does.
  void Write(int row, int column, uint8_t attribute, std::string_view text) {
    screen_.row = row;
    screen_.column = column;
    screen_.attribute = attribute;
    screen::WriteStraight(screen_, text);
  }
  // One cell of any code, control codes among them, stored and marked alone.
  void Put(int row, int column, Cell cell) {
    if (screen_.At(row, column) == cell) return;
    screen_.At(row, column) = cell;
    screen_.changes.Mark(row, column, column);
  }
  // A code the writer shows as a glyph.
  uint8_t GlyphCode() { return uint8_t(32 + Random(224)); }
  uint8_t Attribute() { return uint8_t(Random(256)); }
  // Rows from row down blanked in one attribute, as a window or the screen
  // is cleared.
  void ClearDown(int row, uint8_t attribute) {
    for (; row <= 25; ++row) Write(row, 1, attribute, std::string(80, ' '));
  }

  // One random change of the kinds the program makes: single cells, runs of
  // one character (frame lines, clears), a moved colour bar, the cursor, rows
  // cleared to the bottom, a window's bottom line and scroll bar below them.
  void ChangeScreen() {
    if (clear_above_window_) {
      // The frame after a window's lower part: the row above it blanked
      // from a column on, which may erase to the end of the screen.
      clear_above_window_ = false;
      const int column = 1 + Random(80);
      Write(window_top_ - 1, column, window_, std::string(81 - column, ' '));
      return;
    }
    switch (Random(10)) {
      case 0:
      case 1:
        for (int n = Random(12); n > 0; --n)
          Put(1 + Random(25), 1 + Random(80), {uint8_t(Random(256)), Attribute()});
        break;
      case 2: {
        const int row = 1 + Random(25), column = 1 + Random(80);
        Write(row, column, Attribute(),
              std::string(size_t(Random(81 - column) + 1), char(GlyphCode())));
        break;
      }
      case 3: {
        const int row = 1 + Random(25);
        const uint8_t attribute = Attribute();
        for (int column = 1 + Random(40); column <= 80; column += 1 + Random(2)) {
          Put(row, column, {screen_.At(row, column).code, attribute});
        }
        break;
      }
      case 4:
        screen_.cursor_visible = Random(3) != 0;
        screen_.display_row = 1 + Random(25);
        screen_.display_column = 1 + Random(80);
        break;
      case 5:
        if (Random(4) == 0) {
          ClearDown(1 + Random(25), Attribute());
        } else if (Random(8) == 0) {
          screen::Scroll(screen_);
        } else if (Random(20) == 0) {
          for (int i = 0; i < 2000; ++i)
            Put(1 + i / 80, 1 + i % 80, {uint8_t(Random(256)), Attribute()});
        }
        break;
      case 6: {
        // A window's lower part: its blank rows, and its bottom line, or a
        // glyph in the last column (a scroll bar) on rows otherwise blank,
        // or both.
        const int top = 1 + Random(25);
        window_top_ = top;
        clear_above_window_ = top > 1;
        if (Random(3) == 0) window_ = Attribute();
        ClearDown(top, window_);
        const int parts = 1 + Random(3);
        const int bottom = top + Random(26 - top);
        if (parts & 1) Write(bottom, 1, window_, "\xC8" + std::string(78, char(205)) + "\xBC");
        for (int row = top + Random(26 - top); (parts & 2) && row <= 25; row += 1 + Random(3)) {
          if (row != bottom) Put(row, 80, {uint8_t(Random(2) ? 219 : 177), window_});
        }
        break;
      }
      case 7: {
        // Text in the window's colours, or a field of it blanked to the end
        // of its row (which may erase to the end of the screen).
        const int row = 1 + Random(25);
        const int column = 1 + Random(80);
        const size_t length = size_t(Random(81 - column) + 1);
        Write(row, column, window_,
              Random(2) ? std::string(length, char(GlyphCode())) : std::string(81 - column, ' '));
        break;
      }
      default:
        break;  // a frame with nothing new
    }
  }

  void Resize(const Size& size) {
    emulator_.Resize(size.rows, size.columns);
    renderer_.Resize(size.rows, size.columns);
  }

  RenderOptions options_;
  Renderer renderer_;
  Emulator emulator_;
  ScreenState screen_;
  uint8_t window_ = 0x1F;  // the attribute of the window the program works in
  int window_top_ = 1;     // the first of its rows last cleared
  bool clear_above_window_ = false;
  std::mt19937 random_;
};

TEST_P(RendererOracleTest, EmulatorShowsEveryFrame) {
  // Start from every code in every attribute somewhere on the screen.
  for (int i = 0; i < 2000; ++i) {
    screen_.cells[i] = {uint8_t(i % 256), uint8_t((i * 7 + i / 256) % 256)};
  }
  const bool utf8 = GetParam().glyphs == GlyphMode::kUnicode;
  ScreenState before;
  bool resized = true;
  for (int frame = 0; frame < 3000; ++frame) {
    if (Random(40) == 0) {
      Resize(kSizes[Random(std::size(kSizes))]);
      resized = true;
    } else if (Random(200) == 0) {
      renderer_.Invalidate();
      resized = true;
    }
    before = screen_;
    ChangeScreen();
    std::string out;
    renderer_.Frame(screen_, out);
    if (!utf8) {
      for (unsigned char byte : out) ASSERT_LT(byte, 0x80) << "frame " << frame;
    }
    bool same = before.cells == screen_.cells && before.cursor_visible == screen_.cursor_visible &&
                before.display_row == screen_.display_row &&
                before.display_column == screen_.display_column;
    if (same && !resized) {
      ASSERT_EQ(out, "") << "frame " << frame << " changed nothing";
    }
    resized = false;
    screen_.changes.Clear();  // the screen has been shown
    emulator_.Feed(out);
    ASSERT_FALSE(emulator_.WroteBottomRight()) << "frame " << frame;
    ASSERT_EQ(testing::ScreenMismatch(emulator_, screen_, options_), "")
        << "frame " << frame << " on " << emulator_.Rows() << "x" << emulator_.Columns();
  }
}

INSTANTIATE_TEST_SUITE_P(AllModes, RendererOracleTest,
                         ::testing::Values(Mode{ColorMode::kTrueColor, GlyphMode::kUnicode},
                                           Mode{ColorMode::kPalette256, GlyphMode::kUnicode},
                                           Mode{ColorMode::kBasic16, GlyphMode::kUnicode},
                                           Mode{ColorMode::kMonochrome, GlyphMode::kUnicode},
                                           Mode{ColorMode::kBasic16, GlyphMode::kLineDrawing},
                                           Mode{ColorMode::kMonochrome, GlyphMode::kLineDrawing},
                                           Mode{ColorMode::kPalette256, GlyphMode::kAscii},
                                           Mode{ColorMode::kMonochrome, GlyphMode::kAscii},
                                           Mode{ColorMode::kTrueColor, GlyphMode::kUnicode, true},
                                           Mode{ColorMode::kBasic16, GlyphMode::kUnicode, true},
                                           Mode{ColorMode::kMonochrome, GlyphMode::kUnicode, true},
                                           Mode{ColorMode::kPalette256, GlyphMode::kLineDrawing,
                                                true},
                                           Mode{ColorMode::kMonochrome, GlyphMode::kAscii, true}),
                         ModeName);

}  // namespace
}  // namespace sweatly
