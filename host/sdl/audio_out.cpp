// The speaker's tones through the audio device.
#include "host/sdl/audio_out.h"

#include <span>

#include "host/sdl/quiet_stderr.h"

namespace sweatly {
namespace {

constexpr Uint16 kBufferSamples = 512;  // about 11 ms at 48 kHz: the device closes soon after
constexpr int kBytesPerSample = 2;

}  // namespace

AudioOut::AudioOut(int volume_percent) : volume_(double(volume_percent) / kFullVolume) {
  if (volume_percent <= 0) return;  // muted: no device at all
  const QuietStderr quiet;          // the back ends' own lines on a machine with no sound
  initialized_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

AudioOut::~AudioOut() {
  Close();
  if (initialized_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOut::Fill(void* self, Uint8* stream, int length) {
  auto& out = *static_cast<AudioOut*>(self);
  out.synthesizer_->Render(
      std::span<int16_t>(reinterpret_cast<int16_t*>(stream), size_t(length) / kBytesPerSample));
}

bool AudioOut::Open() {
  if (device_ != 0) return true;
  if (!initialized_) return false;
  SDL_AudioSpec wanted{};
  wanted.freq = kPreferredSampleRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = kBufferSamples;
  wanted.callback = &AudioOut::Fill;
  wanted.userdata = this;
  SDL_AudioSpec got{};
  // The device's thread starts paused: the synthesiser is made first.
  {
    const QuietStderr quiet;  // the back ends' own lines when there is no sound card
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  }
  if (device_ == 0) {
    initialized_ = false;  // no device to be had: silent from now on, never asked again
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  synthesizer_.emplace(got.freq, volume_);
  buffer_ = std::chrono::nanoseconds(int64_t(got.samples) * 1'000'000'000 / got.freq);
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void AudioOut::Close() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);  // the audio thread has ended when this returns
  device_ = 0;
  synthesizer_.reset();
  dry_since_.reset();
}

void AudioOut::Play(const Tone& tone) {
  if (!Open()) return;
  dry_since_.reset();
  SDL_LockAudioDevice(device_);
  synthesizer_->Queue(tone);
  SDL_UnlockAudioDevice(device_);
}

std::chrono::nanoseconds AudioOut::Left() const {
  if (device_ == 0) return {};
  SDL_LockAudioDevice(device_);
  const int64_t samples = synthesizer_->SamplesLeft();
  SDL_UnlockAudioDevice(device_);
  return std::chrono::nanoseconds(samples * 1'000'000'000 / synthesizer_->sample_rate()) + buffer_;
}

std::optional<std::chrono::nanoseconds> AudioOut::Rest() {
  if (device_ == 0) return std::nullopt;
  // What is in the device's buffer when the synthesiser runs dry still
  // plays: one buffer's time after the last sample is handed over.
  SDL_LockAudioDevice(device_);
  const bool dry = synthesizer_->SamplesLeft() == 0;
  SDL_UnlockAudioDevice(device_);
  if (!dry) return Left();
  if (!dry_since_) dry_since_ = std::chrono::steady_clock::now();
  const auto played = *dry_since_ + buffer_;
  const auto now = std::chrono::steady_clock::now();
  if (now < played) return played - now;
  Close();
  return std::nullopt;
}

void AudioOut::Stop() {
  Close();
}

}  // namespace sweatly
