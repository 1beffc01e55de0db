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
    return 1.0f - static_cast<float>(std::exp(-kTwoPi * std::min(cutoff, kSampleRate * 0.45f) / kSampleRate));
}

}  // namespace

float Oscillate(Wave wave, double phase) {
    switch (wave) {
        case Wave::Sine:
            return static_cast<float>(std::sin(kTwoPi * phase));
        case Wave::Triangle:
            return static_cast<float>(4.0 * std::abs(phase - 0.5) - 1.0);
        case Wave::Square:
            return phase < 0.5 ? 1.0f : -1.0f;
        case Wave::Saw:
            return static_cast<float>(2.0 * phase - 1.0);
    }
    return 0;
}

float NoteFrequency(int note) {
    return 440.0f * std::exp2(static_cast<float>(note - 69) / 12.0f);
}

float Envelope::Level(float t, float length) const {
    auto held = [this](float at) {
        if (at < attack) {
            return at / attack;
        }
        return sustain + (1.0f - sustain) * std::exp(-(at - attack) / decay);
    };
    if (t < 0) {
        return 0;
    }
    if (t < length) {
        return held(t);
    }
    if (release <= 0 || t >= length + release) {
        return 0;
    }
    return held(length) * (1.0f - (t - length) / release);
}

Canvas::Canvas(float seconds, bool looping)
    : samples_(static_cast<size_t>(std::max(FrameOf(seconds), 1L)), 0.0f), looping_(looping) {}

void Canvas::Mix(long frame, float value) {
    const long size = static_cast<long>(samples_.size());
    if (looping_) {
        frame %= size;
        if (frame < 0) {
            frame += size;
        }
    } else if (frame < 0 || frame >= size) {
        return;
    }
    samples_[static_cast<size_t>(frame)] += value;
}

void Canvas::Add(const Tone& tone) {
    const long first = FrameOf(tone.start);
    const long count = FrameOf(tone.length + tone.envelope.release);
    const double ratio = tone.endFrequency > 0 && count > 0
                             ? std::pow(static_cast<double>(tone.endFrequency) / tone.frequency, 1.0 / count)
                             : 1.0;
    double step = static_cast<double>(tone.frequency) / kSampleRate;
    double phase = 0;
    for (long i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        Mix(first + i, tone.amplitude * tone.envelope.Level(t, tone.length) * Oscillate(tone.wave, phase));
        phase += step;
        phase -= std::floor(phase);
        step *= ratio;
    }
}

void Canvas::Add(const Noise& noise, Random& random) {
    const long first = FrameOf(noise.start);
    const long count = FrameOf(noise.length + noise.envelope.release);
    const double ratio =
        count > 0 ? std::pow(static_cast<double>(noise.cutoffEnd) / noise.cutoffStart, 1.0 / count) : 1.0;
    double cutoff = noise.cutoffStart;
    float low1 = 0;
    float low2 = 0;
    for (long i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        const float pole = PoleFor(static_cast<float>(cutoff));
        cutoff *= ratio;
        const float white = random.Range(-1.0f, 1.0f);
        // Two poles: a steeper slope, so the cut-off is heard as darker, not just quieter.
        low1 += pole * (white - low1);
        low2 += pole * (low1 - low2);
        const float filtered = noise.highPass ? white - low2 : low2;
        Mix(first + i, noise.amplitude * noise.envelope.Level(t, noise.length) * filtered);
    }
}

std::shared_ptr<const AudioClip> Canvas::Finish(std::string name, float peak) {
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
    if (loudest > 0) {
        const float scale = peak / loudest;
        for (float& s : samples_) {
            s *= scale;
        }
    }
    return std::make_shared<const AudioClip>(std::move(name), kSampleRate, std::move(samples_));
}

}  // namespace eng::synth
