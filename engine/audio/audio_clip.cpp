/*
 * Holds a clip's samples, either given at construction or made on first use under a once flag.
 * ready_ lets SamplesMade tell which state the clip is in without waiting or making them.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>

namespace eng {

// frames_ is declared before samples_, so the size is read before the vector is moved from.
AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)),
      sampleRate_(std::max(sampleRate, 1)),
      frames_(samples.size()),
      samples_(std::move(samples)) {
    ready_.store(true, std::memory_order_release);
}

AudioClip::AudioClip(std::string name, int sampleRate, size_t frames, MakeSamples make)
    : name_(std::move(name)), sampleRate_(std::max(sampleRate, 1)), frames_(frames), make_(std::move(make)) {}

std::span<const float> AudioClip::Samples() const {
    std::call_once(made_, [this] {
        if (make_) {
            // If the maker throws, the once flag stays unset and the next call tries again.
            samples_ = make_();
            make_ = nullptr;
        }
        // Changes nothing for a clip built from its samples, as frames_ is already their count.
        samples_.resize(frames_, 0.0f);
        ready_.store(true, std::memory_order_release);
    });
    return samples_;
}

bool AudioClip::SamplesMade() const {
    return ready_.load(std::memory_order_acquire);
}

}  // namespace eng
