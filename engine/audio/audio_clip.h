#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace eng {

// A mono sound: PCM samples in [-1, 1] at its own sample rate. Immutable once made, so the mixer thread can
// read it while the game shares it between sources.
class AudioClip {
  public:
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);

    const std::string& Name() const { return name_; }
    int SampleRate() const { return sampleRate_; }
    size_t Frames() const { return samples_.size(); }
    std::span<const float> Samples() const { return samples_; }
    // Length in seconds.
    float Length() const { return static_cast<float>(static_cast<double>(samples_.size()) / sampleRate_); }

  private:
    std::string name_;
    int sampleRate_;
    std::vector<float> samples_;
};

}  // namespace eng
