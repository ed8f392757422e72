// The renderer's bytes for small changes, its colour and glyph tables, and
// what it shows on a terminal too small for the screen.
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

  std::string Render() {
    std::string out;
    renderer_.Frame(screen_, out);
    return out;
  }

  void Fill(int row, int column, std::string_view text, uint8_t attribute) {
    for (char c : text) screen_.At(row, column++) = {uint8_t(c), attribute};
  }

  Renderer renderer_;
  ScreenState screen_;  // blanks in light grey on black, no cursor
};

TEST_F(RendererTest, FrameThatChangesNothingSendsNothing) {
  EXPECT_NE(Render(), "");
  EXPECT_EQ(Render(), "");
  screen_.At(3, 3).code = 'x';
  screen_.At(3, 3).code = ' ';
  EXPECT_EQ(Render(), "");
  screen_.cursor_visible = true;
  EXPECT_NE(Render(), "");
  EXPECT_EQ(Render(), "");
}

TEST_F(RendererTest, ChangedCellsGoWithTheCheapestMoves) {
  Render();
  screen_.At(5, 10).code = 'x';
  EXPECT_EQ(Render(), "\x1b[5;10Hx");
  screen_.At(5, 11).code = 'y';
  EXPECT_EQ(Render(), "y");  // the cursor is already there
  screen_.At(5, 13).code = 'z';
  EXPECT_EQ(Render(), " z");  // the unchanged blank is cheaper than a move
  screen_.At(5, 10).code = 'w';
  EXPECT_EQ(Render(), "\x1b[4Dw");
  screen_.At(6, 1).code = 'v';
  EXPECT_EQ(Render(), "\n\rv");  // line feed, carriage return
  screen_.At(6, 1).code = 'u';
  EXPECT_EQ(Render(), "\ru");
  screen_.At(5, 12).code = 't';
  EXPECT_EQ(Render(), "\x1b[5;12Ht");  // as short as up and right
}

TEST_F(RendererTest, PenChangesOnlyWhereTheLookChanges) {
  Render();
  Fill(3, 1, "ab", 0x1F);
  Fill(3, 3, "c", 0x1E);
  Fill(3, 4, " ", 0x17);  // a blank shows no foreground: the pen stays
  Fill(3, 5, "d", 0x9E);
  EXPECT_EQ(Render(), "\x1b[3H\x1b[97;44mab\x1b[93mc \x1b[5md");
}

// Some terminals draw the cursor in the colours of the cell under it: a blank
// there gets its foreground too, among glyphs as at a row's end.
TEST_F(RendererTest, BlankUnderTheCursorTakesItsWholePen) {
  Render();
  Fill(3, 1, "ab", 0x1F);
  Fill(3, 3, " ", 0x1E);
  Fill(3, 4, "c", 0x1F);
  screen_.cursor_visible = true;
  screen_.display_row = 3;
  screen_.display_column = 3;
  EXPECT_EQ(Render(), "\x1b[3H\x1b[97;44mab\x1b[93m \x1b[97mc\b\b\x1b[?25h");
}

TEST_F(RendererTest, SwappedColorsGoAsReverseVideoAndBlanksTakeOnlyTheirBackground) {
  Render();
  Fill(5, 1, "abc", 0x70);
  EXPECT_EQ(Render(), "\x1b[5H\x1b[7mabc");  // black on light grey: the swap of the pen
  Fill(5, 1, "abc", 0x07);
  EXPECT_EQ(Render(), "\r\x1b[27mabc");
  // A blank shows no foreground: white stays in the pen for the y after it.
  Fill(6, 1, "x", 0x1F);
  Fill(6, 2, " ", 0x47);
  Fill(6, 3, "y", 0x4F);
  EXPECT_EQ(Render(), "\n\r\x1b[97;44mx\x1b[41m y");
}

