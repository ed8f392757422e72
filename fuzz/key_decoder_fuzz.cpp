// Feeds arbitrary terminal input to the key decoder, whole and cut into
// pieces, and checks that the pieces decode exactly as the whole stream
// (keys, mode reports and capability reports alike),
// that no key handed over is no key, and that a timeout leaves the decoder
// ready for fresh input.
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
using sweatly::KeyTexts;
using Keys = std::vector<std::string>;

struct Decoding {
  KeyTexts keys;
  bool pending = false;
  std::vector<KeyDecoder::ModeReport> reports;
  std::vector<KeyDecoder::CapabilityReport> capabilities;
  bool operator==(const Decoding&) const = default;
};

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "key decoder: %s\n", what);
  std::abort();
}

// Pieces of 0 to 15 bytes from a small generator seeded by the input.
std::vector<size_t> PieceLengths(uint32_t seed, size_t total) {
  std::vector<size_t> lengths;
  uint32_t state = seed * 2654435761u + 1;
  for (size_t sum = 0; sum < total; sum += lengths.back()) {
    state = state * 1103515245u + 12345u;
    lengths.push_back((state >> 16) % 16);
  }
  return lengths;
}

Decoding DecodeInPieces(std::string_view stream, const std::vector<size_t>& lengths) {
  KeyDecoder decoder;
  Decoding result;
  FeedInPieces(decoder, stream, lengths, result.keys);
  result.pending = decoder.Pending();
  decoder.Timeout(result.keys);
  Require(!decoder.Pending(), "still pending after a timeout");
  // After the timeout the next byte is read afresh.
  KeyTexts after;
  decoder.Feed("a", after);
  Require(after == Keys{"a"}, "a timeout left a sequence open");
  result.reports = decoder.TakeModeReports();
  result.capabilities = decoder.TakeCapabilityReports();
  return result;
}

// No key comes out as the empty text.
bool IsKeyText(const std::string& key) {
  return !key.empty();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte picks the cut points, the rest is the terminal's input.
  uint32_t seed = data[0];
  std::string_view stream(reinterpret_cast<const char*>(data) + 1, size - 1);

  Decoding whole = DecodeInPieces(stream, {});
  for (const std::string& key : whole.keys) Require(IsKeyText(key), "not a key text");
  // Every key is made of at least one byte of its own.
  Require(whole.keys.size() <= stream.size(), "more keys than bytes");

  Require(DecodeInPieces(stream, PieceLengths(seed, stream.size())) == whole,
          "pieces decode unlike the whole stream");
  Require(DecodeInPieces(stream, std::vector<size_t>(stream.size(), 1)) == whole,
          "single bytes decode unlike the whole stream");
  return 0;
}
