// Start-up screen, main window, and the loop of calculations: two input
// fields, the activity list, the total, and the closing question.
#include "calculator/calculation_loop.h"

#include "calculator/calculator_state.h"
#include "calculator/calorie_computation.h"
#include "calculator/start_up.h"
#include "console/colors.h"
#include "console/errors.h"
#include "console/keys.h"
#include "console/values.h"
#include "widgets/input_field.h"
#include "widgets/next_key.h"
#include "widgets/pick_list.h"
#include "windows/frame_message.h"

namespace sweatly {

// The places this file raises errors from (console/error_places.h).
using enum ErrorPlace;

namespace {

const Text kWeightPrompt = "Your Current Weight: ";
const Text kMinutesPrompt = "Length Of Time Your Performed Exersize (mins.): ";
const Text kEmptyField = "   ";
const Text kListTitle = "[ Select Exersize ]";
const Text kResultLabel = "TOTAL CALORIES BURNT:";
const Text kQuestion = "[ Do Another Calculation? <Y/N> ]";
constexpr int kHorizontalLine = 196;  // ─, restores the bottom frame line
constexpr int kBlank = 32;
constexpr double kPauseSeconds = 5;

// Where a pass's content stands inside the main window.
constexpr int kContentColumn = 5;    // the prompts and the cleared rows start here
constexpr int kFirstClearedRow = 5;  // rows 5 to 22 are cleared at the start of a pass,
constexpr int kLastClearedRow = 22;  // the result row among them
constexpr int kClearedWidth = 70;    // columns 5 to 74
constexpr int kResultRow = 22;
constexpr int kResultColumn = 29;

// The two input fields: prompts at column 5 of rows 3 and 4, edit areas in
// black on light gray after them.
constexpr InputFieldLayout FieldOnRow(int16_t row) {
  return {
      .row = row,
      .column = kContentColumn,
      .edit_foreground = kBlack,
      .edit_background = kLightGray,
      .base_foreground = kLightGray,
      .base_background = kBlack,
  };
}
constexpr InputFieldLayout kWeightField = FieldOnRow(3);
constexpr InputFieldLayout kMinutesField = FieldOnRow(4);

// The activity list: rows 6 to 17, columns 28 to 54.
constexpr PickListLayout kActivityList{
    .top_row = 6,
    .left_column = 28,
    .visible_rows = 10,
    .list_width = 24,
    .normal_foreground = kLightGray,
    .normal_background = kBlack,
    .highlight_foreground = kBlack,
    .highlight_background = kLightGray,
};

// Every end of the program leaves a clear light grey on black screen.
[[noreturn]] void EndWithClearScreen(Console& console) {
  console.SetColor(kLightGray, kBlack, kEndColors);
  console.ClearScreen();
  EndProgram();
}

// A field's prompt in its base colours and a blank edit area in its edit colours.
void WritePrompt(Console& console, const InputFieldLayout& field, const Text& prompt) {
  console.SetCursor(field.row, field.column, kPromptCursor);
  console.SetColor(field.base_foreground, field.base_background, kPromptColors);
  console.WriteText(prompt);
  console.SetColor(field.edit_foreground, field.edit_background, kPromptAreaColors);
  console.WriteText(kEmptyField);
  console.NewLine();
}

// The prompts with blank edit areas, and rows 5 to 22 cleared inside the frame.
void LayOutPass(Console& console) {
  WritePrompt(console, kWeightField, kWeightPrompt);
  WritePrompt(console, kMinutesField, kMinutesPrompt);
  for (int row = kFirstClearedRow; row <= kLastClearedRow; ++row) {
    console.SetCursor(row, kContentColumn, kClearedRowCursor);
    console.SetColor(kBlack, kBlack, kClearedRowColors);
    console.WriteText(RepeatChar(kClearedWidth, kBlank, kClearedRowBlanks));
    console.NewLine();
  }
}

void ReadFields(Console& console, CalculatorState& state) {
  state.weight_text = kEmptyField;
  state.minutes_text = kEmptyField;
  console.SetColor(kLightGray, kBlack, kFieldsColors);
  InputField(console, kWeightField, kWeightPrompt, state.weight_text, state.exit_key);
  if (state.exit_key == kExitEsc) EndWithClearScreen(console);
  InputField(console, kMinutesField, kMinutesPrompt, state.minutes_text, state.exit_key);
  if (state.exit_key == kExitEsc) EndWithClearScreen(console);
}

void ChooseActivity(Console& console, CalculatorState& state) {
  state.selection = 1;
  PickList(console, kActivityList, kActivityCount, state.selection, kListTitle,
           state.activities.names);
  if (state.selection == -1) EndWithClearScreen(console);
}

void ShowTotal(Console& console, const CalculatorState& state) {
  console.SetCursor(kResultRow, kResultColumn, kResultCursor);
  console.SetColor(kBlack, kLightGray, kResultLabelColors);
  console.WriteText(kResultLabel);
  console.SetColor(kLightGray, kBlack, kResultColors);
  console.WriteNumber(state.total_calories, kResultNumber);
  console.NewLine();
}

// Y or y goes on to the next pass (after restoring the bottom frame line),
// N or n ends the program; any other key sounds the bell and waits on.
void AskForAnother(Console& console, const CalculatorState& state) {
  FrameMessage(console, kBottomCentre, kQuestion, state.windows);
  for (;;) {
    const Text answer = NextKey(console);
    if (answer == "Y" || answer == "y") {
      FrameMessage(console, kBottomCentre,
                   RepeatChar(TextLength(kQuestion), kHorizontalLine, kQuestionErased),
                   state.windows);
      return;
    }
    if (answer == "N" || answer == "n") EndWithClearScreen(console);
    console.WriteText(CharText(code::kBell, kQuestionBell));
  }
}

void RunPass(Console& console, CalculatorState& state) {
  LayOutPass(console);
  ReadFields(console, state);
  ChooseActivity(console, state);
  state.total_calories =
      TotalCalories(state.weight_text, state.minutes_text, state.selection, state.activities);
  ShowTotal(console, state);
  console.Delay(kPauseSeconds, kResultPause);
  AskForAnother(console, state);
}

}  // namespace

void RunCalculator(Console& console) {
  CalculatorState state;
  StartUp(console, state);
  for (;;) RunPass(console, state);
}

}  // namespace sweatly
