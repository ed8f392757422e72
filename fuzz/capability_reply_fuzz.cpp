// Builds a terminal's reply to a capability query (DCS 1 + r name = value
// ST, or DCS 0 + r name ST) from arbitrary bytes, puts it between arbitrary
// terminal input, and checks what the key decoder promises of replies:
// - a reply is never a key: the keys around it are those of the input
//   without it, and it leaves no sequence open;
// - it gives one capability report, of its name and whether the terminal
//   has it, for every name up to eight bytes (the names asked for are
//   shorter), and never a report of another name;
// - the result is the same fed whole, a byte at a time, or in pieces.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "host/terminal/keys/key_decoder.h"
#include "tests/support/key_decoding.h"

namespace {

using sweatly::KeyDecoder;
using Reports = std::vector<KeyDecoder::CapabilityReport>;

constexpr size_t kLongestNameAlwaysRead = 8;

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "capability reply: %s\n", what);
  std::abort();
}

std::string Hex(std::string_view bytes, bool upper) {
  const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string hex;
  for (unsigned char byte : bytes) {
    hex += digits[byte >> 4];
    hex += digits[byte & 15];
  }
  return hex;
}

struct Decoding {
  sweatly::KeyTexts keys;
  Reports capabilities;
  std::vector<KeyDecoder::ModeReport> modes;
  bool pending = false;
  bool operator==(const Decoding&) const = default;
};

// Feeds each part in pieces of the given length (0: whole), with a timeout
// after every part but the last, as the host has after input that stops.
Decoding Decode(const std::vector<std::string_view>& parts, size_t piece) {
  KeyDecoder decoder;
  Decoding result;
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string_view part = parts[i];
    const size_t step = piece == 0 ? part.size() : piece;
    for (size_t at = 0; at < part.size(); at += step)
      decoder.Feed(part.substr(at, step), result.keys);
    if (i + 1 < parts.size()) decoder.Timeout(result.keys);
  }
  result.pending = decoder.Pending();
  decoder.Timeout(result.keys);
  result.capabilities = decoder.TakeCapabilityReports();
  result.modes = decoder.TakeModeReports();
  return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte: whether the terminal has the capability, ST or BEL at
  // the end, a value or none, upper or lower case hexadecimal, the length of
  // the pieces. Then the name, the value, the input before and after the
  // reply, apart at each NUL.
  const uint8_t flags = data[0];
  const bool known = flags & 1;
  const bool ends_with_st = flags & 2;
  const bool has_value = flags & 4;
  const bool upper = flags & 8;
  const size_t piece = 1 + (flags >> 4);
  std::string_view parts[4];
  std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  for (int i = 0; i < 4; ++i) {
    const size_t end = i < 3 ? rest.find('\0') : std::string_view::npos;
    parts[i] = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  const auto [name, value, before, after] = parts;
  const std::string reply = std::string("\x1bP") + (known ? '1' : '0') + "+r" + Hex(name, upper) +
                            (has_value ? "=" + Hex(value, upper) : "") +
                            (ends_with_st ? "\x1b\\" : "\a");

  // Alone: no key, nothing left open, its own report or none.
  const Decoding alone = Decode({reply}, 0);
  Require(alone.keys.empty() && alone.modes.empty() && !alone.pending, "a reply made a key");
  Require(alone.capabilities.size() <= 1, "one reply, several reports");
  const Reports own{{std::string(name), known}};
  if (!name.empty() && name.size() <= kLongestNameAlwaysRead)
    Require(alone.capabilities == own, "a short name not reported as sent");
  else
    Require(alone.capabilities.empty() || alone.capabilities == own, "another name reported");
  Require(Decode({reply}, 1) == alone, "a byte at a time unlike whole");
  Require(Decode({reply}, piece) == alone, "in pieces unlike whole");

  // Between other input: the same keys as without it, and its report
  // between theirs (unless the reports kept are already at their limit).
  const Decoding with = Decode({before, reply, after}, 0);
  const Decoding without = Decode({before, after}, 0);
  Require(
      with.keys == without.keys && with.modes == without.modes && with.pending == without.pending,
      "a reply changed the keys around it");
  const size_t reports_before = Decode({before}, 0).capabilities.size();
  if (without.capabilities.size() < KeyDecoder::kMaxReports) {
    Reports expected = without.capabilities;
    expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(reports_before),
                    alone.capabilities.begin(), alone.capabilities.end());
    Require(with.capabilities == expected, "a reply's report out of place among others");
  }
  Require(Decode({before, reply, after}, 1) == with, "a byte at a time unlike whole, embedded");
  Require(Decode({before, reply, after}, piece) == with, "in pieces unlike whole, embedded");
  return 0;
}
