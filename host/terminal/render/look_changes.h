// The pen changes a renderer has worked out, kept for the next time it asks:
// a frame asks for the same few changes again and again, and each one weighs
// up to five candidate pens (AppendLookChange).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "host/terminal/render/frame_bytes.h"
#include "host/terminal/render/render_options.h"
#include "host/terminal/render/sgr.h"
#include "host/terminal/render/stack_bytes.h"

namespace sweatly {

class LookChanges {
 public:
  explicit LookChanges(ColorMode mode) : mode_(mode) {}

  // As AppendLookChange in the renderer's colour mode.
  Pen Append(const Pen& from, const Pen& look, PenUse use, FrameBytes& out) {
    const Change& change = Find(from, look, use);
    out.append(change.bytes.View());
    return change.pen;
  }
  // The number of bytes Append would add.
  size_t Bytes(const Pen& from, const Pen& look, PenUse use) {
    return Find(from, look, use).bytes.size();
  }

 private:
  // Enough for the changes of a screen's few colour pairs.
  static constexpr size_t kKept = 8;

  struct Change {
    Pen from;
    Pen look;
    PenUse use = PenUse::kGlyph;
    bool known = false;
    Pen pen;               // the pen it leaves
    StackBytes<64> bytes;  // the SGR sequence; the longest is 47 bytes
  };

  const Change& Find(const Pen& from, const Pen& look, PenUse use);

  ColorMode mode_;
  std::array<Change, kKept> kept_{};
  size_t next_ = 0;  // the entry the next new change replaces
};

}  // namespace sweatly
