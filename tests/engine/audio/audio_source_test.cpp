/*
 * Plays sources through an audio system started offline and judges them by the samples it mixes.
 * Sound advances by the frames a test asks for, at 48000 a second, so clip ends and playback times
 * can be worked out exactly. The clips hold 0.5 throughout, which makes a peak a direct reading of
 * the gain. Gain changes glide over a block, so tests mix one block and throw it away before they
 * measure the next. Engine ticks are needed where positions have to reach the mixer or replaced
 * voices have to be collected.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <vector>

#include "audio_test_support.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/scene/engine.h"

namespace eng {
namespace {

using audio_test::ChannelPeak;
using audio_test::Peak;
using audio_test::SteadyClip;

// audio_ refers to a service of engine_, so it is declared after it. The system is started before
// a test adds its first source.
class AudioSourceTest : public ::testing::Test {
  protected:
    AudioSourceTest() : audio_(engine_.Service<AudioSystem>()) { audio_.StartOffline(48000); }

    AudioSource& AddSource(const std::string& name, float seconds = 1.0f) {
        Node& node = engine_.CreateRoot(name);
        auto& source = node.AddComponent<AudioSource>();
        source.SetClip(SteadyClip(seconds));
        return source;
    }

    // Stereo is interleaved, two floats to a frame: Mix(512) returns 1024 values, left first.
    std::vector<float> Mix(int frames) {
        std::vector<float> out(static_cast<size_t>(frames) * 2);
        audio_.MixOffline(out);
        return out;
    }

    Engine engine_;
    AudioSystem& audio_;
};

TEST_F(AudioSourceTest, PlayingSourceIsHeardAndStoppedOrMutedSourceIsNot) {
    AudioSource& source = AddSource("Source");
    EXPECT_EQ(Peak(Mix(512)), 0.0f) << "nothing before Play";
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    // The clip's 0.5 at full volume, with some room below it.
    EXPECT_GT(Peak(Mix(512)), 0.4f);

    source.SetVolume(0);
    Mix(512);  // the gain glides down within one block
    EXPECT_EQ(Peak(Mix(512)), 0.0f);
    EXPECT_TRUE(source.IsPlaying()) << "a muted source still plays";

    // The volume goes back up first, so the silence that follows comes from Stop and not from the
    // muting.
    source.SetVolume(1);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    // IsPlaying turns false at once, but the mix is given one block to fade before silence is
    // demanded.
    Mix(512);
    EXPECT_EQ(Peak(Mix(512)), 0.0f);
}

// Muting silences the source without touching what it plays: its volume, its time and its end stay.
TEST_F(AudioSourceTest, AMutedSourcePlaysOnUnheardAndIsHeardAgainAtItsVolume) {
    AudioSource& source = AddSource("Source", 0.1f);
    source.SetVolume(0.6f);
    source.SetMuted(true);
    source.Play();
    Mix(512);
    EXPECT_EQ(Peak(Mix(512)), 0.0f);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_TRUE(source.Muted());
    EXPECT_EQ(source.Volume(), 0.6f);
    EXPECT_GT(source.Time(), 0.0f);

    source.SetMuted(false);
    Mix(512);
    EXPECT_NEAR(Peak(Mix(512)), 0.5f * 0.6f, 0.02f);
    // 0.1 s is 4800 frames: 2048 mixed so far, the rest runs out on time, muted or not.
    source.SetMuted(true);
    // 2048 + 2700 = 4748 frames, 52 short of the end; the next 100 pass it.
    Mix(2700);
    EXPECT_TRUE(source.IsPlaying());
    Mix(100);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, NonLoopingSourceStopsAfterItsClipLength) {
    AudioSource& source = AddSource("Shot", 0.25f);
    source.Play();
    // 4800 frames are 0.1 s of a clip 12000 frames long. With 7000 more it stands at 11800, still
    // playing, and the last 512 carry it past the end, where the time returns to 0.
    Mix(4800);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.1f, 1e-4f);
    Mix(7000);  // 0.2458 s in
    EXPECT_TRUE(source.IsPlaying());
    Mix(512);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0f);
}

TEST_F(AudioSourceTest, LoopingSourceKeepsPlaying) {
    AudioSource& source = AddSource("Music", 0.1f);
    source.SetLoop(true);
    source.Play();
    // One second is ten passes of the 4800-frame clip.
    Mix(48000);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_GT(Peak(Mix(256)), 0.0f);
}

TEST_F(AudioSourceTest, PlayAgainRestartsFromTheBeginningOnOneVoice) {
    AudioSource& source = AddSource("Source");
    source.Play();
    Mix(24000);
    source.Play();
    Mix(256);
    // 256 frames after the restart are about 0.005 s; had the second Play been ignored, the time
    // would be above 0.5 s.
    EXPECT_LT(source.Time(), 0.01f);
    engine_.Tick(0.02);  // collects the replaced voice
    EXPECT_EQ(audio_.Mixer().BusySlots(), 1);
}

TEST_F(AudioSourceTest, DeactivatingOrDestroyingTheNodeStopsTheSound) {
    AudioSource& deactivated = AddSource("Deactivated");
    AudioSource& destroyed = AddSource("Destroyed");
    deactivated.Play();
    destroyed.Play();
    deactivated.GetNode().SetActive(false);
    EXPECT_FALSE(deactivated.IsPlaying());
    // The destroyed source is not asked anything after this; the silent mix speaks for it.
    engine_.Destroy(destroyed.GetNode());
    Mix(512);
    EXPECT_EQ(Peak(Mix(512)), 0.0f);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsEachTimeTheNodeIsActivated) {
    // The node is made inactive before it joins the engine, so joining does not count as an
    // activation. The references stay good because the move hands over the pointer and leaves the
    // node where it is.
    auto node = std::make_unique<Node>("Pooled");
    node->SetActive(false);
    auto& source = node->AddComponent<AudioSource>();
    source.SetClip(SteadyClip(1));
    source.SetPlayOnAwake(true);
    Node& pooled = engine_.AddRoot(std::move(node));
    EXPECT_FALSE(source.IsPlaying());
    pooled.SetActive(true);
    EXPECT_TRUE(source.IsPlaying());
    // Deactivating stops the sound, so playing after the next line means it was started anew.
    pooled.SetActive(false);
    pooled.SetActive(true);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSourceTest, PlayWithoutClipOrWhileInactiveLogsOneLineAndPlaysNothing) {
    AudioSource& clipless = AddSource("Clipless");
    // AddSource gives each source a clip, so this one has to be taken away.
    clipless.SetClip(nullptr);
    AudioSource& inactive = AddSource("Inactive");
    inactive.GetNode().SetActive(false);
    LogCapture log;
    clipless.Play();
    inactive.Play();
    EXPECT_FALSE(clipless.IsPlaying());
    EXPECT_FALSE(inactive.IsPlaying());
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_TRUE(log.Contains("'Clipless': no clip"));
    EXPECT_TRUE(log.Contains("'Inactive': cannot play while inactive"));
}

struct SpatialCase {
    const char* name;
    Vec3 position;
    float blend;
    float left;
    float right;
};

class AudioSourceSpatialTest : public AudioSourceTest, public ::testing::WithParamInterface<SpatialCase> {};

// Listener at (10, 0, 0); min distance 1, max 21, pan width 0.7.
TEST_P(AudioSourceSpatialTest, GainsFollowDistanceAndSide) {
    const SpatialCase& c = GetParam();
    AudioSource& source = AddSource("Boom");
    source.GetNode().SetPosition(c.position);
    source.SetSpatialBlend(c.blend);
    source.SetDistances(1, 21);
    // The gains are computed for a given ear position directly, with no listener node and no
    // mixing.
    const VoiceParams params = source.ParamsFor(Vec3(10, 0, 0));
    EXPECT_NEAR(params.gainLeft, c.left, 1e-5f);
    EXPECT_NEAR(params.gainRight, c.right, 1e-5f);
}

// At 11 from the listener the gain is (21 - 11) / (21 - 1) = 0.5. Fully to one side, the far ear
// keeps 1 - 0.7 of that, 0.15; straight ahead both ears keep 0.5. A blend of 0.5 beyond the range
// averages the flat gain 1 with 0.
INSTANTIATE_TEST_SUITE_P(Positions, AudioSourceSpatialTest,
                         ::testing::Values(SpatialCase{"flat_ignores_position", {100, 0, 0}, 0, 1, 1},
                                           SpatialCase{"at_listener", {10, 0, 0}, 1, 1, 1},
                                           SpatialCase{"ahead_half_range", {10, 0, 11}, 1, 0.5f, 0.5f},
                                           SpatialCase{"right_half_range", {21, 0, 0}, 1, 0.15f, 0.5f},
                                           SpatialCase{"left_half_range", {-1, 0, 0}, 1, 0.5f, 0.15f},
                                           SpatialCase{"beyond_max", {10, 50, 0}, 1, 0, 0},
                                           SpatialCase{
                                               "half_blend_beyond_max", {10, 50, 0}, 0.5f, 0.5f, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioSourceTest, ListenerComponentMovesWhereSoundIsHeardFrom) {
    Node& camera = engine_.CreateRoot("Camera");
    camera.AddComponent<AudioListener>();
    AudioSource& source = AddSource("Boom");
    source.SetSpatialBlend(1);
    // The source at x = 30 is beyond 20 from the camera at the origin, and 5 away once the camera
    // stands at 25.
    source.SetDistances(1, 20);
    source.GetNode().SetPosition({30, 0, 0});
    source.Play();
    engine_.Tick(0.02);
    EXPECT_EQ(Peak(Mix(1024)), 0.0f) << "out of range from the origin";

    camera.SetPosition({25, 0, 0});
    // The moved listener takes effect through a tick; the block after it is dropped while the
    // gains glide.
    engine_.Tick(0.02);
    Mix(512);
    const auto out = Mix(512);
    EXPECT_GT(ChannelPeak(out, 1), ChannelPeak(out, 0)) << "the sound is to the listener's right";
}

}  // namespace
}  // namespace eng
