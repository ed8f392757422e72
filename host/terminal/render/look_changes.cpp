/*
 * Looks a pen change up among the kept ones and works it out on a miss.
 */
#include "host/terminal/render/look_changes.h"

namespace sweatly {

const LookChanges::Change& LookChanges::Find(const Pen& from, const Pen& look, PenUse use) {
  for (const Change& change : kept_) {
    if (change.known && change.use == use && change.from == from && change.look == look)
      return change;
  }
  Change& change = kept_[next_];
  // Entries are replaced in turn: the oldest goes, however recently it was found.
  next_ = (next_ + 1) % kKept;
  std::string bytes;
  change = Change{from, look, use, true, AppendLookChange(mode_, from, look, use, bytes), {}};
  change.bytes.Append(bytes);
  return change;
}

}  // namespace sweatly
