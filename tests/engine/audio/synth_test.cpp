#include "engine/audio/synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "audio_test_support.h"

namespace eng {
namespace {

using audio_test::Peak;

// Root-mean-square of a stretch of samples.
float Rms(std::span<const float> samples) {
    double sum = 0;
    for (float s : samples) {
        sum += static_cast<double>(s) * s;
    }
    return samples.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

// Sign changes per second: a rough measure of how high a sound is.
float CrossingsPerSecond(const AudioClip& clip) {
    const auto s = clip.Samples();
    int crossings = 0;
    for (size_t i = 1; i < s.size(); ++i) {
        crossings += (s[i - 1] < 0) != (s[i] < 0);
    }
    return static_cast<float>(crossings) / clip.Length();
}

struct ClipCase {
    std::string name;
    float minSeconds;
    float maxSeconds;
};

class GameClipTest : public ::testing::TestWithParam<ClipCase> {};

TEST_P(GameClipTest, ClipIsNamedAudibleInRangeAndOfAFittingLength) {
    const ClipCase& c = GetParam();
    const auto clip = synth::GameClips().Find(c.name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), c.name);
    EXPECT_GE(clip->Length(), c.minSeconds);
    EXPECT_LE(clip->Length(), c.maxSeconds);
    const auto samples = clip->Samples();
    for (float s : samples) {
        ASSERT_TRUE(std::isfinite(s));
    }
    const float peak = Peak({samples.begin(), samples.end()});
    EXPECT_GT(peak, 0.3f);
    EXPECT_LE(peak, 1.0f);
    // A one-shot starts and ends at rest, so starting or cutting it off does not click.
    if (c.name != "Music") {
        EXPECT_LT(std::abs(samples.front()), 0.05f);
        EXPECT_LT(std::abs(samples.back()), 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Clips, GameClipTest,
                         ::testing::Values(ClipCase{"Shoot", 0.35f, 0.35f}, ClipCase{"Boom1", 1.2f, 1.2f},
                                           ClipCase{"Boom2", 1.8f, 1.8f}, ClipCase{"Boom3", 0.8f, 0.8f},
                                           ClipCase{"UIClick", 0.02f, 0.1f}, ClipCase{"Upgrade", 0.3f, 1.0f},
                                           ClipCase{"Coin", 0.2f, 0.6f}, ClipCase{"BestRecord", 0.8f, 2.0f},
                                           ClipCase{"Unlock", 0.5f, 1.5f}, ClipCase{"Music", 16.0f, 16.0f}),
                         [](const auto& info) { return info.param.name; });

TEST(SynthTest, ShotIsACrackOverALowThump) {
    const auto shot = synth::Shoot();
    const auto s = shot->Samples();
    const size_t tenMs = static_cast<size_t>(shot->SampleRate() / 100);
    EXPECT_GT(Rms(s.subspan(0, tenMs)), 4 * Rms(s.subspan(s.size() / 2, tenMs)))
        << "punchy: loud at once, then gone";
}

TEST(SynthTest, TheThreeExplosionsDiffer) {
    const auto a = synth::Explosion(1);
    const auto b = synth::Explosion(2);
    const auto c = synth::Explosion(3);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(synth::Explosion(4), nullptr);
    EXPECT_NE(a->Frames(), b->Frames());
    EXPECT_NE(b->Frames(), c->Frames());
    EXPECT_NE(a->Frames(), c->Frames());
    // Different brightness: the deep one crosses zero least often, the sharp one most.
    const float deep = CrossingsPerSecond(*b);
    const float mid = CrossingsPerSecond(*a);
    const float sharp = CrossingsPerSecond(*c);
    EXPECT_LT(deep * 1.2f, mid);
    EXPECT_LT(mid * 1.2f, sharp);
}

TEST(SynthTest, SynthesisIsDeterministic) {
    for (int variant = 1; variant <= 3; ++variant) {
        const auto first = synth::Explosion(variant);
        const auto second = synth::Explosion(variant);
        ASSERT_EQ(first->Frames(), second->Frames());
        EXPECT_TRUE(std::equal(first->Samples().begin(), first->Samples().end(), second->Samples().begin()))
            << "Boom" << variant;
    }
}

// The music loops: the step from its last sample back to its first is no larger than the steps inside it, so
// the seam does not click.
TEST(SynthTest, MusicJoinsItsEndToItsStartWithoutAJump) {
    const auto music = synth::GameClips().Find("Music");
    ASSERT_NE(music, nullptr);
    const auto s = music->Samples();
    std::vector<float> steps;
    steps.reserve(s.size());
    for (size_t i = 1; i < s.size(); ++i) {
        steps.push_back(std::abs(s[i] - s[i - 1]));
    }
    std::sort(steps.begin(), steps.end());
    const float typicalLargeStep = steps[steps.size() * 99 / 100];
    const float seam = std::abs(s.front() - s.back());
    EXPECT_LE(seam, typicalLargeStep);
    // And the sound carries across the seam instead of both ends resting at zero.
    EXPECT_GT(Rms(s.subspan(s.size() - 2000)), 0.01f);
    EXPECT_GT(Rms(s.subspan(0, 2000)), 0.01f);
}

}  // namespace
}  // namespace eng