// Under reverse video the foreground shows as the background: a blank, and a
// glyph in the swapped colours, may keep it and change one colour.
TEST_F(RendererTest, ReverseVideoStaysWhereOneColourChangeShowsTheCell) {
  Render();
  Fill(5, 1, "ab", 0x70);
  Fill(5, 3, " ", 0x47);  // red blank: the foreground set to red
  Fill(5, 4, "c", 0x47);  // light grey on red: the background set to light grey
  EXPECT_EQ(Render(), "\x1b[5H\x1b[7mab\x1b[31m \x1b[47mc");
}

TEST_F(RendererTest, CursorIsHiddenWhileCellsAreWrittenElsewhere) {
  screen_.cursor_visible = true;
  screen_.display_row = 10;
  screen_.display_column = 20;
  Render();
  screen_.At(3, 3).code = 'q';
  EXPECT_EQ(Render(), "\x1b[?25l\x1b[3;3Hq\x1b[10;20H\x1b[?25h");
  // Typing at the cursor: it only steps along the cell it writes.
  screen_.At(10, 20).code = '5';
  screen_.display_column = 21;
  EXPECT_EQ(Render(), "5");
  screen_.display_column = 22;
  EXPECT_EQ(Render(), "\x1b[C");
  screen_.cursor_visible = false;
  EXPECT_EQ(Render(), "\x1b[?25l");
}

TEST_F(RendererTest, BottomRightCellIsPushedIntoPlace) {
  Render();
  screen_.At(24, 80).code = 'Z';
  // Written in column 79, moved right by an inserted blank, column 79 again.
  EXPECT_EQ(Render(), "\bZ\b\x1b[@ ");  // the repaint left the cursor in column 80
}

TEST_F(RendererTest, RowsBeyondTheTerminalAreNotSent) {
  Render();
  screen_.At(25, 1).code = 'x';
  EXPECT_EQ(Render(), "");
  renderer_.Resize(25, 80);
  EXPECT_NE(Render().find('x'), std::string::npos);
}

TEST_F(RendererTest, SizeNoticeBelowTheMinimumAndTheScreenBackWhenLarger) {
  Render();
  renderer_.Resize(20, 70);
  EXPECT_EQ(Render(),
            "\x1b[?25l\x1b[m\x1b[H\x1b[2J\x1b[37;40m\x1b[10;5H"
            "Sweatly needs a terminal of at least 80x24; this one is 70x20.");
  Fill(1, 1, "Hello", 0x1F);
  EXPECT_EQ(Render(), "");
  renderer_.Resize(24, 80);
  std::string repaint = Render();
  EXPECT_EQ(repaint.rfind("\x1b[?25l\x1b[m\x1b[H\x1b[2J", 0), 0u) << repaint;
  EXPECT_NE(repaint.find("\x1b[97;44mHello"), std::string::npos) << repaint;
  EXPECT_GE(repaint.size(), 1920u);  // every cell in explicit colours
}

// The host repaints from the renderer's own record of the last screen given:
// it must hold what was given while the notice showed, and nothing before
// the first screen.
TEST_F(RendererTest, RedrawRepaintsTheLastScreenGivenWhole) {
  std::string out;
  renderer_.Redraw(out);
  EXPECT_EQ(out, "");
  Fill(1, 1, "Hello", 0x1F);
  screen_.changes.Mark(1, 1, 5);
  Render();
  screen_.changes.Clear();
  renderer_.Resize(20, 70);
  renderer_.Redraw(out);
  EXPECT_NE(out.find("needs a terminal"), std::string::npos) << out;
  Fill(2, 1, "World", 0x4E);
  screen_.changes.Mark(2, 1, 5);
  EXPECT_EQ(Render(), "");
  screen_.changes.Clear();
  Fill(1, 1, "Jelly", 0x1F);  // never marked: the record keeps "Hello"
  renderer_.Resize(25, 80);
  out.clear();
  renderer_.Redraw(out);
  EXPECT_EQ(out.rfind("\x1b[?25l\x1b[m\x1b[H\x1b[2J", 0), 0u) << out;
  EXPECT_NE(out.find("Hello"), std::string::npos) << out;
  EXPECT_NE(out.find("World"), std::string::npos) << out;
  out.clear();
  renderer_.Redraw(out);
  EXPECT_EQ(out, "");  // the terminal shows it already
}

