// The speaker's tones through the audio device.
#include "host/sdl/audio_out.h"

#include <span>
#include <thread>

#include "host/sdl/quiet_stderr.h"

namespace sweatly {
namespace {

// About 5 ms at 48 kHz: the device asks often enough that a fade asked for
// at the end is handed over before the process has gone.
constexpr Uint16 kBufferSamples = 256;
constexpr int kBytesPerSample = 2;
// The longest wait for the device to ask for a cut tone's fade, which it
// does within a buffer's time; a busy machine may be later, and beyond this
// the tone stops where it is.
constexpr std::chrono::milliseconds kFadeWaitLimit{50};

}  // namespace

AudioOut::AudioOut(int volume_percent) : volume_(double(volume_percent) / kFullVolume) {
  if (volume_percent <= 0) return;  // muted: no device at all
  const QuietStderr quiet;          // the back ends' own lines on a machine with no sound
  initialized_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

AudioOut::~AudioOut() {
  Stop();
  if (fading_) fading_->AwaitDry(faded_by_);
  // With a device still closing, SDL's audio stays up: the process ends
  // without waiting for it.
  if (initialized_ && *closing_ == 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOut::Fill(void* opaque, Uint8* stream, int length) {
  auto& playback = *static_cast<Playback*>(opaque);
  playback.synthesizer->Render(
      std::span<int16_t>(reinterpret_cast<int16_t*>(stream), size_t(length) / kBytesPerSample));
  if (playback.synthesizer->SamplesLeft() > 0) return;
  const std::lock_guard lock(playback.mutex);
  if (!playback.dry) {
    playback.dry = true;
    playback.ran_dry.notify_all();
  }
}

bool AudioOut::Open() {
  if (playback_) return true;
  if (!initialized_) return false;
  auto playback = std::make_shared<Playback>();
  SDL_AudioSpec wanted{};
  wanted.freq = kPreferredSampleRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = kBufferSamples;
  wanted.callback = &AudioOut::Fill;
  wanted.userdata = playback.get();
  SDL_AudioSpec got{};
  // The device's thread starts paused: the synthesiser is made first.
  {
    const QuietStderr quiet;  // the back ends' own lines when there is no sound card
    playback->device =
        SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  }
  if (playback->device == 0) {
    initialized_ = false;  // no device to be had: silent from now on, never asked again
    if (*closing_ == 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  playback->synthesizer.emplace(got.freq, volume_);
  buffer_ = std::chrono::nanoseconds(int64_t(got.samples) * 1'000'000'000 / got.freq);
  SDL_PauseAudioDevice(playback->device, 0);
  playback_ = std::move(playback);
  return true;
}

void AudioOut::Playback::AwaitDry(std::chrono::steady_clock::time_point until) {
  std::unique_lock lock(mutex);
  ran_dry.wait_until(lock, until, [&] { return dry; });
}

void AudioOut::LetGo() {
  if (!playback_) return;
  ++*closing_;
  // The thread keeps the synthesiser alive until the device has closed, so
  // that the device's last requests for samples still find it.
  std::thread([playback = std::move(playback_), closing = closing_] {
    // Closing pauses the device at once, which would cut a fade short.
    playback->AwaitDry(std::chrono::steady_clock::now() + kFadeWaitLimit);
    SDL_CloseAudioDevice(playback->device);
    --*closing;
  }).detach();
  playback_.reset();
  dry_since_.reset();
}

void AudioOut::Play(const Tone& tone) {
  if (!Open()) return;
  dry_since_.reset();
  SDL_LockAudioDevice(playback_->device);
  playback_->synthesizer->Queue(tone);
  {
    const std::lock_guard lock(playback_->mutex);
    playback_->dry = false;
  }
  SDL_UnlockAudioDevice(playback_->device);
}

std::chrono::nanoseconds AudioOut::Left() const {
  if (!playback_) return {};
  SDL_LockAudioDevice(playback_->device);
  const int64_t samples = playback_->synthesizer->SamplesLeft();
  SDL_UnlockAudioDevice(playback_->device);
  return std::chrono::nanoseconds(samples * 1'000'000'000 / playback_->synthesizer->sample_rate()) +
         buffer_;
}

std::optional<std::chrono::nanoseconds> AudioOut::Rest() {
  if (!playback_) return std::nullopt;
  // What is in the device's buffer when the synthesiser runs dry still
  // plays: one buffer's time after the last sample is handed over.
  SDL_LockAudioDevice(playback_->device);
  const bool dry = playback_->synthesizer->SamplesLeft() == 0;
  SDL_UnlockAudioDevice(playback_->device);
  if (!dry) return Left();
  if (!dry_since_) dry_since_ = std::chrono::steady_clock::now();
  const auto played = *dry_since_ + buffer_;
  const auto now = std::chrono::steady_clock::now();
  if (now < played) return played - now;
  LetGo();
  return std::nullopt;
}

void AudioOut::Stop() {
  if (!playback_) return;
  SDL_LockAudioDevice(playback_->device);
  playback_->synthesizer->FadeOut();
  SDL_UnlockAudioDevice(playback_->device);
  fading_ = playback_;
  faded_by_ = std::chrono::steady_clock::now() + kFadeWaitLimit;
  LetGo();
}

}  // namespace sweatly
