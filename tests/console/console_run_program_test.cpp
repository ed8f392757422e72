// RunProgram: the orderly end, the error stop with its report line, and the
// exit status of each.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "console/colors.h"
#include "console/errors.h"
#include "console/run_program.h"
#include "tests/support/test_console.h"

namespace sweatly {
namespace {

// Checks how RunProgram runs a callable on the console and turns the way it ends into a result.
// EndProgram or a plain return gives status 0 and no report, while an ErrorStop gives status 1, a
// report line on the screen and an explanation in the result only. Both ends present the final
// screen and drain the tones once; other exceptions leave RunProgram. Tests that run several
// programs do so on the fixture's one console, so each run starts from the screen the last one
// left.
class RunProgramTest : public ::testing::Test {
 protected:
  // Runs a program that places the cursor and then stops with the error.
  ProgramResult StopAt(int row, int column, ErrorStop stop) {
    return RunProgram(t.console, [&](Console& console) {
      // Yellow on blue differs from the report's light gray, so a report written in the program's
      // own colors would be noticed.
      console.SetColor(kYellow, kBlue);
      console.SetCursor(row, column);
      throw stop;
    });
  }
  // Looks at the last screen handed to the host, not at the console's current state.
  void ExpectDisplayAt(int row, int column) {
    EXPECT_EQ(t.host.last_presented().display_row, row);
    EXPECT_EQ(t.host.last_presented().display_column, column);
  }

  TestConsole t;
};

TEST_F(RunProgramTest, EndProgramIsANormalEnd) {
  const ProgramResult result = RunProgram(t.console, [](Console& console) {
    console.WriteText("bye");
    EndProgram();
  });
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.report, "");
  EXPECT_EQ(t.host.drain_count(), 1);
  EXPECT_EQ(t.host.present_count(), 1);
  EXPECT_EQ(RowText(t.host.last_presented(), 1).substr(0, 4), "bye ");
  ExpectDisplayAt(1, 4);
}

TEST_F(RunProgramTest, NormalEndAfterClearScreenLeavesTheCursorHome) {
  t.FillRows();
  const ProgramResult result = RunProgram(t.console, [](Console& console) {
    console.SetCursor(12, 40);
    console.ClearScreen();
    EndProgram();
  });
  EXPECT_EQ(result.exit_status, 0);
  // Every cell must be a blank (code 32) in attribute 7, so none of the letters from FillRows may
  // remain.
  for (const Cell& cell : t.host.last_presented().cells) ASSERT_EQ(cell, (Cell{32, 7}));
  ExpectDisplayAt(1, 1);
}

TEST_F(RunProgramTest, ErrorReportGoesBelowTheCursorInLightGray) {
  t.FillRows();
  const ProgramResult result = StopAt(10, 20, ErrorStop{6, 5678});
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.report, "Error 6 at pgm-ctr: 5678");
  // FillRows gives each row its own letter, A for row 1 and K for row 11. The report is 24
  // characters long and replaces only those cells, so 56 letters remain and the cursor ends in
  // column 25.
  EXPECT_EQ(t.Row(11), "Error 6 at pgm-ctr: 5678" + std::string(56, 'K'));
  for (int column = 1; column <= 24; ++column) EXPECT_EQ(t.AttributeAt(11, column), 7);
  EXPECT_EQ(t.AttributeAt(11, 25), 7);  // the rest of the row as it was
  EXPECT_EQ(t.Row(10), std::string(80, 'J'));
  EXPECT_EQ(t.Row(1), std::string(80, 'A'));
  ExpectDisplayAt(11, 25);
  EXPECT_EQ(t.host.drain_count(), 1);
}

// The explanation is for the shell: the screen keeps only the report line.
TEST_F(RunProgramTest, ErrorStopExplainsItsNumberOffTheScreen) {
  t.FillRows();
  const ProgramResult result = StopAt(10, 20, ErrorStop{6, 5678});
  EXPECT_EQ(result.explanation,
            "error 6: a number or the total does not fit in -32768..32767 (the weight is in "
            "pounds, the time in minutes)");
  EXPECT_EQ(t.Row(12), std::string(80, 'L'));
  EXPECT_EQ(t.Row(11).substr(24), std::string(56, 'K'));
  EXPECT_EQ(RunProgram(t.console, [](Console&) { EndProgram(); }).explanation, "");
}

