// The UTF-8 reader on its own: the edges of every sequence length, and the
// overlong, surrogate, out-of-range, truncated and stray sequences it must
// break instead of reading.
#include "host/common/utf8_reader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace sweatly {
namespace {

TEST(Utf8ReaderTest, ReadsWellFormedCharactersAndBreaksTheRest) {
  struct Case {
    std::string bytes;
    std::optional<char32_t> scalar;
    size_t after;  // where reading goes on
  };
  const Case cases[] = {
      {"A", U'A', 1},
      {"\x7F", 0x7F, 1},
      {"\xC2\x80", 0x80, 2},         // the shortest two-byte form
      {"\xDF\xBF", 0x7FF, 2},        // the longest
      {"\xE0\xA0\x80", 0x800, 3},    // the shortest three-byte form
      {"\xE2\x96\x92x", 0x2592, 3},  // medium shade, a byte after it
      {"\xED\x9F\xBF", 0xD7FF, 3},   // just below the surrogates
      {"\xEE\x80\x80", 0xE000, 3},   // just above them
      {"\xEF\xBF\xBF", 0xFFFF, 3},
      {"\xF0\x90\x80\x80", 0x10000, 4},       // the shortest four-byte form
      {"\xF4\x8F\xBF\xBF", 0x10FFFF, 4},      // the last scalar
      {"\xC0\x80", std::nullopt, 1},          // overlong: two bytes for U+0000
      {"\xC1\xBF", std::nullopt, 1},          // overlong: two bytes for U+007F
      {"\xE0\x9F\xBF", std::nullopt, 1},      // overlong: three bytes for U+07FF
      {"\xF0\x8F\xBF\xBF", std::nullopt, 1},  // overlong: four bytes for U+FFFF
      {"\xED\xA0\x80", std::nullopt, 1},      // surrogate U+D800
      {"\xED\xBF\xBF", std::nullopt, 1},      // surrogate U+DFFF
      {"\xF4\x90\x80\x80", std::nullopt, 1},  // U+110000
      {"\xF5\x80\x80\x80", std::nullopt, 1},  // a lead past U+10FFFF
      {"\xFF", std::nullopt, 1},
      {"\xC2", std::nullopt, 1},  // truncated: the end comes first
      {"\xE2\x96", std::nullopt, 1},
      {"\xF0\x9F\x98", std::nullopt, 1},
      {"\xE2\x41\x42", std::nullopt, 1},  // truncated: a byte that cannot continue
      {"\xC3\xC3\xA9", std::nullopt, 1},  // a new lead in place of a continuation
      {"\x80", std::nullopt, 1},          // a stray continuation byte
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.bytes));
    size_t at = 0;
    EXPECT_EQ(ReadScalar(c.bytes, at), c.scalar);
    EXPECT_EQ(at, c.after);
  }
}

// Byte by byte, as the key decoder feeds it: a refused byte is not taken,
// and a new lead starts afresh after a character cut short.
TEST(Utf8ReaderTest, StepsTakeOneByteAtATime) {
  Utf8Reader reader;
  EXPECT_FALSE(reader.Start(0x80));
  EXPECT_FALSE(reader.Start('A'));
  ASSERT_TRUE(reader.Start(0xED));
  EXPECT_EQ(reader.Next(0xA0), Utf8Reader::Step::kBroken);  // a surrogate
  ASSERT_TRUE(reader.Start(0xE2));
  EXPECT_EQ(reader.Next(0xA0), Utf8Reader::Step::kMore);  // the bound of 0xED is gone
  EXPECT_EQ(reader.Next(0x82), Utf8Reader::Step::kDone);
  EXPECT_EQ(reader.Scalar(), U'\u2802');
  EXPECT_EQ(reader.Next(0x80), Utf8Reader::Step::kBroken);  // nothing left to continue
  ASSERT_TRUE(reader.Start(0xF0));
  EXPECT_EQ(reader.Next(0x9F), Utf8Reader::Step::kMore);
  EXPECT_EQ(reader.Next(0xC0), Utf8Reader::Step::kBroken);
  EXPECT_EQ(reader.Next(0x98), Utf8Reader::Step::kMore);  // the refused byte left no trace
  EXPECT_EQ(reader.Next(0x80), Utf8Reader::Step::kDone);
  EXPECT_EQ(reader.Scalar(), U'\U0001F600');
}

}  // namespace
}  // namespace sweatly
