// The calculator as a user drives it: start-up screen, passes typed key by
// key, the result line, the pause, the closing question and every end.
#include "calculator/calculation_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculator/banner.h"
#include "calculator/start_up.h"
#include "console/run_program.h"
#include "tests/support/test_console.h"

namespace sweatly {
namespace {

const std::string kQuestion = "[ Do Another Calculation? <Y/N> ]";
const std::string kLabel = "TOTAL CALORIES BURNT:";
constexpr uint8_t kBase = 0x07;  // light grey on black
constexpr uint8_t kEdit = 0x70;  // black on light grey
const std::string kBottomFrameLine = char(192) + std::string(78, char(196)) + char(217);

struct Pass {
  std::string weight;   // typed, then Enter
  std::string minutes;  // typed, then Enter
  int activity;         // reached with Down keys, then Enter
};

// One run of the calculator on a fresh test host.
struct CalculatorRun {
  void TypePass(const Pass& pass) {
    t.host.TypeText(pass.weight + "\r" + pass.minutes + "\r");
    for (int i = 1; i < pass.activity; ++i) t.host.PressKey(scan::kDown);
    t.host.TypeText("\r");
  }

  // Runs until the calculator ends or waits for a key the script lacks;
  // returns whether it ended.
  bool Run() {
    try {
      result = RunProgram(t.console, RunCalculator);
    } catch (const ScriptExhausted&) {
      return false;
    }
    return true;
  }

  const Cell& At(int row, int column) const { return t.console.Screen().At(row, column); }

  // The codes and the attribute of a run of cells on one row.
  void ExpectCells(int row, int column, const std::string& text, uint8_t attribute) const {
    EXPECT_EQ(t.TextAt(row, column, static_cast<int>(text.size())), text) << "row " << row;
    for (int i = 0; i < static_cast<int>(text.size()); ++i) {
      EXPECT_EQ(t.AttributeAt(row, column + i), attribute) << row << "," << column + i;
    }
  }

  // Both prompts with blank edit areas, rows 5-22 cleared in columns 5-74 only.
  void ExpectFreshPass() const {
    ExpectCells(3, 5, "Your Current Weight: ", kBase);
    ExpectCells(3, 26, "   ", kEdit);
    ExpectCells(4, 5, "Length Of Time Your Performed Exersize (mins.): ", kBase);
    ExpectCells(4, 53, "   ", kEdit);
    for (int row = 5; row <= 22; ++row) {
      ExpectCells(row, 5, std::string(70, ' '), 0x00);
      ExpectCells(row, 2, "   ", kBase);  // the window's own interior
      ExpectCells(row, 75, "     ", kBase);
      EXPECT_EQ(At(row, 1).code, 179);
      EXPECT_EQ(At(row, 80).code, 179);
    }
  }

  void ExpectClearedEnd() const {
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_TRUE(result.report.empty());
    for (const Cell& cell : t.console.Screen().cells) ASSERT_EQ(cell, (Cell{32, kBase}));
  }

