/*
 * Checks AudioMixer through the samples it renders and the state it reports for its voices. Render
 * produces interleaved stereo, so frame n is at samples 2n and 2n + 1, while Advance moves voices
 * on without giving samples back. A voice is named by the handle Start returns; after it ends,
 * Collect frees its slot for another voice, and the old handle must then read as stopped.
 */
#include "engine/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include <vector>

#include "audio_test_support.h"

namespace eng {
namespace {

using audio_test::ChannelPeak;
using audio_test::Peak;
using audio_test::SteadyClip;

constexpr int kRate = 48000;

std::vector<float> Render(AudioMixer& mixer, int frames) {
    // Filled with 99 so that any sample the mixer fails to write stands out.
    std::vector<float> out(static_cast<size_t>(frames) * 2, 99.0f);
    mixer.Render(out.data(), frames);
    return out;
}

TEST(AudioMixerTest, PlayingVoiceIsHeardAtItsGains) {
    AudioMixer mixer(kRate);
    mixer.Start(SteadyClip(1), {1.0f, 0.5f, 1, false});
    const auto out = Render(mixer, 512);
    // Samples 100 and 101 are the left and right of frame 50. The clip's level of 0.5 times gains
    // of 1 and 0.5 gives 0.5 and 0.25.
    EXPECT_FLOAT_EQ(out[100], 0.5f);
    EXPECT_FLOAT_EQ(out[101], 0.25f);
}

TEST(AudioMixerTest, NothingPlayingRendersSilenceOverWhateverWasInTheBuffer) {
    AudioMixer mixer(kRate);
    EXPECT_EQ(Peak(Render(mixer, 256)), 0.0f);
}

TEST(AudioMixerTest, StoppedVoiceFadesOutWithinOneBlockThenIsSilent) {
    AudioMixer mixer(kRate);
    const VoiceId id = mixer.Start(SteadyClip(1), {});
    // The voice has to be heard first, as one stopped before any rendering has nothing to fade.
    Render(mixer, 256);
    mixer.Stop(id);
    // The handle reads as stopped at once, although the fade is still to be rendered.
    EXPECT_FALSE(mixer.IsPlaying(id));
    const auto fading = Render(mixer, 512);
    EXPECT_GT(fading[0], 0.0f) << "a stop ramps down instead of cutting (a click)";
    EXPECT_EQ(Peak(Render(mixer, 512)), 0.0f);
    mixer.Collect();
    EXPECT_EQ(mixer.BusySlots(), 0);
}

TEST(AudioMixerTest, VoiceStoppedBeforeItWasRenderedIsNeverHeard) {
    AudioMixer mixer(kRate);
    mixer.Stop(mixer.Start(SteadyClip(1), {}));
    EXPECT_EQ(Peak(Render(mixer, 256)), 0.0f);
}

TEST(AudioMixerTest, VolumeChangeGlidesInsteadOfJumping) {
    AudioMixer mixer(kRate);
    const VoiceId id = mixer.Start(SteadyClip(1), {});
    Render(mixer, 64);
    mixer.Update(id, {0, 0, 1, false});
    const auto out = Render(mixer, 512);
    // The first sample is still close to the old 0.5, and the left sample of the last frame, 511,
    // has reached zero.
    EXPECT_GT(out[0], 0.45f);
    EXPECT_EQ(out[2 * 511], 0.0f);
}

struct EndCase {
    const char* name;
    float pitch;
    int clipRate;
    double expectedSeconds;
};

class AudioMixerEndTest : public ::testing::TestWithParam<EndCase> {};

// A non-looping voice lasts its clip's length divided by its rate against the output rate.
TEST_P(AudioMixerEndTest, NonLoopingVoiceEndsAfterItsLength) {
    const EndCase& c = GetParam();
    AudioMixer mixer(kRate);
    const VoiceId id = mixer.Start(SteadyClip(0.5f, c.clipRate), {1, 1, c.pitch, false});
    // At double pitch 0.25 s is 12000 frames: the voice must still play after 11998 and be over
    // after 12002.
    const int expectedFrames = static_cast<int>(c.expectedSeconds * kRate);
    mixer.Advance(expectedFrames - 2);
    EXPECT_TRUE(mixer.IsPlaying(id));
    mixer.Advance(4);
    EXPECT_FALSE(mixer.IsPlaying(id));
    EXPECT_EQ(mixer.Position(id), 0.0);
}

INSTANTIATE_TEST_SUITE_P(Rates, AudioMixerEndTest,
                         ::testing::Values(EndCase{"same_rate", 1, kRate, 0.5},
                                           EndCase{"double_pitch", 2, kRate, 0.25},
                                           EndCase{"half_pitch", 0.5f, kRate, 1.0},
                                           EndCase{"clip_at_44k", 1, 44100, 0.5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AudioMixerTest, LoopingVoiceWrapsAndReportsItsPosition) {
    AudioMixer mixer(kRate);
    const VoiceId id = mixer.Start(SteadyClip(0.1f), {1, 1, 1, true});
    mixer.Advance(kRate / 4);  // 2.5 loops
    EXPECT_TRUE(mixer.IsPlaying(id));
    // 0.25 s is two full passes of the 0.1 s clip plus 0.05 s.
    EXPECT_NEAR(mixer.Position(id), 0.05, 1e-6);
    EXPECT_GT(Peak(Render(mixer, 256)), 0.0f);
}

TEST(AudioMixerTest, HandleToAReusedSlotReadsAsStopped) {
    AudioMixer mixer(kRate);
    const VoiceId old = mixer.Start(SteadyClip(0.01f), {});
    mixer.Advance(kRate);
    mixer.Collect();
    const VoiceId fresh = mixer.Start(SteadyClip(1), {});
    // Without the same slot the checks below would prove nothing about stale handles.
    ASSERT_EQ(fresh.slot, old.slot);
    EXPECT_FALSE(mixer.IsPlaying(old));
    mixer.Stop(old);
    EXPECT_TRUE(mixer.IsPlaying(fresh)) << "a stale handle must not stop the slot's new voice";
}

TEST(AudioMixerTest, StartFailsOnlyWhenEverySlotIsBusy) {
    AudioMixer mixer(kRate);
    const auto clip = SteadyClip(1);
    for (int i = 0; i < AudioMixer::kVoices; ++i) {
        ASSERT_TRUE(mixer.Start(clip, {}).Valid());
    }
    EXPECT_FALSE(mixer.Start(clip, {}).Valid());
}

TEST(AudioMixerTest, MasterVolumeScalesAndOutputIsClamped) {
    AudioMixer mixer(kRate);
    const auto loud = SteadyClip(1, kRate, 0.9f);
    mixer.Start(loud, {});
    mixer.Start(loud, {});
    // Two voices at 0.9 add up to 1.8, which is clamped to 1.
    EXPECT_FLOAT_EQ(Render(mixer, 64)[10], 1.0f);
    mixer.SetMasterVolume(0.25f);
    // 1.8 * 0.25 = 0.45 shows the master volume is applied before the clamp; the other order would
    // give 0.25.
    EXPECT_FLOAT_EQ(Render(mixer, 64)[10], 0.45f);
    mixer.SetMasterVolume(0);
    EXPECT_EQ(ChannelPeak(Render(mixer, 64), 0), 0.0f);
}

}  // namespace
}  // namespace eng
