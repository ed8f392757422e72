// The UTF-8 writer against the reader, which breaks every ill-formed or
// overlong sequence: each scalar reads back whole from what is written, in
// the shortest form.
#include "host/common/utf8_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "host/common/utf8_reader.h"

namespace sweatly {
namespace {

size_t Utf8Length(char32_t scalar) {
  if (scalar < 0x80) return 1;
  if (scalar < 0x800) return 2;
  if (scalar < 0x10000) return 3;
  return 4;
}

TEST(Utf8WriterTest, EveryScalarReadsBackInItsShortestForm) {
  int wrong = 0;
  for (char32_t scalar = 0; scalar <= 0x10FFFF; ++scalar) {
    if (scalar >= 0xD800 && scalar <= 0xDFFF) continue;  // surrogates are no scalars
    std::string bytes = "x";                             // appended, not overwritten
    AppendUtf8(scalar, bytes);
    size_t at = 1;
    const bool back = bytes.size() == 1 + Utf8Length(scalar) && ReadScalar(bytes, at) == scalar &&
                      at == bytes.size();
    if (!back && wrong++ < 5) ADD_FAILURE() << "U+" << std::hex << uint32_t(scalar);
  }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace sweatly
