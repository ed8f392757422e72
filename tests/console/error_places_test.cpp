// The table of error places: no two places share a number. A switch over
// every place does not compile when two of its cases have one value, and
// warns (an error in CI's builds) when a place is left out of it.
#include "console/error_places.h"

#include <gtest/gtest.h>

namespace sweatly {
namespace {

using enum ErrorPlace;

constexpr bool IsAPlace(ErrorPlace place) {
  switch (place) {
    case kNone:
    case kWeightNumber:
    case kMinutesNumber:
    case kActivityRate:
    case kWeightDelta:
    case kTotal:
    case kEndColors:
    case kPromptCursor:
    case kPromptColors:
    case kPromptAreaColors:
    case kClearedRowCursor:
    case kClearedRowColors:
    case kClearedRowBlanks:
    case kFieldsColors:
    case kResultCursor:
    case kResultLabelColors:
    case kResultColors:
    case kResultNumber:
    case kQuestionErased:
    case kQuestionBell:
    case kResultPause:
    case kStartColors:
    case kFieldPromptCursor:
    case kFieldFirstCell:
    case kFieldStart:
    case kFieldCellRead:
    case kFieldBaseColors:
    case kFieldLeft:
    case kFieldRight:
    case kFieldHome:
    case kFieldEnd:
    case kFieldDeleteJoin:
    case kFieldDeleteWrite:
    case kFieldDeleteBack:
    case kFieldBackspace:
    case kFieldBackspaceBack:
    case kInsertIndicatorCursor:
    case kInsertIndicatorBlanks:
    case kInsertIndicatorBack:
    case kFieldEditColors:
    case kFieldInsertRead:
    case kFieldInsertWrite:
    case kFieldInsertNext:
    case kFieldOverwriteLast:
    case kFieldCellText:
    case kFieldInsertText:
    case kListTitleColumn:
    case kListTitleCursor:
    case kListRowCursor:
    case kListHighlightCursor:
    case kListNormalColors:
    case kListHighlightColors:
    case kListItemTooLong:
    case kListItemIndex:
    case kListThumbErase:
    case kListNoItems:
    case kListThumbOffset:
    case kListThumbDraw:
    case kWindowBottomSum:
    case kWindowBottom:
    case kWindowRightSum:
    case kWindowRight:
    case kSaveNextCell:
    case kSaveCell:
    case kSaveColumnWordShift:
    case kSaveColumnWordSum:
    case kSaveRowWordShift:
    case kSaveRowWordSum:
    case kSaveNextColumnWord:
    case kSaveColumnWord:
    case kSaveNextRowWord:
    case kSaveRowWord:
    case kReadRowWord:
    case kReadColumnWordIndex:
    case kReadColumnWord:
    case kMessageColors:
    case kMessageCursor:
    case kBoxColors:
    case kBoxCursor:
    case kBoxHighlightColors:
    case kBoxPiece:
    case kBoxColorsAgain:
      return true;
  }
  return false;
}

TEST(ErrorPlaces, EachPlaceHasANumberOfItsOwn) {
  EXPECT_FALSE(IsAPlace(static_cast<ErrorPlace>(-1)));
  EXPECT_TRUE(IsAPlace(kTotal));
  EXPECT_EQ(static_cast<int>(kNone), 0);  // 0 is kept for "no place known"
}

}  // namespace
}  // namespace sweatly
