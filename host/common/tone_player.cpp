// The timing of a host's tone queue: tones one after another.
#include "host/common/tone_player.h"

namespace sweatly {

bool TonePlayer::Queue(const Tone& tone) {
  if (queue_.size() >= static_cast<size_t>(Speaker::kQueueSize)) return false;
  queue_.push_back(tone);
  return true;
}

int TonePlayer::Service(Time now) {
  int started = 0;
  while (!queue_.empty()) {
    if (sounding_) {
      if (now < ends_) break;
      queue_.pop_front();
      sounding_ = false;
      continue;
    }
    // The next tone starts now rather than when the last one ended, so a
    // host that was stopped or busy does not sound a burst of tones.
    sounding_ = true;
    ends_ = now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                      std::chrono::duration<double>(queue_.front().seconds));
    ++started;
  }
  return started;
}

std::optional<TonePlayer::Time> TonePlayer::NextEvent() const {
  if (queue_.empty()) return std::nullopt;
  if (!sounding_) return Time::min();  // a tone waits to start: at once
  return ends_;
}

}  // namespace sweatly