  TestConsole t;
  ProgramResult result;
};

TEST(StartUpTest, SavesTheBannerLinesAndOpensTheMainWindow) {
  TestConsole t;
  CalculatorState state;
  t.console.SetCursor(25, 1);
  t.console.WriteText("gone after the clearing");
  StartUp(t.console, state);

  const std::string line1 = BannerLine();
  const std::string line2 = "Standby....Loading Information";
  ASSERT_EQ(line1.size(), 46u);
  for (int column = 1; column <= 80; ++column) {
    const char c1 = column <= 46 ? line1[column - 1] : ' ';
    const char c2 = column <= 30 ? line2[column - 1] : ' ';
    EXPECT_EQ(state.windows.screen_save.At(column), 0x0700 + static_cast<uint8_t>(c1)) << column;
    EXPECT_EQ(state.windows.screen_save.At(80 + column), 0x0700 + static_cast<uint8_t>(c2))
        << column;
  }
  EXPECT_EQ(state.windows.screen_save.At(1920), 0x0720);
  EXPECT_EQ(state.windows.screen_save.At(1921), 336);
  EXPECT_EQ(state.windows.screen_save.At(1922), 280);
  EXPECT_EQ(state.windows.screen_save_top, 1922);
  EXPECT_EQ(state.activities.names[19], "Walking (4mph)");

  const std::string message = BannerMessage();
  ASSERT_EQ(message.size(), 50u);
  EXPECT_EQ(message, "[ " + line1 + " ]");
  EXPECT_EQ(t.Row(1), char(218) + std::string(14, char(196)) + message +
                          std::string(14, char(196)) + char(191));
  EXPECT_EQ(t.Row(2), char(179) + std::string(78, ' ') + char(179));
  EXPECT_EQ(t.Row(24), kBottomFrameLine);
  EXPECT_EQ(t.Row(25), std::string(80, ' '));
  for (int row = 1; row <= 24; ++row) {
    for (int column = 1; column <= 80; ++column) ASSERT_EQ(t.AttributeAt(row, column), kBase);
  }
  EXPECT_FALSE(t.console.Screen().cursor_visible);
}

TEST(CalculatorTest, FirstPassLaysOutPromptsAndWaitsInTheWeightField) {
  CalculatorRun run;
  EXPECT_FALSE(run.Run());
  run.ExpectFreshPass();
  EXPECT_EQ(run.t.TextAt(1, 16, 50), BannerMessage());
  const ScreenState& screen = run.t.console.Screen();
  EXPECT_TRUE(screen.cursor_visible);
  EXPECT_EQ(screen.row, 3);
  EXPECT_EQ(screen.column, 26);
}

// Every row of the result table, and a few typed oddities, as a user types them.
TEST(CalculatorTest, ShowsTheTotalAfterTheLabel) {
  struct Case {
    Pass pass;
    std::string shown;  // from column 50
  };
  const Case cases[] = {
      {{"150", "30", 1}, " 198 "},     {{"151", "30", 1}, " 199 "}, {{"149", "30", 1}, " 197 "},
      {{"100", "60", 1}, " 257 "},     {{"100", "10", 6}, " 46 "},  {{"100", "50", 17}, " 240 "},
      {{"200", "45", 12}, " 705 "},    {{"175", "30", 7}, " 63 "},  {{"150", "999", 14}, " 17316 "},
      {{"250", "999", 14}, " 29437 "}, {{"275", "1", 3}, " 8 "},    {{"275", "3", 3}, " 22 "},
      {{"25", "5", 3}, " 2 "},         {{"25", "3", 3}, " 2 "},     {{"0", "30", 1}, "-10 "},
      {{"8", "60", 14}, " 6 "},        {{"7", "60", 14}, "-1 "},    {{"150", "0", 1}, " 0 "},
      {{"150", "-5", 1}, "-33 "},      {{"", "30", 1}, "-10 "},     {{"", "", 1}, " 0 "},
      {{" 15", "30", 1}, " 11 "},      {{"150", "2.5", 1}, " 13 "}, {{"abc", "20", 20}, "-7 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pass.weight + " / " + c.pass.minutes + " / " + std::to_string(c.pass.activity));
    CalculatorRun run;
    run.TypePass(c.pass);
    EXPECT_FALSE(run.Run());
    run.ExpectCells(22, 29, kLabel, kEdit);
    run.ExpectCells(22, 50, c.shown, kBase);
    EXPECT_EQ(run.At(22, 50 + static_cast<int>(c.shown.size())).attribute, 0x00);
  }
}

TEST(CalculatorTest, PausesNinetyOneTicksThenAsksInTheBottomFrameLine) {
  CalculatorRun run;
  run.TypePass({"150", "30", 1});
  EXPECT_FALSE(run.Run());
  EXPECT_EQ(run.t.host.waits(), (std::vector<uint64_t>{91}));
  run.ExpectCells(24, 24, kQuestion, kBase);
  EXPECT_EQ(run.At(24, 23).code, 196);
  EXPECT_EQ(run.At(24, 57).code, 196);
  EXPECT_FALSE(run.t.console.Screen().cursor_visible);
  // The last pick list stays drawn with the chosen item highlighted.
  EXPECT_EQ(run.At(6, 28).code, 201);
  run.ExpectCells(7, 29, "Badminton", kEdit);
}

TEST(CalculatorTest, YesRestoresTheFrameLineAndStartsAClearedPass) {
  for (const char* yes : {"y", "Y"}) {
    SCOPED_TRACE(yes);
    CalculatorRun run;
    run.t.host.TypeText("150");
    run.t.host.PressKey(scan::kInsert);  // "INS" over the banner stays for good
    run.TypePass({"", "30", 1});
    run.t.host.TypeText(yes);
    EXPECT_FALSE(run.Run());
    EXPECT_EQ(run.t.Row(24), kBottomFrameLine);
    run.ExpectFreshPass();
    const std::string banner = BannerMessage();
    EXPECT_EQ(run.t.TextAt(1, 16, 44), banner.substr(0, 44));
    run.ExpectCells(1, 60, "INS", kBase);
    EXPECT_EQ(run.t.TextAt(1, 63, 3), banner.substr(47, 3));
    EXPECT_EQ(run.t.host.waits().size(), 1u);
  }
}

TEST(CalculatorTest, NoEndsWithAClearScreen) {
  for (const char* no : {"n", "N"}) {
    SCOPED_TRACE(no);
    CalculatorRun run;
    run.TypePass({"150", "30", 1});
    run.t.host.TypeText(no);
    EXPECT_TRUE(run.Run());
    run.ExpectClearedEnd();
  }
}

TEST(CalculatorTest, OtherAnswersSoundTheBellAndChangeNothing) {
  CalculatorRun asked;
  asked.TypePass({"150", "30", 1});
  EXPECT_FALSE(asked.Run());

  CalculatorRun run;
  run.TypePass({"150", "30", 1});
  run.t.host.TypeText("x\r\x1b 1");
  run.t.host.PressKey(scan::kUp);
  run.t.host.PressKey(scan::kF1);
  EXPECT_FALSE(run.Run());
  EXPECT_EQ(run.t.host.tones().size(), asked.t.host.tones().size() + 7);
  const ScreenState& screen = run.t.console.Screen();
  EXPECT_EQ(screen.cells, asked.t.console.Screen().cells);
  EXPECT_EQ(screen.row, asked.t.console.Screen().row);
  EXPECT_EQ(screen.column, asked.t.console.Screen().column);
}

TEST(CalculatorTest, KeysTypedDuringThePauseAnswerAtOnce) {
  CalculatorRun run;
  run.TypePass({"150", "30", 1});
  run.t.host.during_sleep = [](TestHost& host) { host.TypeText("xy"); };
  EXPECT_FALSE(run.Run());
  ASSERT_EQ(run.t.host.tones().size(), 1u);  // x: one bell, once the question shows
  EXPECT_EQ(run.t.host.tones()[0].tick, 91u);
  run.ExpectFreshPass();  // y: the next pass
}

TEST(CalculatorTest, EscInEitherFieldOrTheListEndsWithoutComputing) {
  for (const char* keys : {"\x1b", "150\r\x1b", "150\r30\r\x1b"}) {
    SCOPED_TRACE(std::string(keys).size());
    CalculatorRun run;
    run.t.host.TypeText(keys);
    EXPECT_TRUE(run.Run());
    run.ExpectClearedEnd();
    EXPECT_TRUE(run.t.host.waits().empty());
  }
}

TEST(CalculatorTest, UpOrDownLeavesTheWeightFieldBlank) {
  for (uint8_t scan_code : {scan::kDown, scan::kUp}) {
    CalculatorRun run;
    run.t.host.TypeText("150");
    run.t.host.PressKey(scan_code);
    run.t.host.TypeText("30\r\r");
    EXPECT_FALSE(run.Run());
    EXPECT_EQ(run.t.TextAt(3, 26, 3), "150");    // still shown
    EXPECT_EQ(run.t.TextAt(22, 50, 4), "-10 ");  // but the weight counted as 0
  }
}

// The report line stands below the output cursor and the result line is
// not written.
TEST(CalculatorTest, OverflowStopsWithError6AndNoResult) {
  struct Case {
    Pass pass;
    int report_row;  // below the thumb, the pick list's last write
    const char* report;
  };
  // The places are fixed numbers: the weight's, the minutes', the total's.
  const Case cases[] = {{{"4E4", "30", 1}, 8, "Error 6 at pgm-ctr: 28"},
                        {{"30", "1E5", 1}, 8, "Error 6 at pgm-ctr: 29"},
                        {{"300", "999", 14}, 14, "Error 6 at pgm-ctr: 34"}};
  for (const auto& [pass, report_row, expected_report] : cases) {
    SCOPED_TRACE(pass.weight + " / " + pass.minutes);
    CalculatorRun run;
    run.TypePass(pass);
    ASSERT_TRUE(run.Run());
    EXPECT_EQ(run.result.exit_status, 1);
    const std::string& report = run.result.report;
    EXPECT_EQ(report, expected_report);
    EXPECT_EQ(run.t.TextAt(report_row, 1, static_cast<int>(report.size())), report);
    EXPECT_EQ(run.t.TextAt(22, 29, 21), std::string(21, ' '));
    EXPECT_EQ(run.At(6, 28).code, 201);  // the rest of the screen is kept
    EXPECT_TRUE(run.t.host.waits().empty());
  }
}

}  // namespace
}  // namespace sweatly
