// Every place in the program that can raise an error, with the number the
// error report shows after "pgm-ctr:". The numbers are fixed: moving or
// reformatting code changes none of them, a new place takes a number of its
// own, and a place that goes leaves its number unused. Each group of places
// has a hundred of its own. tests/console/error_places_test.cpp fails to
// build when two places share a number.
#pragma once

#include <cstdint>

namespace sweatly {

enum class ErrorPlace : int16_t {
  kNone = 0,  // no place known: the report line ends after the error number

  // The calorie computation: the only places a user can meet, each with error 6
  // (a number or the total outside -32768..32767). They keep the numbers they
  // have always had. (calculator/calorie_computation.cpp)
  kWeightNumber = 28,   // the weight text made a whole number
  kMinutesNumber = 29,  // the minutes text made a whole number
  kActivityRate = 30,   // the picked activity's rate looked up
  kWeightDelta = 31,    // the weight less 150
  kTotal = 34,          // the total stored as a whole number

  // The calculation loop. (calculator/calculation_loop.cpp)
  kEndColors = 101,          // light grey on black before the screen is cleared at the end
  kPromptCursor = 102,       // a field's prompt placed
  kPromptColors = 103,       // a prompt's colours
  kPromptAreaColors = 104,   // the colours of a prompt's blank edit area
  kClearedRowCursor = 105,   // the start of a row cleared for the pass
  kClearedRowColors = 106,   // black on black for a cleared row
  kClearedRowBlanks = 107,   // the blanks of a cleared row
  kFieldsColors = 108,       // light grey on black before the fields are read
  kResultCursor = 109,       // the result line placed
  kResultLabelColors = 110,  // the result label's colours
  kResultColors = 111,       // the total's colours
  kResultNumber = 112,       // the total written
  kQuestionErased = 113,     // the frame line that takes the closing question's place
  kQuestionBell = 114,       // the bell for a key that answers nothing
  kResultPause = 115,        // the pause before the closing question

  // Start-up. (calculator/start_up.cpp)
  kStartColors = 201,  // light grey on black at start-up

  // The input field. (widgets/input_field.cpp)
  kFieldPromptCursor = 301,      // the field's prompt placed
  kFieldFirstCell = 302,         // the field's first cell, before its text is written
  kFieldStart = 303,             // the cursor back on the first cell
  kFieldCellRead = 304,          // a cell of the edit area read
  kFieldBaseColors = 305,        // the field's base colours
  kFieldLeft = 306,              // the cursor one cell left
  kFieldRight = 307,             // the cursor one cell right
  kFieldHome = 308,              // the cursor on the first cell
  kFieldEnd = 309,               // the cursor on the last cell
  kFieldDeleteJoin = 310,        // the cells after a delete, with a blank at the end
  kFieldDeleteWrite = 311,       // the cursor on the first cell to write them
  kFieldDeleteBack = 312,        // the cursor back where it was
  kFieldBackspace = 313,         // the cursor on the cell before, to blank it
  kFieldBackspaceBack = 314,     // the cursor left on the blanked cell
  kInsertIndicatorCursor = 315,  // the insert indicator placed
  kInsertIndicatorBlanks = 316,  // the blanks that hide the insert indicator
  kInsertIndicatorBack = 317,    // the cursor back in the field
  kFieldEditColors = 318,        // the field's edit colours
  kFieldInsertRead = 319,        // a cell read for an insert
  kFieldInsertWrite = 320,       // the cursor on the first cell to write the shifted cells
  kFieldInsertNext = 321,        // the cursor after the inserted character
  kFieldOverwriteLast = 322,     // the cursor kept on the last cell
  kFieldCellText = 323,          // a cell's character made a text
  kFieldInsertText = 324,        // a shifted cell's character made a text

  // The pick list. (widgets/pick_list.cpp)
  kListTitleColumn = 401,      // the title's column, centred on the list
  kListTitleCursor = 402,      // the title placed
  kListRowCursor = 403,        // a list row placed, as the window is drawn
  kListHighlightCursor = 404,  // the highlighted row placed
  kListNormalColors = 405,     // an item's normal colours
  kListHighlightColors = 406,  // the highlighted item's colours
  kListItemTooLong = 407,      // an item longer than the list is wide
  kListItemIndex = 408,        // an item looked up by its number
  kListThumbErase = 409,       // the scroll bar's thumb erased
  kListNoItems = 410,          // the thumb's place in a list of no items
  kListThumbOffset = 411,      // the thumb's row within the bar
  kListThumbDraw = 412,        // the thumb drawn

  // The window stack and its screen save. (windows/window_stack.cpp)
  kWindowBottomSum = 501,      // a window's top plus its height
  kWindowBottom = 502,         // a window's bottom row
  kWindowRightSum = 503,       // a window's left plus its width
  kWindowRight = 504,          // a window's right column
  kSaveNextCell = 505,         // the next entry for a saved cell
  kSaveCell = 506,             // a covered cell saved
  kSaveColumnWordShift = 507,  // the left column times 256
  kSaveColumnWordSum = 508,    // the column word: the left column times 256 plus the width
  kSaveRowWordShift = 509,     // the top row times 256
  kSaveRowWordSum = 510,       // the row word: the top row times 256 plus the height
  kSaveNextColumnWord = 511,   // the entry for the column word
  kSaveColumnWord = 512,       // the column word saved
  kSaveNextRowWord = 513,      // the entry for the row word
  kSaveRowWord = 514,          // the row word saved
  kReadRowWord = 515,          // the top window's row word read
  kReadColumnWordIndex = 516,  // the entry below the top one
  kReadColumnWord = 517,       // the top window's column word read

  // The frame message. (windows/frame_message.cpp)
  kMessageColors = 601,  // the message's colours, taken from the frame
  kMessageCursor = 602,  // the message placed on the frame line

  // The box drawing. (console/draw_box.cpp)
  kBoxColors = 701,           // a box's colours
  kBoxCursor = 702,           // a piece of the box placed
  kBoxHighlightColors = 703,  // a highlighted piece's colours
  kBoxPiece = 704,            // a piece of the box written
  kBoxColorsAgain = 705,      // the box's colours again after a highlighted piece
};

}  // namespace sweatly
