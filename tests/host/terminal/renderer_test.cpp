// The renderer's bytes where they are the point: each case documents one
// choice of encoding (what the terminal shows is held by the emulator's
// tests in tests/e2e/vterm/), and its colour and glyph tables.
#include "host/terminal/render/renderer.h"

#include <gtest/gtest.h>

#include <string>

#include "host/common/cp437.h"
#include "host/terminal/render/glyphs.h"
#include "host/terminal/render/sgr.h"
#include "tests/support/reference_colors.h"

namespace sweatly {
namespace {

class RendererTest : public ::testing::Test {
 protected:
  explicit RendererTest(RenderOptions options = {ColorMode::kBasic16, GlyphMode::kUnicode})
      : renderer_(options) {}

  // One frame; its changes then count as shown, as the program clears them.
  std::string Render() {
    std::string out;
    renderer_.Frame(screen_, out);
    screen_.changes.Clear();
    return out;
  }

  // Stores the codes from a cell on in one attribute and marks them changed,
  // as the console's writer does.
  void Fill(int row, int column, std::string_view codes, uint8_t attribute) {
    for (size_t i = 0; i < codes.size(); ++i) {
      screen_.At(row, column + int(i)) = {uint8_t(codes[i]), attribute};
    }
    screen_.changes.Mark(row, column, column + int(codes.size()) - 1);
  }

