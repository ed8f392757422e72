// The speaker's tones through the audio device. The device is open only
// while tones play: it is opened for a tone and closed once all has played
// out, so that a silent program has no audio thread waking it. Closing a
// device waits for its thread to drain, which takes tens of milliseconds:
// that is done on a thread of its own, so that neither a tone's end nor the
// program's end waits for it. Muted (volume 0), with no audio device or with
// SDL's dummy driver it is silent and all else the same.
#pragma once

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

#include "console/ports.h"
#include "host/sdl/tone_synthesizer.h"

namespace sweatly {

// The format asked of the device: mono signed 16-bit samples at this rate;
// a device that prefers another rate gets its own.
inline constexpr int kPreferredSampleRate = 48000;

// The loudness of --volume, in per cent of the full tone.
inline constexpr int kFullVolume = 100;

class AudioOut {
 public:
  explicit AudioOut(int volume_percent = kFullVolume);
  // Fades out what still sounds, as Stop does, and waits for the fade to
  // be handed to the device: within a buffer's time, a few milliseconds.
  ~AudioOut();
  AudioOut(const AudioOut&) = delete;
  AudioOut& operator=(const AudioOut&) = delete;

  void Play(const Tone& tone);
  // At most how long the device still plays what was queued: the tones not
  // yet handed to it and its own buffer (nothing while closed).
  std::chrono::nanoseconds Left() const;
  // Lets the device go if all has played out; when it has not, returns the
  // time left until it will have.
  std::optional<std::chrono::nanoseconds> Rest();
  // Ends at once: what sounds fades out over about a millisecond, what is
  // queued is dropped, and the device is let go without waiting for it.
  void Stop();

 private:
  // An open device and the synthesiser its thread takes samples from: kept
  // until the device has closed, which may be after this object has gone.
  struct Playback {
    SDL_AudioDeviceID device = 0;
    std::optional<ToneSynthesizer> synthesizer;
    // Told when the synthesiser has handed over its last sample.
    std::mutex mutex;
    std::condition_variable ran_dry;
    bool dry = false;
    // Waits until it has, or until then.
    void AwaitDry(std::chrono::steady_clock::time_point until);
  };
  // SDL's audio thread asks for samples here.
  static void Fill(void* playback, Uint8* stream, int length);
  bool Open();
  // Hands the device to a thread that closes it once its last samples have
  // been asked for.
  void LetGo();

  double volume_;
  bool initialized_ = false;            // SDL's audio started
  std::shared_ptr<Playback> playback_;  // while open
  std::shared_ptr<Playback> fading_;    // let go by Stop, its fade still to be handed over
  std::chrono::steady_clock::time_point faded_by_;  // when it will have been, at the latest
  std::chrono::nanoseconds buffer_{};               // the device's own buffer
  // When the synthesiser last ran out of samples, while nothing came since.
  std::optional<std::chrono::steady_clock::time_point> dry_since_;
  // Devices being closed: SDL's audio ends only once none is.
  std::shared_ptr<std::atomic<int>> closing_ = std::make_shared<std::atomic<int>>(0);
};

}  // namespace sweatly
