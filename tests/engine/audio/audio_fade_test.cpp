/*
 * Checks that DoFade moves an AudioSource's volume through the engine's Tweens service, and that
 * the fade ends on completion, on a kill or with its source. Time passes only through Run, which
 * ticks the engine in steps of 0.02 s.
 */
#include "engine/audio/audio_fade.h"

#include <gtest/gtest.h>

#include "audio_test_support.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/engine.h"

namespace eng {
namespace {

class AudioFadeTest : public ::testing::Test {
  protected:
    AudioFadeTest() : tweens_(engine_.Service<Tweens>()), source_(AddSource()) {}

    AudioSource& AddSource() {
        auto& source = engine_.CreateRoot("Music").AddComponent<AudioSource>();
        source.SetClip(audio_test::SteadyClip(1));
        return source;
    }

    void Run(float seconds) {
        // The small slack absorbs float error in the summed time, so Run(0.5f) makes 25 ticks and
        // not 26.
        for (float t = 0; t < seconds - 1e-4f; t += 0.02f) {
            engine_.Tick(0.02);
        }
    }

    // Must stay first: the two references below are initialised from it.
    Engine engine_;
    Tweens& tweens_;
    AudioSource& source_;
};

TEST_F(AudioFadeTest, FadeReachesItsVolumeOnTimeAndThenCallsBack) {
    bool done = false;
    DoFade(tweens_, source_, 0, 1).SetEase(Ease::Linear).OnComplete([&done] { done = true; });
    Run(0.5f);
    // One tick moves this linear fade by 0.02, so the tolerance allows about one step.
    EXPECT_NEAR(source_.Volume(), 0.5f, 0.03f);
    EXPECT_FALSE(done);
    Run(0.6f);
    EXPECT_EQ(source_.Volume(), 0.0f);
    EXPECT_TRUE(done);
}

TEST_F(AudioFadeTest, KillingTheSourcesTweensLeavesTheVolumeWhereItIs) {
    bool done = false;
    DoFade(tweens_, source_, 0, 1).OnComplete([&done] { done = true; });
    Run(0.3f);
    const float partway = source_.Volume();
    // The source's address is the key its tweens are found by.
    EXPECT_EQ(tweens_.Kill(&source_), 1);
    Run(1);
    EXPECT_EQ(source_.Volume(), partway);
    EXPECT_FALSE(done);
}

TEST_F(AudioFadeTest, DestroyingTheSourceEndsItsFades) {
    DoFade(tweens_, source_, 0, 1);
    engine_.Destroy(source_.GetNode());
    EXPECT_FALSE(tweens_.IsTweening(&source_));
    Run(1);  // the fade would write to a freed source (caught by the sanitizers)
}

}  // namespace
}  // namespace eng