TEST_F(RendererTest, InvalidateRepaintsWhole) {
  Render();
  renderer_.Invalidate();
  std::string repaint = Render();
  EXPECT_EQ(repaint.rfind("\x1b[?25l\x1b[m\x1b[H\x1b[2J\x1b[37;40m", 0), 0u) << repaint;
  EXPECT_GE(repaint.size(), 1920u);
}

class LineDrawingTest : public RendererTest {
 protected:
  LineDrawingTest() : RendererTest({ColorMode::kBasic16, GlyphMode::kLineDrawing}) {}
};

TEST_F(LineDrawingTest, ShiftsToTheLineDrawingSetOnlyWhenNeeded) {
  Render();
  const uint8_t frame[] = {201, 205, 'X', 205, 187, 'x', 179};
  for (int i = 0; i < 7; ++i) screen_.At(2, 1 + i).code = frame[i];
  // X reads the same in both sets; x does not.
  EXPECT_EQ(Render(), "\x1b[2H\x0elqXqk\x0fx\x0ex\x0f");
}

TEST_F(LineDrawingTest, OnlyBytesFromUnderscoreOnLeaveTheLineDrawingSet) {
  Render();
  const uint8_t row[] = {201, 24, 205, 22, 205};  // ╔ ↑ ═ ▬ ═
  for (int i = 0; i < 5; ++i) screen_.At(2, 1 + i).code = row[i];
  // ^ (0x5E) is the last byte both sets share; _ (0x5F) is a blank in the DEC set.
  EXPECT_EQ(Render(), "\x1b[2H\x0el^q\x0f_\x0eq\x0f");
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
    EXPECT_EQ(pen.reverse, c.reverse) << int(c.attribute);
    EXPECT_EQ(pen.bold, c.bold) << int(c.attribute);
    EXPECT_EQ(pen.blink, c.blink) << int(c.attribute);
    EXPECT_EQ(pen.foreground, -1);
    EXPECT_EQ(pen.background, -1);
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
  for (const Case& c : cases) {
    std::string out;
    AppendPenChange(c.mode, PenFor(c.mode, c.from), PenFor(c.mode, c.to), out);
    EXPECT_EQ(out, c.sgr) << int(c.mode) << " " << int(c.from) << " to " << int(c.to);
  }
  std::string out;
  AppendPenChange(ColorMode::kBasic16, Pen{}, PenFor(ColorMode::kBasic16, 0x07), out);
  EXPECT_EQ(out, "\x1b[37;40m");
}

class EraseAndRepeatTest : public RendererTest {
 protected:
  EraseAndRepeatTest() : RendererTest({ColorMode::kBasic16, GlyphMode::kUnicode, true, true}) {}
};

