// The bytes of one frame as the renderer gathers them: a buffer kept from
// frame to frame, whose appends are a bounds test and a copy, where a
// string's take a call each (a frame appends a few bytes many times).
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace sweatly {

class FrameBytes {
 public:
  void clear() { end_ = data_.get(); }
  size_t size() const { return size_t(end_ - data_.get()); }
  std::string_view View() const { return {data_.get(), size()}; }

  void push_back(char byte) {
    Room(1);
    *end_++ = byte;
  }
  void append(const char* bytes, size_t count) {
    Room(count);
    if (count != 0) std::memcpy(end_, bytes, count);
    end_ += count;
  }
  void append(std::string_view bytes) { append(bytes.data(), bytes.size()); }
  void append(size_t count, char byte) {
    Room(count);
    std::memset(end_, byte, count);
    end_ += count;
  }
  // Room for count more bytes, written in place and then kept by Commit.
  char* Reserve(size_t count) {
    Room(count);
    return end_;
  }
  void Commit(size_t count) { end_ += count; }
  FrameBytes& operator+=(char byte) {
    push_back(byte);
    return *this;
  }
  FrameBytes& operator+=(std::string_view bytes) {
    append(bytes.data(), bytes.size());
    return *this;
  }

 private:
  void Room(size_t count) {
    if (size_t(limit_ - end_) < count) Grow(count);
  }
  // Doubles the buffer until count more bytes fit, keeping what it holds.
  void Grow(size_t count) {
    const size_t used = size();
    size_t capacity = size_t(limit_ - data_.get());
    if (capacity == 0) capacity = kFirstCapacity;
    while (capacity - used < count) capacity *= 2;
    std::unique_ptr<char[]> grown(new char[capacity]);
    if (used != 0) std::memcpy(grown.get(), data_.get(), used);
    data_ = std::move(grown);
    end_ = data_.get() + used;
    limit_ = data_.get() + capacity;
  }

  // Room for a frame of the list's changes and more; a repaint may double it.
  static constexpr size_t kFirstCapacity = 4096;
  std::unique_ptr<char[]> data_;
  char* end_ = nullptr;
  char* limit_ = nullptr;
};

}  // namespace sweatly
