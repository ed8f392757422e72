// What a terminal shows after the renderer's frames, for the changes the
// program makes one frame at a time: colours and reverse video, blanks, the
// cursor, erases and repeats, repaints and the size notice. Where a case is
// about sending few bytes, it also holds the number the renderer sends today
// as a ceiling, so that a shorter encoding passes and a longer one does not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/terminal/render/renderer.h"
#include "tests/e2e/vterm/emulator.h"
#include "tests/e2e/vterm/shown_screen.h"

namespace sweatly {
namespace {

using testing::Emulator;
using testing::ScreenMismatch;

constexpr RenderOptions kBasic{ColorMode::kBasic16, GlyphMode::kUnicode};
// A terminal that erases in the background colour (bce, ECH, EL, ED).
constexpr RenderOptions kErasing{ColorMode::kBasic16, GlyphMode::kUnicode, true};
// One that may be asked whether it repeats characters (REP).
constexpr RenderOptions kAsking{ColorMode::kBasic16, GlyphMode::kUnicode, true, false, true};

// The renderer drawing the program's screen on an emulated terminal.
struct Terminal {
  explicit Terminal(RenderOptions options = kBasic, int rows = 24, int columns = 80)
      : options(options),
        renderer(options),
        emulator(rows, columns, options.glyphs == GlyphMode::kUnicode) {
    renderer.Resize(rows, columns);
  }

  // One frame, fed to the terminal; its changes then count as shown, as the
  // program clears them. Returns the bytes sent.
  std::string Frame() {
    std::string out;
    renderer.Frame(screen, out);
    screen.changes.Clear();
    emulator.Feed(out);
    return out;
  }
  std::string Redraw() {
    std::string out;
    renderer.Redraw(out);
    emulator.Feed(out);
    return out;
  }
  void Resize(int rows, int columns) {
    emulator.Resize(rows, columns);
    renderer.Resize(rows, columns);
  }

  // Stores the codes from a cell on in one attribute and marks them changed,
  // as the console's writer does.
  void Fill(int row, int column, std::string_view codes, uint8_t attribute) {
    for (size_t i = 0; i < codes.size(); ++i) {
      screen.At(row, column + int(i)) = {uint8_t(codes[i]), attribute};
    }
    screen.changes.Mark(row, column, column + int(codes.size()) - 1);
  }
  // Columns first..last of rows top..bottom in one code and attribute.
  void FillBlock(int top, int bottom, int first, int last, char code, uint8_t attribute) {
    for (int row = top; row <= bottom; ++row) {
      Fill(row, first, std::string(size_t(last - first + 1), code), attribute);
    }
  }

  // Empty when the terminal shows screen, reached without writing its
  // bottom-right cell.
  std::string Mismatch(const ScreenState& shown) const {
    std::string error = ScreenMismatch(emulator, shown, options);
    if (emulator.WroteBottomRight()) error += "the bottom-right cell was written\n";
    return error;
  }
  std::string Mismatch() const { return Mismatch(screen); }

