/*
 * Builds the short sound effects by layering tones and noise bursts on a Canvas, then handing it
 * to Finish with a name and a level. Noise draws on a Random with a constant seed, so changing the
 * order of the steps that use it can change the sound. The three explosions share one recipe fed
 * from a table, while the other effects are written out layer by layer.
 */
#include <array>

#include "engine/audio/synth.h"
#include "engine/audio/synth_tools.h"

namespace eng::synth {
namespace {

// A percussive envelope: quick attack, exponential fall with time constant `decay`, linear tail of `release`.
Envelope Hit(float decay, float release, float attack = 0.002f) {
    // The arguments come in a different order from the envelope's fields: Hit(0.22, 0.24, 0.003)
    // becomes attack 0.003, decay 0.22, level 0, release 0.24. The 0 lets a hit die away, where
    // the held notes below keep a level above 0.
    return {attack, decay, 0.0f, release};
}

// The settings in which one explosion differs from another. kBlasts fills them by position, so a
// field added in the middle shifts every value after it.
struct Blast {
    const char* name;
    float length;
    float cutoffStart;
    float cutoffEnd;
    float noiseDecay;
    float rumbleStart;
    float rumbleEnd;
    float rumbleDecay;
    int crackles;
    uint64_t seed;
};

// Ordered by variant, with variant 1 first. The lengths are the same constants GameClips
// announces, which keeps the two in step.
constexpr std::array<Blast, 3> kBlasts = {{
    {"Boom1", kBoom1Seconds, 3000, 250, 0.22f, 60, 35, 0.30f, 6, 101},
    {"Boom2", kBoom2Seconds, 1400, 120, 0.45f, 42, 24, 0.60f, 2, 202},
    {"Boom3", kBoom3Seconds, 6000, 700, 0.10f, 85, 50, 0.15f, 14, 303},
}};

std::shared_ptr<const AudioClip> MakeBlast(const Blast& blast) {
    Random random(blast.seed);
    Canvas canvas(blast.length);
    // Body and tail add up to the full length, so the long layers have room to fade out before the
    // canvas ends: for Boom2, 1.44 s and 0.36 s make 1.8 s.
    const float body = blast.length * 0.8f;
    const float tail = blast.length * 0.2f;
    canvas.Add(
        Noise{0, body, 1.0f, blast.cutoffStart, blast.cutoffEnd, false, Hit(blast.noiseDecay, tail, 0.003f)},
        random);
    canvas.Add(Noise{0, body, 0.7f, 160, 90, false, Hit(blast.rumbleDecay * 1.5f, tail, 0.01f)}, random);
    canvas.Add(Tone{0, body, blast.rumbleStart, blast.rumbleEnd, 0.8f, Wave::Sine,
                    Hit(blast.rumbleDecay, tail, 0.01f)});
    for (int i = 0; i < blast.crackles; ++i) {
        const float at = random.Range(0.02f, blast.length * 0.6f);
        // Later crackles are quieter: one halfway through the blast gets 0.25, and the latest
        // possible start, at 60% of the length, gets 0.2.
        const float loudness = 0.5f * (1.0f - at / blast.length);
        canvas.Add(Noise{at, 0.02f, loudness, 2500, 2500, true, Hit(0.008f, 0.01f, 0.001f)}, random);
    }
    return canvas.Finish(blast.name, 0.9f);
}

}  // namespace

std::shared_ptr<const AudioClip> Shoot() {
    Random random(7);
    Canvas canvas(kShootSeconds);
    // The wide noise sweeps from 9000 down to 1500 and decays fastest of the long layers, leaving
    // the falling 150 to 45 tone to be heard after the crack.
    canvas.Add(Noise{0, 0.2f, 1.0f, 9000, 1500, false, Hit(0.035f, 0.05f, 0.001f)}, random);
    canvas.Add(Noise{0, 0.03f, 0.5f, 3000, 3000, true, Hit(0.012f, 0.01f, 0.001f)}, random);
    canvas.Add(Tone{0, 0.25f, 150, 45, 0.9f, Wave::Sine, Hit(0.08f, 0.05f)});
    canvas.Add(Tone{0, 0.15f, 90, 60, 0.25f, Wave::Triangle, Hit(0.05f, 0.04f)});
    return canvas.Finish("Shoot", 0.9f);
}

std::shared_ptr<const AudioClip> Explosion(int variant) {
    // Checked before the cast below, where variant 0 would turn into a huge index.
    if (variant < 1 || variant > static_cast<int>(kBlasts.size())) {
        return nullptr;
    }
    return MakeBlast(kBlasts[static_cast<size_t>(variant - 1)]);
}

std::shared_ptr<const AudioClip> UIClick() {
    Random random(11);
    Canvas canvas(kUIClickSeconds);
    // The tone's 0.03 s and its 0.01 s release end well inside the 0.06 s canvas.
    canvas.Add(Tone{0, 0.03f, 1800, 1200, 0.7f, Wave::Sine, Hit(0.012f, 0.01f, 0.001f)});
    canvas.Add(Noise{0, 0.005f, 0.3f, 4000, 4000, true, Hit(0.003f, 0.003f, 0.0005f)}, random);
    return canvas.Finish("UIClick", 0.7f);
}

std::shared_ptr<const AudioClip> Upgrade() {
    Canvas canvas(kUpgradeSeconds);
    constexpr std::array<int, 4> kNotes = {72, 76, 79, 84};
    for (size_t i = 0; i < kNotes.size(); ++i) {
        const bool last = i + 1 == kNotes.size();
        // Notes start at 0, 0.07, 0.14 and 0.21 s while the first three last 0.12 s, so neighbours
        // overlap and the run sounds joined. The last one is held longer.
        const float start = 0.07f * static_cast<float>(i);
        const float length = last ? 0.3f : 0.12f;
        const Envelope envelope{0.004f, 0.15f, 0.3f, 0.12f};
        const float frequency = NoteFrequency(kNotes[i]);
        canvas.Add(Tone{start, length, frequency, 0, 0.5f, Wave::Triangle, envelope});
        // Double the frequency is one octave up; at a low level it brightens the note without
        // being heard as a second one.
        canvas.Add(Tone{start, length, frequency * 2, 0, 0.15f, Wave::Sine, envelope});
    }
    return canvas.Finish("Upgrade", 0.8f);
}

std::shared_ptr<const AudioClip> Coin() {
    Canvas canvas(kCoinSeconds);
    // The 0.005 s release clears the first note away almost as soon as the second starts at 0.07
    // s; the second has a longer one to ring out.
    const Envelope first{0.002f, 0.2f, 0.6f, 0.005f};
    const Envelope second{0.002f, 0.2f, 0.2f, 0.05f};
    canvas.Add(Tone{0, 0.07f, NoteFrequency(83), 0, 0.2f, Wave::Square, first});
    canvas.Add(Tone{0, 0.07f, NoteFrequency(83), 0, 0.4f, Wave::Triangle, first});
    canvas.Add(Tone{0.07f, 0.25f, NoteFrequency(88), 0, 0.2f, Wave::Square, second});
    canvas.Add(Tone{0.07f, 0.25f, NoteFrequency(88), 0, 0.4f, Wave::Triangle, second});
    return canvas.Finish("Coin", 0.75f);
}

std::shared_ptr<const AudioClip> BestRecord() {
    Random random(13);
    Canvas canvas(kBestRecordSeconds);
    const Envelope brass{0.01f, 0.2f, 0.6f, 0.04f};
    constexpr std::array<int, 4> kRun = {67, 72, 76, 79};
    for (size_t i = 0; i < kRun.size(); ++i) {
        // The run starts a note every 0.13 s. The last begins at 0.39 s and lasts 0.2 s, ending at
        // 0.59 s, just before the chord at 0.6 s.
        const float start = 0.13f * static_cast<float>(i);
        const float length = i + 1 == kRun.size() ? 0.2f : 0.1f;
        canvas.Add(Tone{start, length, NoteFrequency(kRun[i]), 0, 0.35f, Wave::Triangle, brass});
        canvas.Add(Tone{start, length, NoteFrequency(kRun[i]), 0, 0.08f, Wave::Saw, brass});
    }
    const Envelope held{0.02f, 0.3f, 0.5f, 0.25f};
    for (int note : {72, 76, 79, 84}) {
        // Four notes sound together here, so each is quieter than a note of the run. Start, length
        // and release add up to 1.4 s, the whole canvas.
        canvas.Add(Tone{0.6f, 0.55f, NoteFrequency(note), 0, 0.25f, Wave::Triangle, held});
        canvas.Add(Tone{0.6f, 0.55f, NoteFrequency(note), 0, 0.05f, Wave::Saw, held});
    }
    canvas.Add(Noise{0.6f, 0.4f, 0.25f, 6000, 6000, true, Hit(0.25f, 0.2f)}, random);
    return canvas.Finish("BestRecord", 0.8f);
}

std::shared_ptr<const AudioClip> Unlock() {
    Canvas canvas(kUnlockSeconds);
    constexpr std::array<int, 4> kNotes = {79, 84, 88, 91};
    for (size_t i = 0; i < kNotes.size(); ++i) {
        const float start = 0.08f * static_cast<float>(i);
        const float frequency = NoteFrequency(kNotes[i]);
        // A bell: the fundamental plus an inharmonic partial that dies away sooner.
        canvas.Add(Tone{start, 0.5f, frequency, 0, 0.4f, Wave::Sine, Hit(0.25f, 0.1f)});
        canvas.Add(Tone{start, 0.3f, frequency * 2.76f, 0, 0.12f, Wave::Sine, Hit(0.08f, 0.05f)});
    }
    for (int note : {84, 88, 91, 96}) {
        // The chord enters at 0.35 s, while the bells still ring, and its 0.4 s and 0.15 s release
        // finish at 0.9 s, the clip's full length. Lengthening either needs a larger
        // kUnlockSeconds.
        canvas.Add(Tone{0.35f, 0.4f, NoteFrequency(note), 0, 0.12f, Wave::Sine, Hit(0.3f, 0.15f, 0.02f)});
    }
    return canvas.Finish("Unlock", 0.8f);
}

}  // namespace eng::synth
