// Texts, reals stored into 16 bits, and checked 16-bit arithmetic.
#include "console/values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "console/errors.h"
#include "tests/support/test_console.h"

namespace sweatly {
namespace {

// The error number an action stops with, or 0 when it returns.
int ErrorOf(const std::function<void()>& action) {
  // An empty result means the action ran to its end, so a check for an error number fails against
  // 0 when the expected stop never comes.
  const auto stop = CatchErrorStop(action);
  return stop ? stop->number : 0;
}

TEST(Texts, CharTextAndCharCodeCoverAllByteCodes) {
  // The round trip includes code 0, which must still count as one character, and 128 to 255, which
  // must come back positive rather than as negative signed chars.
  for (int code = 0; code < 256; ++code) {
    const Text text = CharText(code);
    ASSERT_EQ(TextLength(text), 1);
    EXPECT_EQ(CharCode(text), code);
  }
  // Only the first character counts: 'A' is 65 and the b is ignored.
  EXPECT_EQ(CharCode("Ab"), 65);
  EXPECT_EQ(ErrorOf([] { CharText(256); }), kErrorIllegalArgument);
  EXPECT_EQ(ErrorOf([] { CharText(-1); }), kErrorIllegalArgument);
  // An empty text has no first character; it is refused rather than answered with 0, which is the
  // code of a real character.
  EXPECT_EQ(ErrorOf([] { CharCode(""); }), kErrorIllegalArgument);
}

TEST(Texts, ErrorsNameThePlaceTheCallerGave) {
  const auto stop = CatchErrorStop([] { CharText(300, ErrorPlace::kBoxPiece); });
  // The next line dereferences the result, so the test must end here if nothing was caught.
  ASSERT_TRUE(stop);
  EXPECT_EQ(stop->place, static_cast<int>(ErrorPlace::kBoxPiece));
  EXPECT_EQ(CatchErrorStop([] { CharText(300); })->place, 0);  // no place given: none known
}

TEST(Texts, RightPart) {
  // A count beyond the length gives the whole text, while a negative one is refused below rather
  // than taken as 0.
  EXPECT_EQ(RightPart("abc", 5), "abc");
  EXPECT_EQ(RightPart("abc", 3), "abc");
  EXPECT_EQ(RightPart("abc", 2), "bc");
  EXPECT_EQ(RightPart("abc", 0), "");
  EXPECT_EQ(RightPart("", 4), "");
  EXPECT_EQ(ErrorOf([] { RightPart("abc", -1); }), kErrorIllegalArgument);
}

TEST(Texts, RepeatChar) {
  EXPECT_EQ(RepeatChar(0, 32), "");
  EXPECT_EQ(RepeatChar(3, '*'), "***");
  EXPECT_EQ(RepeatChar(2, 205), "\xcd\xcd");
  // The limit is written out as a number, so a change of the constant shows up here.
  EXPECT_EQ(TextLength(RepeatChar(kMaxTextLength, 32)), 32750);
  EXPECT_EQ(ErrorOf([] { RepeatChar(32751, 32); }), kErrorTextTooLong);
  EXPECT_EQ(ErrorOf([] { RepeatChar(-1, 32); }), kErrorIllegalArgument);
  EXPECT_EQ(ErrorOf([] { RepeatChar(3, 256); }), kErrorIllegalArgument);
  EXPECT_EQ(ErrorOf([] { RepeatChar(3, -1); }), kErrorIllegalArgument);
  // Both arguments are bad: 40000 is too long and 300 is no character code. The illegal argument
  // must win, so the code has to be checked before the length.
  EXPECT_EQ(ErrorOf([] { RepeatChar(40000, 300); }), kErrorIllegalArgument);
}

TEST(Texts, JoinStopsPast32750Characters) {
  // Two halves make exactly the limit, 2 * 16375 = 32750; one more character in either gives 32751
  // and must stop.
  const Text half(16375, 'a');
  EXPECT_EQ(Join("ab", "cd"), "abcd");
  EXPECT_EQ(TextLength(Join(half, half)), 32750);
  EXPECT_EQ(TextLength(Join(Text(32750, 'a'), "")), 32750);
  EXPECT_EQ(ErrorOf([&] { Join(half, half + "b"); }), kErrorTextTooLong);
  EXPECT_EQ(ErrorOf([] { Join(Text(32750, 'a'), "x"); }), kErrorTextTooLong);
}

TEST(Texts, CompareByUnsignedBytesThenLength) {
  struct Case {
    Text a, b;
    int order;
  };
  // The first differing byte decides before length does, so "b" comes after "abc". "\x80" against
  // "a" would turn out -1 if bytes were compared as signed chars. Texts holding a zero byte are
  // built from lists, because a literal would end at that byte.
  const Case cases[] = {{"", "", 0},
                        {"abc", "abc", 0},
                        {"a", "b", -1},
                        {"b", "a", 1},
                        {"ab", "abc", -1},
                        {"abc", "ab", 1},
                        {"", "a", -1},
                        {"\x80", "a", 1},
                        {"\xff", "\x7f", 1},
                        {"b", "abc", 1},
                        {Text{'\0', 72}, " ", -1},
                        {"A", "a", -1},
                        {Text{'\0'}, "", 1},
                        {Text{'\0', 80}, Text{'\0', 72}, 1}};
  for (const Case& c : cases) {
    // The result is compared exactly, so it must be -1, 0 or 1, not just a number of the right
    // sign.
    EXPECT_EQ(CompareTexts(c.a, c.b), c.order) << '"' << c.a << "\" vs \"" << c.b << '"';
  }
}

TEST(Texts, BlankAndTildeBoundThePrintableCharacters) {
  for (int code = 0; code < 256; ++code) {
    const Text text = CharText(code);
    const bool inside = CompareTexts(" ", text) <= 0 && CompareTexts(text, "~") <= 0;
    EXPECT_EQ(inside, code >= 32 && code <= 126) << code;
  }
}

TEST(StoreInt16, RoundsToNearestWithTiesToEven) {
  // Rounding comes before the range check: -32768.5 lies halfway between -32769 and -32768, goes
  // to the even -32768 and so fits.
  const std::pair<long double, int16_t> cases[] = {{0.5, 0},
                                                   {1.5, 2},
                                                   {2.5, 2},
                                                   {3.5, 4},
                                                   {-2.5, -2},
                                                   {-0.5, 0},
                                                   {-1.5, -2},
                                                   {2.4999, 2},
                                                   {2.5001, 3},
                                                   {-7.6, -8},
                                                   {32767.4, 32767},
                                                   {-32768.5, -32768},
                                                   {0.49999999999999999L, 0},
                                                   {1e-30L, 0},
                                                   {-0.0L, 0},
                                                   {32766.5, 32766},
                                                   {-32767.5, -32768}};
  for (const auto& [value, whole] : cases) EXPECT_EQ(StoreInt16(value), whole) << value;
}

TEST(StoreInt16, RefusesWhatDoesNotFitAfterRounding) {
  // The limits are not symmetric: 32767.5 ties to the even 32768 and is refused, though -32768.5
  // is accepted. NaN compares false with everything, so a test only for too low or too high would
  // let it through.
  const long double refused[] = {32767.5,
                                 32768,
                                 -32768.6L,
                                 -32769,
                                 1e10,
                                 std::numeric_limits<long double>::infinity(),
                                 -std::numeric_limits<long double>::infinity(),
                                 std::numeric_limits<long double>::quiet_NaN()};
  for (const long double value : refused) {
    EXPECT_EQ(ErrorOf([&] { StoreInt16(value); }), kErrorOverflow) << value;
  }
}

TEST(Int16Arithmetic, StopsWhenTheResultLeaves16Bits) {
  EXPECT_EQ(Add16(32766, 1), 32767);
  EXPECT_EQ(Add16(-32767, -1), -32768);
  EXPECT_EQ(Sub16(-1, 32767), -32768);
  EXPECT_EQ(Sub16(5, 7), -2);
  // -256 * 128 is exactly -32768 and fits; 256 * 128 = 32768 does not. Likewise 181 * 181 = 32761
  // fits and 182 * 182 = 33124 does not.
  EXPECT_EQ(Mul16(-256, 128), -32768);
  EXPECT_EQ(Mul16(181, 181), 32761);
  EXPECT_EQ(Mul16(-3, -4), 12);
  // Negating -32768, by subtraction from 0 or by multiplying by -1, gives 32768, which has no
  // place in 16 bits.
  for (const auto& action : std::initializer_list<std::function<void()>>{
           [] { Add16(32767, 1); }, [] { Add16(-32768, -1); }, [] { Sub16(-32768, 1); },
           [] { Sub16(0, -32768); }, [] { Mul16(256, 128); }, [] { Mul16(182, 182); },
           [] { Mul16(-32768, -1); }}) {
    EXPECT_EQ(ErrorOf(action), kErrorOverflow);
  }
}

TEST(Floor, GivesTheLargestWholeNumberNotAbove) {
  EXPECT_EQ(Floor(2.0), 2.0);
  EXPECT_EQ(Floor(2.7), 2.0);
  // Negative values tell flooring from cutting off the decimals, which would give -112 here and 0
  // for -0.5.
  EXPECT_EQ(Floor(-112.75), -113.0);
  EXPECT_EQ(Floor(-0.5), -1.0);
}

}  // namespace
}  // namespace sweatly