  RenderOptions options;
  Renderer renderer;
  Emulator emulator;
  ScreenState screen;  // blanks in light grey on black, no cursor
};

// Runs of cells written on row 3 in one frame.
struct Cells {
  int column;
  std::string_view codes;
  uint8_t attribute;
};

TEST(RendererScreenTest, PensShowEachCellsColoursWithFewChanges) {
  const struct {
    const char* what;
    std::vector<Cells> before, after;
    size_t bytes;  // as sent today
  } cases[] = {
      {"the pen changes only where the look does; a blank keeps the foreground",
       {},
       {{1, "ab", 0x1F}, {3, "c", 0x1E}, {4, " ", 0x17}, {5, "d", 0x9E}},
       26},
      {"black on light grey: the plain pen under reverse video", {}, {{1, "abc", 0x70}}, 11},
      {"and back: reverse video off", {{1, "abc", 0x70}}, {{1, "abc", 0x07}}, 9},
      {"a blank takes only its background",
       {},
       {{1, "x", 0x1F}, {2, " ", 0x47}, {3, "y", 0x4F}},
       20},
      {"under reverse video one colour changes for a blank and for a glyph",
       {},
       {{1, "ab", 0x70}, {3, " ", 0x47}, {4, "c", 0x47}},
       22},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Terminal terminal;
    terminal.Frame();
    for (const Cells& run : c.before) terminal.Fill(3, run.column, run.codes, run.attribute);
    terminal.Frame();
    for (const Cells& run : c.after) terminal.Fill(3, run.column, run.codes, run.attribute);
    const std::string bytes = terminal.Frame();
    EXPECT_EQ(terminal.Mismatch(), "");
    EXPECT_LE(bytes.size(), c.bytes);
  }
}

// Some terminals draw the cursor in the colours of the cell under it: a
// blank there shows its foreground too.
TEST(RendererScreenTest, BlankUnderTheShownCursorShowsItsForeground) {
  Terminal terminal;
  terminal.Frame();
  terminal.Fill(3, 1, "ab", 0x1F);
  terminal.Fill(3, 3, " ", 0x1E);
  terminal.Fill(3, 4, "c", 0x1F);
  terminal.screen.cursor_visible = true;
  terminal.screen.display_row = 3;
  terminal.screen.display_column = 3;
  const std::string bytes = terminal.Frame();
  EXPECT_EQ(terminal.Mismatch(), "");
  EXPECT_EQ(
      testing::ColorMismatch(ColorMode::kBasic16, 0x1E, false, terminal.emulator.CellAt(3, 3)), "");
  EXPECT_LE(bytes.size(), 34u);  // as sent today
}

TEST(RendererScreenTest, RowBelowTheTerminalShowsOnceItIsTallEnough) {
  Terminal terminal;
  terminal.Frame();
  terminal.Fill(25, 1, "x", 0x1F);
  EXPECT_EQ(terminal.Frame(), "");
  terminal.Resize(25, 80);
  terminal.Frame();
  EXPECT_TRUE(terminal.renderer.Repainted());
  EXPECT_EQ(terminal.Mismatch(), "");
}

// Below 80x24 the terminal shows a notice of the size needed; the screen
// changes under it unseen, and shows whole once the terminal is large enough.
TEST(RendererScreenTest, SizeNoticeWhileTooSmallThenTheScreen) {
  Terminal terminal;
  terminal.Frame();
  terminal.Resize(20, 70);
  terminal.Frame();
  EXPECT_TRUE(terminal.renderer.Repainted());
  EXPECT_EQ(terminal.Mismatch(), "");
  terminal.Fill(1, 1, "Hello", 0x1F);
  EXPECT_EQ(terminal.Frame(), "");
  terminal.Resize(24, 80);
  terminal.Frame();
  EXPECT_TRUE(terminal.renderer.Repainted());
  EXPECT_EQ(terminal.Mismatch(), "");
}

// The host repaints from the renderer's own record of the screens given:
// nothing before the first, what was given while the notice showed, and
// nothing the program changed without marking it.
TEST(RendererScreenTest, RedrawRepaintsTheLastScreenGiven) {
  Terminal terminal;
  EXPECT_EQ(terminal.Redraw(), "");
  terminal.Fill(1, 1, "Hello", 0x1F);
  terminal.Frame();
  terminal.Resize(20, 70);
  terminal.Redraw();
  EXPECT_EQ(terminal.Mismatch(), "");  // the notice
  terminal.Fill(2, 1, "World", 0x4E);
  EXPECT_EQ(terminal.Frame(), "");
  const ScreenState given = terminal.screen;
  for (int column = 1; column <= 5; ++column)
    terminal.screen.At(1, column).code = "Jelly"[column - 1];
  terminal.Resize(25, 80);
  terminal.Redraw();
  EXPECT_TRUE(terminal.renderer.Repainted());
  EXPECT_EQ(terminal.Mismatch(given), "");
  EXPECT_EQ(terminal.Redraw(), "");  // the terminal shows it already
}

// After a resume the terminal shows what another program left: the renderer,
// told so, draws everything again.
TEST(RendererScreenTest, InvalidateRepaintsATerminalShowingSomethingElse) {
  Terminal terminal(kErasing);
  terminal.Fill(1, 1, "Hello", 0x1F);
  terminal.FillBlock(10, 12, 1, 80, ' ', 0x4E);
  terminal.Frame();
  terminal.Fill(2, 1, "World", 0x4E);
  terminal.Frame();
  EXPECT_FALSE(terminal.renderer.Repainted());
  terminal.emulator.Feed("\x1b[m\x1b[H\x1b[2J$ fg\r\n\x1b[7;33mstill on\x1b[?25h");
  terminal.renderer.Invalidate();
  terminal.Frame();
  EXPECT_TRUE(terminal.renderer.Repainted());
  EXPECT_EQ(terminal.Mismatch(), "");
}

// On a terminal that erases in the background colour, runs of blanks go as
// erases where that is shorter, never under reverse video or blink (which
// the emulator, as some terminals, takes into the erased cells).
TEST(RendererScreenTest, RunsOfBlanksAreErased) {
  const struct {
    const char* what;
    uint8_t blank;  // the screen's blanks
    void (*before)(Terminal&);
    void (*after)(Terminal&);
    size_t bytes;  // as sent today
  } cases[] = {
      {"a row's glyphs blanked: erased to its end", 0x17,
       [](Terminal& t) { t.FillBlock(4, 4, 1, 80, '-', 0x17); },
       [](Terminal& t) { t.FillBlock(4, 4, 1, 80, ' ', 0x17); }, 4},
      {"glyphs between others blanked: the characters erased", 0x17,
       [](Terminal& t) {
         t.FillBlock(6, 6, 11, 50, 'a', 0x17);
         t.Fill(6, 60, "b", 0x17);
       },
       [](Terminal& t) { t.FillBlock(6, 6, 11, 50, ' ', 0x17); }, 10},
      {"rows blanked to the bottom: erased below", 0x17,
       [](Terminal& t) { t.FillBlock(1, 25, 1, 1, 'x', 0x17); },
       [](Terminal& t) { t.FillBlock(10, 25, 1, 1, ' ', 0x17); }, 8},
      {"erasing elsewhere leaves the shown cursor as it is", 0x17,
       [](Terminal& t) {
         t.FillBlock(1, 25, 1, 1, 'x', 0x17);
         t.FillBlock(6, 6, 11, 50, 'a', 0x17);
         t.screen.cursor_visible = true;
         t.screen.display_row = 3;
         t.screen.display_column = 5;
       },
       [](Terminal& t) { t.FillBlock(6, 6, 11, 50, ' ', 0x17); }, 16},
      {"reverse video off before the erase", 0x07,
       [](Terminal& t) {
         t.FillBlock(6, 6, 1, 50, 'a', 0x07);
         t.Fill(6, 60, "b", 0x07);
       },
       [](Terminal& t) {
         t.FillBlock(6, 6, 4, 50, ' ', 0x07);
         t.Fill(6, 1, "xyz", 0x70);
       },
       18},
      {"blink off before the erase", 0x07,
       [](Terminal& t) {
         t.FillBlock(6, 6, 1, 50, 'a', 0x07);
         t.Fill(6, 60, "b", 0x07);
       },
       [](Terminal& t) {
         t.FillBlock(6, 6, 4, 50, ' ', 0x07);
         t.Fill(6, 1, "xyz", 0x87);
       },
       18},
      {"light grey blanks after reverse video: the erase in light grey, reverse video off", 0x07,
       [](Terminal& t) {
         t.FillBlock(6, 6, 1, 50, 'a', 0x07);
         t.Fill(6, 60, "b", 0x07);
       },
       [](Terminal& t) {
         t.FillBlock(6, 6, 4, 50, ' ', 0x70);
         t.Fill(6, 1, "xyz", 0x70);
       },
       21},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Terminal terminal(kErasing);
    terminal.FillBlock(1, 25, 1, 80, ' ', c.blank);
    terminal.Frame();
    c.before(terminal);
    terminal.Frame();
    c.after(terminal);
    const std::string bytes = terminal.Frame();
    EXPECT_EQ(terminal.Mismatch(), "");
    EXPECT_LE(bytes.size(), c.bytes);
  }
}

// A repaint erases everything in the colour of the screen's most blanks that
// an erase can give (not blinking ones); on a larger terminal, in black, the
// border's colour, which the columns beside the screen show.
TEST(RendererScreenTest, RepaintErasesInTheColourOfMostBlanks) {
  const struct {
    const char* what;
    int columns;
    void (*screen)(Terminal&);
    size_t bytes;  // as sent today
  } cases[] = {
      {"blue blanks and a glyph", 80,
       [](Terminal& t) {
         t.FillBlock(1, 25, 1, 80, ' ', 0x17);
         t.Fill(24, 40, "x", 0x17);
       },
       32},
      {"blinking blue, red and green blanks", 80,
       [](Terminal& t) {
         t.FillBlock(1, 25, 1, 80, ' ', 0x97);
         t.FillBlock(1, 5, 1, 80, ' ', 0x47);
         t.FillBlock(20, 24, 1, 80, ' ', 0x27);
         t.Fill(24, 80, " ", 0x47);
       },
       1211},
      {"the same on a wider terminal", 100,
       [](Terminal& t) {
         t.FillBlock(1, 25, 1, 80, ' ', 0x97);
         t.FillBlock(1, 5, 1, 80, ' ', 0x47);
         t.FillBlock(20, 24, 1, 80, ' ', 0x27);
         t.Fill(24, 80, " ", 0x47);
       },
       1261},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Terminal terminal(kErasing, 24, c.columns);
    c.screen(terminal);
    const std::string bytes = terminal.Frame();
    EXPECT_EQ(terminal.Mismatch(), "");
    EXPECT_LE(bytes.size(), c.bytes);
  }
}

// Once the terminal has confirmed REP, a run of like glyphs goes as one
// glyph and a repeat, short of the bottom-right cell.
TEST(RendererScreenTest, RunsOfGlyphsAreRepeated) {
  const struct {
    int row;
    size_t bytes;  // as sent today
  } cases[] = {{4, 9}, {24, 25}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    Terminal terminal(kAsking);
    terminal.renderer.AllowRepeats();
    terminal.Frame();
    terminal.FillBlock(c.row, c.row, 1, 80, '-', 0x07);
    const std::string bytes = terminal.Frame();
    EXPECT_EQ(terminal.Mismatch(), "");
    EXPECT_LE(bytes.size(), c.bytes);
  }
}

}  // namespace
}  // namespace sweatly
