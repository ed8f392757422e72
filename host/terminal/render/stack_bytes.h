// A few bytes of terminal output gathered on the stack: the renderer builds
// and weighs many short sequences a frame, and they should not allocate.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace sweatly {

// Holds up to kCapacity bytes; what would not fit is dropped.
template <std::size_t kCapacity>
class StackBytes {
  static_assert(kCapacity <= UINT8_MAX, "the size is kept in one byte");

 public:
  void Append(std::string_view bytes) {
    const std::size_t count = std::min(bytes.size(), kCapacity - size_);
    std::copy_n(bytes.begin(), count, bytes_.begin() + size_);
    size_ = static_cast<uint8_t>(size_ + count);
  }
  void Append(char byte) {
    if (size_ < kCapacity) bytes_[size_++] = byte;
  }
  // The names a string has, for code that writes to either.
  void push_back(char byte) { Append(byte); }
  void append(std::string_view bytes) { Append(bytes); }
  std::string_view View() const { return {bytes_.data(), size_}; }
  std::size_t size() const { return size_; }

 private:
  // Only the first size_ bytes are ever read: the rest is left as it is.
  std::array<char, kCapacity> bytes_;
  uint8_t size_ = 0;
};

}  // namespace sweatly
