/*
 * Builds a 16-second looping tune from tables of chords and melody notes. For each bar, the
 * helpers add bass, chords and drums to one shared canvas, timed in seconds from the bar's start.
 * The melody is then laid over the whole loop, and Finish turns the sum into a clip. The random
 * source starts from a fixed seed, so the drum noise is the same on each call.
 */
#include <array>

#include "engine/audio/synth.h"
#include "engine/audio/synth_tools.h"

namespace eng::synth {
namespace {

constexpr float kBeat = 0.5f;  // 120 beats a minute
constexpr int kBars = 8;
constexpr float kBar = 4 * kBeat;
// A change of tempo or bar count must keep this equal (8 bars * 2 s = 16 s), or the notes would no
// longer fill the canvas exactly and the loop would lose its beat.
static_assert(kBars * kBar == kMusicSeconds);

struct Chord {
    int root;                  // bass note
    std::array<int, 3> tones;  // close voicing around middle C
};

// C, Am, F, G, C, Am, Dm, G: the last bar leads back into the first, so the loop sounds like one piece.
constexpr std::array<Chord, kBars> kChords = {{
    {36, {60, 64, 67}},
    {45, {57, 60, 64}},
    {41, {53, 57, 60}},
    {43, {55, 59, 62}},
    {36, {60, 64, 67}},
    {45, {57, 60, 64}},
    {38, {57, 62, 65}},
    {43, {55, 59, 62}},
}};

// Times count in beats from the start of the loop, not of the bar: beat 17 falls in the fifth bar,
// at 8.5 s.
struct MelodyNote {
    float beat;
    float beats;
    int note;
};

constexpr std::array<MelodyNote, 29> kMelody = {{
    {0, 1, 76},     {1, 1, 79},        {2, 1, 84},  {3, 1, 79},                         // C
    {4, 1.5f, 81},  {5.5f, 0.5f, 79},  {6, 2, 76},                                      // Am
    {8, 1, 77},     {9, 1, 81},        {10, 1, 84}, {11, 0.5f, 81}, {11.5f, 0.5f, 79},  // F
    {12, 3, 79},    {15, 1, 74},                                                        // G
    {16, 0.5f, 76}, {16.5f, 0.5f, 76}, {17, 1, 79}, {18, 1, 76},    {19, 1, 72},        // C
    {20, 1, 84},    {21, 1, 83},       {22, 2, 81},                                     // Am
    {24, 1, 77},    {25, 1, 81},       {26, 1, 86}, {27, 1, 84},                        // Dm
    {28, 2, 83},    {30, 1, 79},       {31, 1, 74},                                     // G
}};

void AddBass(Canvas& canvas, float barStart, const Chord& chord) {
    // Intervals are semitones above the root, so one pattern fits each chord: root 36 plays 36,
    // 36, 43 and 48.
    const Envelope pluck{0.005f, 0.18f, 0.35f, 0.06f};
    // Root, root on the and of two, fifth, octave.
    const std::array<std::pair<float, int>, 4> pattern = {{{0, 0}, {1.5f, 0}, {2, 7}, {3, 12}}};
    for (const auto& [beat, interval] : pattern) {
        canvas.Add(Tone{barStart + beat * kBeat, 0.4f * kBeat, NoteFrequency(chord.root + interval), 0, 0.55f,
                        Wave::Triangle, pluck});
    }
}

void AddChords(Canvas& canvas, float barStart, const Chord& chord) {
    const Envelope pad{0.06f, 0.6f, 0.6f, 0.25f};
    // A strike lasts 0.85 s plus 0.25 s of release, but the next comes after 1 s, so neighbours
    // overlap by 0.1 s. The last one of the loop fades out over its first bar.
    for (float half : {0.0f, 2.0f}) {
        for (int note : chord.tones) {
            canvas.Add(Tone{barStart + half * kBeat, 1.7f * kBeat, NoteFrequency(note), 0, 0.09f,
                            Wave::Triangle, pad});
        }
    }
}

void AddDrums(Canvas& canvas, float barStart, Random& random) {
    for (int beat = 0; beat < 4; ++beat) {
        const float at = barStart + static_cast<float>(beat) * kBeat;
        if (beat % 2 == 0) {
            // Sustain 0 lets the hit die away by itself while the pitch drops from 120 to 45 Hz.
            canvas.Add(Tone{at, 0.12f, 120, 45, 0.6f, Wave::Sine, {0.002f, 0.05f, 0.0f, 0.04f}});
        } else {
            canvas.Add(Noise{at, 0.08f, 0.25f, 5000, 2000, false, {0.002f, 0.04f, 0.0f, 0.04f}}, random);
            canvas.Add(Tone{at, 0.06f, 200, 160, 0.15f, Wave::Triangle, {0.002f, 0.03f, 0.0f, 0.03f}});
        }
        canvas.Add(Noise{at + kBeat / 2, 0.02f, 0.12f, 7000, 7000, true, {0.001f, 0.012f, 0.0f, 0.01f}},
                   random);
    }
}

}  // namespace

std::shared_ptr<const AudioClip> Music() {
    Random random(17);
    Canvas canvas(kMusicSeconds, true);
    for (int bar = 0; bar < kBars; ++bar) {
        const float start = static_cast<float>(bar) * kBar;
        AddBass(canvas, start, kChords[static_cast<size_t>(bar)]);
        AddChords(canvas, start, kChords[static_cast<size_t>(bar)]);
        AddDrums(canvas, start, random);
    }
    const Envelope lead{0.01f, 0.25f, 0.55f, 0.12f};
    for (const MelodyNote& note : kMelody) {
        const float start = note.beat * kBeat;
        // Holding 85% of the slot keeps repeated notes apart: the one at beat 16 starts its
        // release after 0.2125 s, before the same note is struck again at 0.25 s.
        const float length = note.beats * kBeat * 0.85f;
        const float frequency = NoteFrequency(note.note);
        canvas.Add(Tone{start, length, frequency, 0, 0.22f, Wave::Triangle, lead});
        canvas.Add(Tone{start, length, frequency, 0, 0.05f, Wave::Square, lead});
    }
    // The amplitudes above set only the balance between the parts, since the finished mix is
    // scaled to a peak of 0.6.
    return canvas.Finish("Music", 0.6f);
}

}  // namespace eng::synth
