// The terminal key decoder driven as a test or fuzzer drives it: its keys
// kept as the key texts PollKey makes of them, its bytes fed in pieces.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "console/keys.h"
#include "host/common/key_queue.h"
#include "host/terminal/keys/key_decoder.h"

namespace sweatly {

// The keys a decoder hands over, as key texts, in order; compared and
// printed as the vector of texts it is.
struct KeyTexts : KeySink, std::vector<std::string> {
  void Add(Key key) override { push_back(KeyText(key)); }
};

// Feeds bytes in pieces of the given lengths (cut short at the end), and
// what is left in one last piece.
inline void FeedInPieces(KeyDecoder& decoder, std::string_view bytes,
                         const std::vector<size_t>& lengths, KeySink& keys) {
  size_t at = 0;
  for (size_t length : lengths) {
    length = std::min(length, bytes.size() - at);
    decoder.Feed(bytes.substr(at, length), keys);
    at += length;
  }
  decoder.Feed(bytes.substr(at), keys);
}

}  // namespace sweatly