TEST_F(EraseAndRepeatTest, RunsGoAsRepeatsAndErases) {
  // The first frame erases everything in the colour of the most blanks.
  for (Cell& cell : screen_.cells) cell = {32, 0x17};
  screen_.At(24, 40).code = 'x';
  EXPECT_EQ(Render(), "\x1b[?25l\x1b[0;37;44m\x1b[H\x1b[2J\x1b[24;40Hx");
  for (int column = 1; column <= 80; ++column) screen_.At(4, column) = {'-', 0x17};
  EXPECT_EQ(Render(), "\x1b[4H-\x1b[79b");
  // Multi-byte glyphs are never repeated: some terminals drop such repeats.
  std::string double_line;
  for (int column = 1; column <= 80; ++column) {
    screen_.At(4, column) = {205, 0x17};
    double_line += "\u2550";
  }
  EXPECT_EQ(Render(), "\x1b[4H" + double_line);
  for (int column = 1; column <= 80; ++column) screen_.At(4, column) = {32, 0x17};
  EXPECT_EQ(Render(), "\r\x1b[K");  // the cursor stayed on the row's last column
  for (int column = 11; column <= 50; ++column) screen_.At(6, column) = {'a', 0x17};
  screen_.At(6, 60).code = 'b';
  Render();
  for (int column = 11; column <= 50; ++column) screen_.At(6, column) = {32, 0x17};
  EXPECT_EQ(Render(), "\x1b[11G\x1b[40X");
  screen_.At(6, 60).code = ' ';
  EXPECT_EQ(Render(), "\x1b[60G ");  // one blank: shorter than an erase
  for (int row = 1; row <= 25; ++row) screen_.At(row, 1) = {'x', 0x17};
  Render();
  for (int row = 10; row <= 25; ++row) screen_.At(row, 1) = {32, 0x17};
  screen_.At(24, 40).code = ' ';
  EXPECT_EQ(Render(), "\x1b[10H\x1b[J");
  // Erasing elsewhere leaves the shown cursor alone: it is not hidden.
  screen_.cursor_visible = true;
  screen_.display_row = 3;
  screen_.display_column = 5;
  Render();
  for (int column = 11; column <= 50; ++column) screen_.At(6, column) = {'a', 0x17};
  Render();
  for (int column = 11; column <= 50; ++column) screen_.At(6, column) = {32, 0x17};
  EXPECT_EQ(Render(), "\x1b[6;11H\x1b[K\x1b[3;5H");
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

// An erase takes only the background, and some terminals take reverse video
// or blink into it too: neither may be on while it is sent.
TEST_F(EraseAndRepeatTest, EraseNeverRunsUnderReverseVideoOrBlink) {
  Render();
  for (int column = 1; column <= 50; ++column) screen_.At(6, column) = {'a', 0x07};
  screen_.At(6, 60) = {'b', 0x07};
  Render();
  for (int column = 4; column <= 50; ++column) screen_.At(6, column) = {32, 0x07};
  Fill(6, 1, "xyz", 0x70);
  EXPECT_EQ(Render(), "\r\x1b[7mxyz\x1b[27m\x1b[47X");
  for (int column = 1; column <= 50; ++column) screen_.At(6, column) = {'a', 0x07};
  Render();
  for (int column = 4; column <= 50; ++column) screen_.At(6, column) = {32, 0x07};
  Fill(6, 1, "xyz", 0x87);
  EXPECT_EQ(Render(), "\r\x1b[5mxyz\x1b[25m\x1b[47X");
  // Reverse video over swapped colours shows these blanks, but an erase
  // must not be sent under it.
  for (int column = 1; column <= 50; ++column) screen_.At(6, column) = {'a', 0x07};
  Render();
  for (int column = 4; column <= 50; ++column) screen_.At(6, column) = {32, 0x70};
  Fill(6, 1, "xyz", 0x70);
  EXPECT_EQ(Render(), "\r\x1b[7mxyz\x1b[47;27m\x1b[47X");
}

// The repaint erases in the colour of the most blanks; blinking blanks do
// not count, since an erase cannot blink.
TEST_F(EraseAndRepeatTest, RepaintErasesInTheColourOfMostSteadyBlanks) {
  for (Cell& cell : screen_.cells) cell = {32, 0x97};
  for (int row = 1; row <= 5; ++row) {
    for (int column = 1; column <= 80; ++column) screen_.At(row, column) = {32, 0x47};
  }
  for (int row = 20; row <= 24; ++row) {
    for (int column = 1; column <= 80; ++column) screen_.At(row, column) = {32, 0x27};
  }
  screen_.At(24, 80) = {32, 0x47};
  std::string repaint = Render();
  EXPECT_EQ(repaint.rfind("\x1b[?25l\x1b[0;37;41m\x1b[H\x1b[2J", 0), 0u) << repaint;
  // On a wider terminal the columns beside the screen show the black border:
  // only black blanks count, and with none the erase is black.
  renderer_.Resize(24, 100);
  repaint = Render();
  EXPECT_EQ(repaint.rfind("\x1b[?25l\x1b[0;37;40m\x1b[H\x1b[2J", 0), 0u) << repaint;
}

}  // namespace
}  // namespace sweatly