  Renderer renderer_;
  ScreenState screen_;  // blanks in light grey on black, no cursor
};

// A frame whose cells and cursor look as the terminal shows them sends not
// a byte, even where the screen marks cells changed.
TEST_F(RendererTest, FrameThatChangesNothingSendsNothing) {
  EXPECT_NE(Render(), "");
  EXPECT_EQ(Render(), "");
  Fill(3, 3, "x", 0x07);
  screen_.At(3, 3).code = ' ';  // changed and changed back before the frame
  EXPECT_EQ(Render(), "");
  Fill(3, 3, " ", 0x07);
  EXPECT_EQ(Render(), "");
  // Cells that look as shown: code 0 shows a blank, and a blank no foreground.
  Fill(3, 3, std::string_view("\0", 1), 0x07);
  Fill(3, 4, " ", 0x01);
  EXPECT_EQ(Render(), "");
  screen_.cursor_visible = true;
  EXPECT_NE(Render(), "");
  EXPECT_EQ(Render(), "");
}

// The cursor goes to each changed cell by the shortest move from where it
// stands, or by writing again the unchanged cells between when that is
// shorter.
TEST_F(RendererTest, ChangedCellsGoWithTheCheapestMoves) {
  const struct {
    int row, column;
    char code;
    std::string_view sent;
  } steps[] = {
      {5, 10, 'x', "\x1b[5;10Hx"},  // far: the absolute move
      {5, 11, 'y', "y"},            // the cursor is already there
      {5, 13, 'z', " z"},           // the unchanged blank written over: shorter than a move
      {5, 10, 'w', "\x1b[4Dw"},     // left by a counted move
      {6, 1, 'v', "\n\rv"},         // line feed, carriage return
      {6, 1, 'u', "\ru"},           // back to the row's start
      {5, 12, 't', "\x1b[5;12Ht"},  // as short as up and right: the absolute move wins the tie
  };
  Render();
  for (const auto& step : steps) {
    Fill(step.row, step.column, std::string(1, step.code), 0x07);
    EXPECT_EQ(Render(), step.sent) << step.code;
  }
}

// Writing elsewhere, the cursor is hidden first, so that it is not seen
// jumping about, and shown again where it belongs; typing where it stands,
// it only steps along.
TEST_F(RendererTest, CursorIsHiddenWhileCellsAreWrittenElsewhere) {
  screen_.cursor_visible = true;
  screen_.display_row = 10;
  screen_.display_column = 20;
  Render();
  Fill(3, 3, "q", 0x07);
  EXPECT_EQ(Render(), "\x1b[?25l\x1b[3;3Hq\x1b[10;20H\x1b[?25h");
  Fill(10, 20, "5", 0x07);
  screen_.display_column = 21;
  EXPECT_EQ(Render(), "5");
  screen_.display_column = 22;
  EXPECT_EQ(Render(), "\x1b[C");
  screen_.cursor_visible = false;
  EXPECT_EQ(Render(), "\x1b[?25l");
}

// Writing the bottom-right cell could scroll a terminal that wraps: its
// glyph is written in column 79, pushed right by an inserted blank, and
// column 79 written again.
TEST_F(RendererTest, BottomRightCellIsPushedIntoPlace) {
  Render();
  Fill(24, 80, "Z", 0x07);
  EXPECT_EQ(Render(), "\bZ\b\x1b[@ ");  // the repaint left the cursor in column 80
}

class LineDrawingTest : public RendererTest {
 protected:
  LineDrawingTest() : RendererTest({ColorMode::kBasic16, GlyphMode::kLineDrawing}) {}
};

// The line-drawing set is shifted in for a box-drawing glyph and out for a
// byte it reads differently, not for one that reads the same in both (0x20
// up to ^); every frame ends with ASCII in use. The emulator of the screen
// tests shows _ the same in both sets, where terminals show a blank in the
// DEC set: only the bytes show that it is sent in ASCII.
TEST_F(LineDrawingTest, ShiftsToTheLineDrawingSetOnlyWhenNeeded) {
  Render();
  Fill(2, 1, "\xC9\xCDX\xCD\xBBx\xB3", 0x07);  // ╔═X═╗x│
  EXPECT_EQ(Render(), "\x1b[2H\x0elqXqk\x0fx\x0ex\x0f");
  Fill(3, 1, "\xC9\x18\xCD\x16\xCD", 0x07);  // ╔↑═▬═: ^ (0x5E) is shared, _ (0x5F) not
  EXPECT_EQ(Render(), "\n\r\x0el^q\x0f_\x0eq\x0f");
}

TEST_F(LineDrawingTest, EveryModeButUnicodeSendsOnlyAscii) {
  for (GlyphMode mode : {GlyphMode::kLineDrawing, GlyphMode::kAscii}) {
    Renderer renderer({ColorMode::kBasic16, mode});
    ScreenState screen;
    for (int i = 0; i < 2000; ++i) screen.cells[i] = {uint8_t(i % 256), uint8_t(i / 8 % 256)};
    std::string out;
    renderer.Frame(screen, out);
    for (unsigned char byte : out) ASSERT_LT(byte, 0x80) << int(mode);
  }
}

// Box drawing comes from the line-drawing set; ASCII has one printable byte
// for every code.
TEST(GlyphTableTest, BoxDrawingUsesTheLineDrawingSetAndAsciiIsPrintable) {
  for (int code = 0; code < 256; ++code) {
    char32_t unicode = Cp437ToUnicode(uint8_t(code));
    Glyph line = GlyphFor(GlyphMode::kLineDrawing, uint8_t(code));
    if (unicode >= 0x2500 && unicode <= 0x256C) {
      EXPECT_EQ(line.charset, Charset::kGraphics) << code;
    }
    Glyph ascii = GlyphFor(GlyphMode::kAscii, uint8_t(code));
    ASSERT_EQ(ascii.size, 1) << code;
    EXPECT_TRUE(ascii.bytes[0] >= 0x20 && ascii.bytes[0] < 0x7F) << code;
    EXPECT_NE(ascii.charset, Charset::kGraphics) << code;
  }
}

TEST(GlyphTableTest, StandIns) {
  struct Case {
    uint8_t code;
    char line_drawing;  // the DEC byte, or the ASCII stand-in
    bool graphics;
    char ascii;
  };
  const Case cases[] = {
      {24, '^', false, '^'},   // upwards arrow
      {25, 'v', false, 'v'},   // downwards arrow
      {26, '>', false, '>'},   // rightwards arrow
      {27, '<', false, '<'},   // leftwards arrow
      {177, 'a', true, '#'},   // medium shade: checkerboard
      {186, 'x', true, '|'},   // double vertical
      {205, 'q', true, '='},   // double horizontal
      {201, 'l', true, '+'},   // double down and right
      {219, 'a', true, '#'},   // full block
      {130, 'e', false, 'e'},  // e acute: its base letter
      {0, ' ', false, ' '},    // code 0 shows a blank
      {'A', 'A', false, 'A'},  // ASCII as itself
  };
  for (const Case& c : cases) {
    Glyph line = GlyphFor(GlyphMode::kLineDrawing, c.code);
    EXPECT_EQ(line.bytes[0], c.line_drawing) << int(c.code);
    EXPECT_EQ(line.charset == Charset::kGraphics, c.graphics) << int(c.code);
    EXPECT_EQ(GlyphFor(GlyphMode::kAscii, c.code).bytes[0], c.ascii) << int(c.code);
  }
  EXPECT_EQ(GlyphFor(GlyphMode::kUnicode, 205).View(), "\u2550");
  EXPECT_EQ(GlyphFor(GlyphMode::kUnicode, 1).View(), "\u263A");
}

TEST(ColorTableTest, EveryColorInEveryMode) {
  for (int color = 0; color < 16; ++color) {
    SCOPED_TRACE(color);
    // The sixteen basic colours: 30-37 and their bright forms 90-97.
    const int ansi = reference::AnsiColor(color);
    const int basic = (ansi < 8 ? 30 : 90 - 8) + ansi;
    EXPECT_EQ(ColorParameters(ColorMode::kBasic16, color, false), std::to_string(basic));
    EXPECT_EQ(ColorParameters(ColorMode::kBasic16, color, true), std::to_string(basic + 10));
    // The nearest entry of the fixed 256-colour palette.
    const reference::Color rgb = reference::PcColor(color);
    const std::string index = std::to_string(reference::NearestFixedEntry(rgb));
    EXPECT_EQ(ColorParameters(ColorMode::kPalette256, color, false), "38;5;" + index);
    EXPECT_EQ(ColorParameters(ColorMode::kPalette256, color, true), "48;5;" + index);
    // The colour itself.
    const std::string components =
        std::to_string(rgb.red) + ";" + std::to_string(rgb.green) + ";" + std::to_string(rgb.blue);
    EXPECT_EQ(ColorParameters(ColorMode::kTrueColor, color, false), "38;2;" + components);
    EXPECT_EQ(ColorParameters(ColorMode::kTrueColor, color, true), "48;2;" + components);
  }
}

TEST(ColorTableTest, MonochromeKeepsTheMeaningInReverseBoldAndBlink) {
  struct Case {
    uint8_t attribute;
    bool reverse, bold, blink;
  };
  const Case cases[] = {
      {0x07, false, false, false},  // light grey on black
      {0x70, true, false, false},   // an edit area: black on light grey
      {0x71, true, false, false},   // blue on light grey
      {0x1F, false, true, false},   // white on blue
      {0x3F, false, true, false},   // white on cyan
      {0x30, true, false, false},   // black on cyan
      {0x4E, false, true, false},   // yellow on red
      {0x8F, false, true, true},    // blinking white on black
      {0x00, false, false, false},  // black on black
  };
  for (const Case& c : cases) {
    Pen pen = PenFor(ColorMode::kMonochrome, c.attribute);
    EXPECT_EQ(pen.reverse(), c.reverse) << int(c.attribute);
    EXPECT_EQ(pen.bold(), c.bold) << int(c.attribute);
    EXPECT_EQ(pen.blink(), c.blink) << int(c.attribute);
    EXPECT_EQ(pen.foreground(), -1);
    EXPECT_EQ(pen.background(), -1);
  }
}

TEST(ColorTableTest, ShortestPenChange) {
  struct Case {
    ColorMode mode;
    uint8_t from, to;
    const char* sgr;
  };
  const Case cases[] = {
      {ColorMode::kBasic16, 0x1F, 0x1F, ""},
      {ColorMode::kBasic16, 0x1F, 0x9F, "\x1b[5m"},
      {ColorMode::kBasic16, 0x1F, 0x17, "\x1b[37m"},
      {ColorMode::kBasic16, 0x1F, 0x7F, "\x1b[47m"},
      {ColorMode::kBasic16, 0x9F, 0x70, "\x1b[0;30;47m"},  // reset beats blink off
      {ColorMode::kPalette256, 0x07, 0x1E, "\x1b[38;5;227;48;5;19m"},
      {ColorMode::kTrueColor, 0x07, 0x1E, "\x1b[38;2;255;255;85;48;2;0;0;170m"},
      {ColorMode::kMonochrome, 0x07, 0x70, "\x1b[7m"},
      {ColorMode::kMonochrome, 0x07, 0x0F, "\x1b[1m"},
      {ColorMode::kMonochrome, 0x70, 0x07, "\x1b[m"},
      {ColorMode::kMonochrome, 0x8F, 0x07, "\x1b[m"},
      {ColorMode::kMonochrome, 0x07, 0x8F, "\x1b[5;1m"},
      {ColorMode::kMonochrome, 0x0F, 0x70, "\x1b[0;7m"},
      {ColorMode::kMonochrome, 0x17, 0x01, ""},  // the same look
  };
  // The change chosen for a glyph, and sent: the bytes weighed are the bytes sent.
  const auto sent = [](ColorMode mode, const Pen& from, const Pen& to) {
    const PenChange change = CheapestPenChange(mode, from, to, PenUse::kGlyph);
    std::string out;
    AppendPenChange(mode, from, change, out);
    EXPECT_EQ(change.size, out.size()) << out;
    return out;
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sent(c.mode, PenFor(c.mode, c.from), PenFor(c.mode, c.to)), c.sgr)
        << int(c.mode) << " " << int(c.from) << " to " << int(c.to);
  }
  EXPECT_EQ(sent(ColorMode::kBasic16, Pen{}, PenFor(ColorMode::kBasic16, 0x07)), "\x1b[37;40m");
}

class EraseTest : public RendererTest {
 protected:
  EraseTest() : RendererTest({ColorMode::kBasic16, GlyphMode::kUnicode, true, false}) {}
};

// A run of blanks between glyphs is erased only where the erase and the move
// over the erased cells take fewer bytes than writing the blanks.
TEST_F(EraseTest, BlanksAreWrittenUnlessErasingThemIsShorter) {
  const struct {
    int blanks;
    const char* sent;
  } cases[] = {
      {5, "\x1b[6D     d"},               // CSI 5 X and CSI 5 C: 8 bytes
      {8, "\x1b[9D        d"},            // 8 bytes either way: written
      {12, "\x1b[11G\x1b[12X\x1b[23Gd"},  // 10 bytes against 12
  };
  for (const auto& c : cases) {
    Render();
    Fill(6, 11, std::string(size_t(c.blanks), 'b') + "c", 0x07);
    Render();
    Fill(6, 11, std::string(size_t(c.blanks), ' ') + "d", 0x07);
    EXPECT_EQ(Render(), c.sent) << c.blanks;
  }
}

// A run of like glyphs goes as a repeat (REP) only once the terminal, asked,
// has confirmed that it has it, and only for a single-byte glyph: some
// terminals drop repeats of others.
TEST(RepeatTest, RunsAreRepeatedOnlyWhereTheTerminalConfirmedIt) {
  const struct {
    bool ask, confirmed;
    uint8_t code;
    std::string_view glyph;
    bool repeated;
  } cases[] = {
      {true, true, '-', "-", true},
      {true, false, '-', "-", false},      // not confirmed
      {false, true, '-', "-", false},      // confirmed unasked: not believed
      {true, true, 205, "\u2550", false},  // ═: three bytes in UTF-8
  };
  for (const auto& c : cases) {
    Renderer renderer({ColorMode::kBasic16, GlyphMode::kUnicode, false, false, c.ask});
    if (c.confirmed) renderer.AllowRepeats();
    ScreenState screen;
    std::string out;
    renderer.Frame(screen, out);
    screen.changes.Clear();
    for (int column = 1; column <= 80; ++column) screen.At(4, column).code = c.code;
    screen.changes.Mark(4, 1, 80);
    out.clear();
    renderer.Frame(screen, out);
    std::string sent = "\x1b[4H" + std::string(c.glyph);
    for (int column = 2; column <= 80 && !c.repeated; ++column) sent += c.glyph;
    if (c.repeated) sent += "\x1b[79b";
    EXPECT_EQ(out, sent) << c.ask << c.confirmed << int(c.code);
  }
}

}  // namespace
}  // namespace sweatly
