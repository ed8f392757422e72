/*
 * Decodes UTF-8 strictly, one character at a time. Start turns the lead byte into the number of
 * bytes to come, the top bits of the value and the range allowed for the second byte; Next then
 * shifts in six bits per byte. ReadScalar drives both over a string and handles ASCII itself,
 * since Start refuses it.
 */
#include "host/common/utf8_reader.h"

namespace sweatly {

bool Utf8Reader::Start(uint8_t lead) {
  low_ = 0x80;
  high_ = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    left_ = 1;
    scalar_ = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    left_ = 2;
    scalar_ = lead & 0x0F;
    if (lead == 0xE0) low_ = 0xA0;   // below: overlong
    if (lead == 0xED) high_ = 0x9F;  // above: surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    left_ = 3;
    scalar_ = lead & 0x07;
    if (lead == 0xF0) low_ = 0x90;   // below: overlong
    if (lead == 0xF4) high_ = 0x8F;  // above: beyond U+10FFFF
  } else {
    return false;
  }
  return true;
}

Utf8Reader::Step Utf8Reader::Next(uint8_t byte) {
  if (left_ == 0 || byte < low_ || byte > high_) return Step::kBroken;
  scalar_ = (scalar_ << 6) | (byte & 0x3F);
  low_ = 0x80;
  high_ = 0xBF;
  return --left_ == 0 ? Step::kDone : Step::kMore;
}

std::optional<char32_t> ReadScalar(std::string_view bytes, size_t& at) {
  const auto lead = static_cast<uint8_t>(bytes[at++]);
  if (lead < 0x80) return lead;
  Utf8Reader reader;
  if (!reader.Start(lead)) return std::nullopt;
  // at moves on only when the character completes: after E2 82 41 it is left on 82, so the 41 is
  // not swallowed.
  for (size_t next = at; next < bytes.size(); ++next) {
    switch (reader.Next(static_cast<uint8_t>(bytes[next]))) {
      case Utf8Reader::Step::kMore:
        continue;
      case Utf8Reader::Step::kDone:
        at = next + 1;
        return reader.Scalar();
      case Utf8Reader::Step::kBroken:
        return std::nullopt;
    }
  }
  return std::nullopt;  // cut short
}

}  // namespace sweatly
