#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace eng {

// A mono sound: PCM samples in [-1, 1] at its own sample rate. Immutable once made, so the mixer thread can
// read it while the game shares it between sources. A clip may be made ahead of its samples: its length is
// known at once, and the samples are made the first time they are asked for, on whichever thread asks.
class AudioClip {
  public:
    using MakeSamples = std::function<std::vector<float>()>;

    AudioClip(std::string name, int sampleRate, std::vector<float> samples);
    // `make` gives the samples; they are cut or padded with silence to `frames`.
    AudioClip(std::string name, int sampleRate, size_t frames, MakeSamples make);

    const std::string& Name() const { return name_; }
    int SampleRate() const { return sampleRate_; }
    size_t Frames() const { return frames_; }
    // Makes the samples first if they are not made yet; another thread asking meanwhile waits for them.
    std::span<const float> Samples() const;
    bool SamplesMade() const;
    // Length in seconds.
    float Length() const { return static_cast<float>(static_cast<double>(frames_) / sampleRate_); }

  private:
    std::string name_;
    int sampleRate_;
    size_t frames_;
    mutable MakeSamples make_;
    mutable std::once_flag made_;
    mutable std::vector<float> samples_;
    mutable std::atomic<bool> ready_{false};
};

}  // namespace eng
