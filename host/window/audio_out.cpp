// The speaker's tones through the audio device.
#include "host/window/audio_out.h"

#include <vector>

namespace sweatly {
namespace {

constexpr Uint16 kBufferSamples = 1024;  // about 21 ms at 48 kHz
constexpr int kBytesPerSample = 2;

}  // namespace

AudioOut::AudioOut() {
  // On failure device_ stays 0, which makes Play and Stop return at once, and initialized_ stays
  // false, so the destructor quits only a subsystem that was started.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  initialized_ = true;
  SDL_AudioSpec wanted{};
  wanted.freq = kPreferredSampleRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = kBufferSamples;
  SDL_AudioSpec got{};
  // Only the rate may differ from the request; SDL converts format and channels itself, so the
  // samples stay 16-bit mono and the synthesizer needs just got.freq.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) return;
  synthesizer_.emplace(got.freq);
  // For example, 1024 samples at 48000 Hz give 21,333,333 ns.
  buffer_ = std::chrono::nanoseconds(int64_t(got.samples) * 1'000'000'000 / got.freq);
  SDL_PauseAudioDevice(device_, 0);
}

AudioOut::~AudioOut() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (initialized_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOut::Play(const Tone& tone) {
  if (device_ == 0) return;
  const std::vector<int16_t> samples = synthesizer_->Next(tone);
  SDL_QueueAudio(device_, samples.data(), Uint32(samples.size() * kBytesPerSample));
  played_ = true;
}

std::chrono::nanoseconds AudioOut::Left() const {
  // played_ is set only once a device is open, so past this line synthesizer_ holds a value.
  if (!played_) return {};
  const int64_t samples = SDL_GetQueuedAudioSize(device_) / kBytesPerSample;
  return std::chrono::nanoseconds(samples * 1'000'000'000 / synthesizer_->sample_rate()) + buffer_;
}

void AudioOut::Stop() {
  if (device_ == 0) return;
  SDL_ClearQueuedAudio(device_);
  SDL_PauseAudioDevice(device_, 1);
}

}  // namespace sweatly