// Each error the program raises has words of its own; only 6 comes from
// what was typed, the others are faults of the program.
TEST_F(RunProgramTest, EveryRaisedErrorHasItsOwnExplanation) {
  std::set<std::string> seen;
  for (const int number :
       {kErrorIllegalArgument, kErrorIndexOutOfRange, kErrorDivisionByZero, kErrorTextTooLong}) {
    const std::string explanation = StopAt(3, 1, ErrorStop{number, 12}).explanation;
    EXPECT_TRUE(explanation.starts_with("error " + std::to_string(number) + ": ")) << explanation;
    EXPECT_TRUE(explanation.ends_with("please report it)")) << explanation;
    // The text is kept from the colon on, without the number. Two errors with the same words would
    // therefore fall together in the set and make it smaller than 4.
    seen.insert(explanation.substr(explanation.find(':')));
  }
  EXPECT_EQ(seen.size(), 4u);
  // A number without words of its own gets the general explanation.
  EXPECT_EQ(StopAt(3, 1, ErrorStop{300, 12}).explanation,
            "error 300: an unexpected error (a fault in the program, not in what was typed: "
            "please report it)");
}

TEST_F(RunProgramTest, PlaceZeroAndLargeNumbersPrintNoPlace) {
  EXPECT_EQ(StopAt(3, 1, ErrorStop{6, 0}).report, "Error 6");
  // Has to be read before the next stop, which puts its own report on the same row.
  EXPECT_EQ(t.TextAt(4, 1, 8), "Error 6 ");
  EXPECT_EQ(StopAt(3, 1, ErrorStop{300, 12}).report, "Error 300");
  // 255 still prints its place, while 300 does not, even with the same place 12.
  EXPECT_EQ(StopAt(3, 1, ErrorStop{255, 12}).report, "Error 255 at pgm-ctr: 12");
}

TEST_F(RunProgramTest, ErrorOnTheBottomRowsScrollsAndReportsOnRow24) {
  // From either row the step to a new line scrolls rows 1 to 24 up by one: the A row is lost, X
  // moves from row 24 to 23, and row 25 stays. The report has 22 characters, so the cursor ends in
  // column 23.
  for (const int row : {24, 25}) {
    t.FillRows();
    const ProgramResult result = StopAt(row, 5, ErrorStop{5, 42});
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(t.Row(1), std::string(80, 'B')) << "row " << row;
    EXPECT_EQ(t.Row(23), std::string(80, 'X'));
    EXPECT_EQ(t.Row(24), "Error 5 at pgm-ctr: 42" + std::string(58, ' '));
    EXPECT_EQ(t.Row(25), std::string(79, 'Y') + " ");
    ExpectDisplayAt(24, 23);
  }
}

TEST_F(RunProgramTest, ErrorWhilePendingScrollsTwice) {
  t.FillRows();
  const ProgramResult result = RunProgram(t.console, [](Console& console) {
    console.SetCursor(24, 80);
    // Filling the last cell of row 24 leaves a scroll pending. The report first carries out that
    // scroll and then starts a new line with another, so the row with the z ends on row 22.
    console.WriteText("z");
    RaiseError(6);
  });
  EXPECT_EQ(t.Row(1), std::string(80, 'C'));
  EXPECT_EQ(t.Row(22), std::string(79, 'X') + "z");
  EXPECT_EQ(t.Row(23), std::string(80, ' '));
  EXPECT_EQ(t.TextAt(24, 1, 6), "Error ");
  EXPECT_EQ(result.exit_status, 1);
}

TEST_F(RunProgramTest, ConsoleRefusalReportsThePlaceOfTheCall) {
  // The place passed to the refused call becomes the number in the report, here 109.
  const auto body = [](Console& console) { console.SetCursor(0, 1, ErrorPlace::kResultCursor); };
  const ProgramResult result = RunProgram(t.console, body);
  EXPECT_EQ(result.report, "Error 5 at pgm-ctr: 109");
}

TEST_F(RunProgramTest, ProgramThatReturnsEndsNormally) {
  EXPECT_EQ(RunProgram(t.console, [](Console&) {}).exit_status, 0);
  EXPECT_EQ(t.host.drain_count(), 1);
}

TEST_F(RunProgramTest, OtherExceptionsPassThrough) {
  // With no key typed, PollKey throws the test host's own exception, which is not an ErrorStop and
  // so must reach the caller.
  EXPECT_THROW(RunProgram(t.console, [](Console& console) { console.PollKey(); }), ScriptExhausted);
}

}  // namespace
}  // namespace sweatly
