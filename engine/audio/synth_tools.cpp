/*
 * Turns descriptions of tones and noise bursts into samples summed on a canvas. Each Add sets up
 * an envelope cursor and a generator that carries its own state, then hands it to Paint, which
 * calls it once per frame in order. Finish comes last: it scales the buffer and moves it into the
 * clip, which leaves the canvas spent.
 */
#include "engine/audio/synth_tools.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng::synth {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

long FrameOf(float seconds) {
    return std::lround(static_cast<double>(seconds) * kSampleRate);
}

// Coefficient of a one-pole low-pass at `cutoff` Hz.
float PoleFor(float cutoff) {
    // The cap at 0.45 of the sample rate (19845 Hz) keeps the cut-off below half the rate. A
    // higher cut-off gives a coefficient nearer 1, so the filter follows its input faster: 8000 Hz
    // gives about 0.68.
    return 1.0f - static_cast<float>(std::exp(-kTwoPi * std::min(cutoff, kSampleRate * 0.45f) / kSampleRate));
}

}  // namespace

float NoteFrequency(int note) {
    return 440.0f * std::exp2(static_cast<float>(note - 69) / 12.0f);
}

// The lower bounds on attack and decay prevent divisions by zero here and in Next. releaseEnd_
// reads lengthEnd_, so lengthEnd_ must stay declared first.
EnvelopeCursor::EnvelopeCursor(const Envelope& envelope, float length, int sampleRate)
    : attackEnd_(std::max(1L, std::lround(envelope.attack * sampleRate))),
      lengthEnd_(std::lround(length * sampleRate)),
      releaseEnd_(lengthEnd_ + std::lround(std::max(envelope.release, 0.0f) * sampleRate)),
      sustain_(envelope.sustain),
      decayFactor_(std::exp(-1.0 / (std::max(envelope.decay, 1e-4f) * sampleRate))) {}

float EnvelopeCursor::Next() {
    const long frame = frame_++;
    if (frame >= releaseEnd_) {
        return 0;
    }
    // The release starts from the last level reached, so a note that ends during its attack fades
    // from there without a jump.
    if (frame >= lengthEnd_) {
        return held_ *
               (1.0f - static_cast<float>(frame - lengthEnd_) / static_cast<float>(releaseEnd_ - lengthEnd_));
    }
    if (frame < attackEnd_) {
        held_ = static_cast<float>(frame) / static_cast<float>(attackEnd_);
    } else {
        // One multiplication per call replaces the exponential, so the level is right only if Next
        // is called for each frame in turn.
        excess_ *= decayFactor_;
        held_ = sustain_ + (1.0f - sustain_) * static_cast<float>(excess_);
    }
    return held_;
}

size_t CanvasFrames(float seconds) {
    // At least one frame, because Paint takes a remainder by the buffer size.
    return static_cast<size_t>(std::max(FrameOf(seconds), 1L));
}

Canvas::Canvas(float seconds, bool looping) : samples_(CanvasFrames(seconds), 0.0f), looping_(looping) {}

void Canvas::Add(const Tone& tone) {
    EnvelopeCursor envelope(tone.envelope, tone.length, kSampleRate);
    const long count = envelope.Frames();
    // The per-frame factor whose count-th power is the whole glide: 120 to 45 Hz passes about 73.5
    // Hz halfway, the geometric mean.
    const double ratio = tone.endFrequency > 0 && count > 0
                             ? std::pow(static_cast<double>(tone.endFrequency) / tone.frequency, 1.0 / count)
                             : 1.0;
    double step = static_cast<double>(tone.frequency) / kSampleRate;
    double phase = 0;
    Paint(FrameOf(tone.start), count, [&] {
        const float value = tone.amplitude * envelope.Next() * Oscillate(tone.wave, phase);
        phase += step;
        // One subtraction is enough to stay in [0, 1) as long as the frequency is below the sample
        // rate.
        if (phase >= 1.0) {
            phase -= 1.0;
        }
        step *= ratio;
        return value;
    });
}

void Canvas::Add(const Noise& noise, Random& random) {
    EnvelopeCursor envelope(noise.envelope, noise.length, kSampleRate);
    const long count = envelope.Frames();
    const double ratio =
        count > 0 ? std::pow(static_cast<double>(noise.cutoffEnd) / noise.cutoffStart, 1.0 / count) : 1.0;
    double cutoff = noise.cutoffStart;
    float low1 = 0;
    float low2 = 0;
    Paint(FrameOf(noise.start), count, [&] {
        const float pole = PoleFor(static_cast<float>(cutoff));
        cutoff *= ratio;
        // Each frame takes a draw from the shared generator, so adding or reordering noises
        // changes the later ones.
        const float white = random.Range(-1.0f, 1.0f);
        // Two poles: a steeper slope, so the cut-off is heard as darker, not just quieter.
        low1 += pole * (white - low1);
        low2 += pole * (low1 - low2);
        const float filtered = noise.highPass ? white - low2 : low2;
        return noise.amplitude * envelope.Next() * filtered;
    });
}

std::shared_ptr<const AudioClip> Canvas::Finish(std::string name, float peak) {
    // Fades the last 220 frames, with the final sample at exactly 0. This precedes the peak search
    // so that the result still reaches `peak`. On a loop it would make a dip at the seam.
    if (!looping_) {
        const size_t fade = std::min<size_t>(samples_.size(), kSampleRate / 200);
        for (size_t i = 0; i < fade; ++i) {
            samples_[samples_.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
        }
    }
    float loudest = 0;
    for (float s : samples_) {
        loudest = std::max(loudest, std::abs(s));
    }
    // A silent canvas stays silent instead of dividing by zero.
    if (loudest > 0) {
        const float scale = peak / loudest;
        for (float& s : samples_) {
            s *= scale;
        }
    }
    return std::make_shared<const AudioClip>(std::move(name), kSampleRate, std::move(samples_));
}

}  // namespace eng::synth
