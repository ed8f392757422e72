// The screen-save buffer that OpenWindow fills and FrameMessage reads: 4000
// signed 16-bit entries, indexed 1 to 4000.
#pragma once

#include <array>
#include <cstdint>

#include "console/error_places.h"
#include "console/errors.h"

namespace sweatly {

class ScreenSave {
 public:
  static constexpr int kEntries = 4000;

  // The entry at index; an index outside 1..4000 stops the program with error 9.
  int16_t& At(int index, ErrorPlace where = ErrorPlace::kNone) {
    Check(index, where);
    return entries_[index - 1];
  }
  int16_t At(int index, ErrorPlace where = ErrorPlace::kNone) const {
    Check(index, where);
    return entries_[index - 1];
  }

 private:
  static void Check(int index, ErrorPlace where) {
    if (index < 1 || index > kEntries) RaiseError(kErrorIndexOutOfRange, where);
  }

  std::array<int16_t, kEntries> entries_{};
};

}  // namespace sweatly
