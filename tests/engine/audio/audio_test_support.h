#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace eng::audio_test {

// A clip holding one value throughout, so the mixed output is easy to predict.
inline std::shared_ptr<const AudioClip> SteadyClip(float seconds, int sampleRate = 48000,
                                                   float value = 0.5f) {
    return std::make_shared<const AudioClip>(
        "Steady", sampleRate, std::vector<float>(static_cast<size_t>(seconds * sampleRate), value));
}

inline float Peak(const std::vector<float>& samples) {
    float peak = 0;
    for (float s : samples) {
        peak = std::max(peak, std::abs(s));
    }
    return peak;
}

// Peak of one channel of interleaved stereo (0 left, 1 right).
inline float ChannelPeak(const std::vector<float>& stereo, int channel) {
    float peak = 0;
    for (size_t i = static_cast<size_t>(channel); i < stereo.size(); i += 2) {
        peak = std::max(peak, std::abs(stereo[i]));
    }
    return peak;
}

}  // namespace eng::audio_test
