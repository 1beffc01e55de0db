#pragma once

#include <SDL.h>

#include "engine/audio/audio_output.h"

namespace eng {

// The SDL audio device: float stereo at 48 kHz in blocks of 512 frames (about 11 ms). SDL converts to
// whatever the hardware wants, so the mixer always sees this format.
class SdlAudioOutput final : public AudioOutput {
  public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kBufferFrames = 512;

    SdlAudioOutput() = default;
    ~SdlAudioOutput() override { Close(); }
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    bool Open(AudioMixer& mixer, std::string& error) override;
    void Close() override;
    std::string Describe() const override;

  private:
    static void Callback(void* user, Uint8* stream, int length);

    AudioMixer* mixer_ = nullptr;
    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec spec_{};
    bool subsystemStarted_ = false;
};

}  // namespace eng
