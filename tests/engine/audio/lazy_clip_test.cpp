/*
 * Checks clips that know their length from the start but make their samples when these are first
 * asked for. The recipes of the game's clips are compared with what the shared bank hands out,
 * then a counting maker shows when and how often a clip calls it. The last test runs one source
 * under three kinds of audio system to pin down who triggers the making: Play when a device is
 * open, mixing when offline, and nobody when the system was not started.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/synth.h"
#include "engine/scene/engine.h"

namespace eng {
namespace {

// Each game clip, made when first asked for, is the very clip its recipe makes: same length, same samples.
TEST(LazyClipTest, EveryGameClipIsItsRecipeSampleForSample) {
    // Plain functions and lambdas without captures both convert to this pointer type; the
    // explosions need a lambda to fix their variant.
    const std::vector<std::pair<std::string, std::shared_ptr<const AudioClip> (*)()>> recipes = {
        {"Shoot", &synth::Shoot},
        {"Boom1", [] { return synth::Explosion(1); }},
        {"Boom2", [] { return synth::Explosion(2); }},
        {"Boom3", [] { return synth::Explosion(3); }},
        {"UIClick", &synth::UIClick},
        {"Upgrade", &synth::Upgrade},
        {"Coin", &synth::Coin},
        {"BestRecord", &synth::BestRecord},
        {"Unlock", &synth::Unlock},
        {"Music", &synth::Music},
    };
    // With the sizes equal, a clip added to the bank without a recipe in this list fails here.
    EXPECT_EQ(synth::GameClips().Size(), recipes.size());
    for (const auto& [name, make] : recipes) {
        SCOPED_TRACE(name);
        const auto lazy = synth::GameClips().Find(name);
        ASSERT_NE(lazy, nullptr);
        // This builds a second clip, so the comparison also relies on a recipe giving the same
        // samples at each call.
        const auto made = make();
        EXPECT_EQ(lazy->Frames(), made->Frames());
        EXPECT_EQ(lazy->SampleRate(), made->SampleRate());
        const auto a = lazy->Samples();
        const auto b = made->Samples();
        // The form with both ends given returns false on unequal lengths instead of reading past
        // the shorter one.
        EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin(), b.end()));
    }
}

TEST(LazyClipTest, AClipMadeWithItsSamplesKeepsThem) {
    const AudioClip clip("Clip", 100, std::vector<float>{0.25f, -0.5f, 1});
    EXPECT_TRUE(clip.SamplesMade());
    EXPECT_EQ(clip.Frames(), 3u);
    EXPECT_EQ(std::vector<float>(clip.Samples().begin(), clip.Samples().end()),
              (std::vector<float>{0.25f, -0.5f, 1}));
}

TEST(LazyClipTest, SamplesAreMadeOnceAndFitTheDeclaredLength) {
    // Fewer samples than the declared 5, exactly as many, and more.
    for (const size_t made : {size_t{3}, size_t{5}, size_t{8}}) {
        int calls = 0;
        // The maker captures `calls` and `made` by reference; both outlive the clip.
        const AudioClip clip("Clip", 100, 5, [&] {
            ++calls;
            return std::vector<float>(made, 0.5f);
        });
        // Frames and length, 5 / 100 = 0.05 s, come from the declaration, so asking for them must
        // not run the maker.
        EXPECT_EQ(clip.Frames(), 5u);
        EXPECT_FLOAT_EQ(clip.Length(), 0.05f);
        EXPECT_FALSE(clip.SamplesMade());
        EXPECT_EQ(calls, 0);
        // begin() and end() come from two separate calls, which must see the same buffer; with the
        // call below that makes three requests for one making.
        const std::vector<float> samples(clip.Samples().begin(), clip.Samples().end());
        clip.Samples();
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(clip.SamplesMade());
        // A short result is filled up with silence and a long one cut: 3 made give three 0.5 and
        // two 0, 8 made give five 0.5.
        std::vector<float> expected(5, 0.0f);
        std::fill_n(expected.begin(), std::min<size_t>(made, 5), 0.5f);
        EXPECT_EQ(samples, expected) << made << " made";
    }
}

// An output that pulls nothing: the device's thread never renders, so only Play could have made samples.
class IdleDevice : public AudioOutput {
  public:
    // Reports success so that Start accepts it, and leaves the mixer it is given untouched.
    bool Open(AudioMixer&, std::string&) override { return true; }
    void Close() override {}
    std::string Describe() const override { return "idle"; }
};

// Headless (offline, nothing mixing) and without a device nothing is made; with a device, Play makes the
// clip's samples on the game thread, so the device's callback never has to.
TEST(LazyClipTest, OnlyADeviceOrMixingMakesSamples) {
    enum class Start { None, Offline, Device };
    struct Case {
        Start start;
        bool madeByPlay;
    };
    for (const Case c : {Case{Start::None, false}, Case{Start::Offline, false}, Case{Start::Device, true}}) {
        SCOPED_TRACE(static_cast<int>(c.start));
        Engine engine;
        AudioSystem& audio = engine.Service<AudioSystem>();
        if (c.start == Start::Offline) {
            audio.StartOffline();
        } else if (c.start == Start::Device) {
            ASSERT_TRUE(audio.Start(std::make_unique<IdleDevice>()));
        }
        // 400 frames at 1000 a second: 0.4 s.
        auto clip = std::make_shared<const AudioClip>("Beep", 1000, 400,
                                                      [] { return std::vector<float>(400, 0.5f); });
        auto& source = engine.CreateRoot("Beep").AddComponent<AudioSource>();
        source.SetClip(clip);
        source.Play();
        engine.Tick(0.02);
        EXPECT_EQ(clip->SamplesMade(), c.madeByPlay);
        if (c.start == Start::Offline) {
            // 64 floats are 32 stereo frames, enough to make the mixer ask for the samples.
            std::vector<float> out(64);
            audio.MixOffline(out);
            EXPECT_TRUE(clip->SamplesMade());
            EXPECT_GT(*std::max_element(out.begin(), out.end()), 0.1f) << "the clip is heard";
        }
        // A silent system still ends the sound on time: its length was known without its samples.
        if (c.start == Start::None) {
            // With the tick above these make 21 x 0.02 = 0.42 s, just past the clip's 0.4 s.
            for (int frame = 0; frame < 20; ++frame) {
                engine.Tick(0.02);
            }
            EXPECT_FALSE(source.IsPlaying());
            EXPECT_FALSE(clip->SamplesMade());
        }
    }
}

}  // namespace
}  // namespace eng
