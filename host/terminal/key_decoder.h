// Turns the bytes a terminal sends into the key texts of PollKey: one
// character, or code 0 followed by a PC scan code.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sweatly {

class KeyDecoder {
 public:
  // Decodes bytes as they arrive; complete keys are appended to keys in order.
  // Bytes of an unfinished sequence are kept for the next call.
  void Feed(std::string_view bytes, std::vector<std::string>& keys);
  // True while bytes of an unfinished sequence (or a lone Esc) are held.
  bool Pending() const { return !held_.empty(); }
  // No more bytes came in time: a held lone Esc becomes the Esc key, any
  // other unfinished sequence is dropped.
  void Timeout(std::vector<std::string>& keys);

 private:
  std::string held_;
};

}  // namespace sweatly
