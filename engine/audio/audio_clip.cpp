/*
 * Builds the immutable clip, taking over the name and samples it is given.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>

namespace eng {

// A rate of 0 or less becomes 1, so Length never divides by zero.
AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(std::max(sampleRate, 1)), samples_(std::move(samples)) {}

}  // namespace eng
