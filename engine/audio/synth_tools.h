#pragma once

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/random.h"

// Building blocks for the clips made at start-up.
namespace eng::synth {

inline constexpr int kSampleRate = 44100;

enum class Wave { Sine, Triangle, Square, Saw };

// Value of a wave at `phase` in [0, 1).
inline float Oscillate(Wave wave, double phase) {
    switch (wave) {
        case Wave::Sine:
            return static_cast<float>(std::sin(2.0 * std::numbers::pi * phase));
        case Wave::Triangle:
            return static_cast<float>(4.0 * std::abs(phase - 0.5) - 1.0);
        case Wave::Square:
            return phase < 0.5 ? 1.0f : -1.0f;
        case Wave::Saw:
            return static_cast<float>(2.0 * phase - 1.0);
    }
    return 0;
}
// Frequency in Hz of a MIDI note number (69 = A4 = 440 Hz).
float NoteFrequency(int note);

// Attack rises linearly to full level, decay falls exponentially (time constant) toward sustain, which is
// held until the note's length; release then falls linearly to silence.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0.7f;
    float release = 0.1f;
};

// Walks an envelope one sample at a time for a note of `length` seconds, without a power function per sample.
class EnvelopeCursor {
  public:
    EnvelopeCursor(const Envelope& envelope, float length, int sampleRate);
    // Frames until the release has ended.
    long Frames() const { return releaseEnd_; }
    float Next();

  private:
    long frame_ = 0;
    long attackEnd_;
    long lengthEnd_;
    long releaseEnd_;
    float sustain_;
    double excess_ = 1;  // share of the level above sustain still left by the decay
    double decayFactor_;
    float held_ = 0;
};

struct Tone {
    float start = 0;   // seconds
    float length = 0;  // seconds before the release
    float frequency = 440;
    float endFrequency = 0;  // when set, glides exponentially to it over length + release
    float amplitude = 0.5f;
    Wave wave = Wave::Sine;
    Envelope envelope;
};

// Low-passed white noise with an envelope; the cut-off glides exponentially from start to end.
struct Noise {
    float start = 0;
    float length = 0;
    float amplitude = 0.5f;
    float cutoffStart = 8000;
    float cutoffEnd = 8000;
    bool highPass = false;  // keeps what the low-pass removes instead
    Envelope envelope;
};

// A mono buffer being composed. A looping canvas carries whatever runs past its end on at its start, so the
// finished clip repeats without a seam.
// The frames of a canvas `seconds` long.
size_t CanvasFrames(float seconds);

class Canvas {
  public:
    explicit Canvas(float seconds, bool looping = false);

    size_t Frames() const { return samples_.size(); }
    void Add(const Tone& tone);
    void Add(const Noise& noise, Random& random);
    // Adds `count` values made by `next()` from `first` on (wrapped on a looping canvas, dropped past the end
    // otherwise).
    template <typename Next>
    void Paint(long first, long count, Next&& next) {
        const long size = static_cast<long>(samples_.size());
        long at = looping_ ? ((first % size) + size) % size : first;
        for (long i = 0; i < count; ++i, ++at) {
            const float value = next();
            if (at >= size) {
                if (!looping_) {
                    return;
                }
                at = 0;
            }
            if (at >= 0) {
                samples_[static_cast<size_t>(at)] += value;
            }
        }
    }
    // Scales to the given peak and, unless looping, fades the last few milliseconds to silence.
    std::shared_ptr<const AudioClip> Finish(std::string name, float peak);

  private:
    std::vector<float> samples_;
    bool looping_;
};

}  // namespace eng::synth
