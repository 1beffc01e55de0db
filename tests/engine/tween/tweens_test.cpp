/*
 * Checks the tween service from start to finish: easing, loops, delays, speed-based durations,
 * callbacks, killing, slot reuse, rotations and shakes. Tweens are made on the service and advance
 * only when the engine ticks, so tests choose frame lengths that land on known moments and compare
 * the value there. The fixture's tweens use the address of the changed variable, or the node, as
 * the target by which they are later found or killed.
 */
#include "engine/tween/tweens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/engine.h"

namespace eng {
namespace {

struct TweensFixture : ::testing::Test {
    Engine engine;
    Tweens& tweens = engine.Service<Tweens>();
    Node& node = engine.CreateRoot("Tank");
    float value = 0;
    std::vector<std::string> events;

    Tween& TweenValue(float end, float duration) {
        // The address is only the key for IsTweening and Kill here. Reading and writing go through
        // the two lambdas.
        return tweens.To(
            &value, [this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
    void Run(int frames, double dt = 0.1) {
        for (int i = 0; i < frames; ++i) {
            engine.Tick(dt);
        }
    }
};

TEST_F(TweensFixture, ReachesTheEndAtItsDurationWithOutQuadByDefault) {
    TweenValue(10, 1);
    Run(5);
    // Out-quad at 0.5 is 1 - 0.5 * 0.5 = 0.75 of the way to 10.
    EXPECT_NEAR(value, 7.5f, 1e-4);  // out-quad at half time
    EXPECT_TRUE(tweens.IsTweening(&value));
    Run(5);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_FALSE(tweens.IsTweening(&value));
}

TEST_F(TweensFixture, LoopTypes) {
    struct Case {
        LoopType type;
        int loops;
        double seconds;
        float expected;
    };
    // 0 -> 10 over 1 s, linear; values sampled at `seconds`.
    const Case cases[] = {
        {LoopType::Restart, 3, 1.5, 5},      {LoopType::Restart, 3, 3.0, 10},
        {LoopType::Yoyo, 2, 1.25, 7.5},      {LoopType::Yoyo, 2, 2.0, 0},
        {LoopType::Yoyo, 3, 3.0, 10},        {LoopType::Incremental, 3, 1.5, 15},
        {LoopType::Incremental, 3, 3.0, 30}, {LoopType::Yoyo, -1, 10.5, 5},
    };
    // Yoyo at 1.25 s is a quarter into its way back, 10 - 2.5 = 7.5. Incremental at 1.5 s is half
    // through a second loop that starts from 10, so 15. A loop count of -1 never ends: at 10.5 s
    // the eleventh loop runs forwards and is at 5.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(c.type) << " x" << c.loops << " at " << c.seconds);
        // The endless case and those sampled midway leave a live tween, which would go on writing
        // to `value`.
        tweens.KillAll();
        value = 0;
        TweenValue(10, 1).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
        // Twenty frames of 0.05 s make a second. Adding 0.5 rounds to the nearest frame, where a
        // bare cast could lose one.
        Run(static_cast<int>(c.seconds * 20 + 0.5), 0.05);
        EXPECT_NEAR(value, c.expected, 1e-3);
    }
}

TEST_F(TweensFixture, InfiniteYoyoRocksBetweenItsEndsWithShortestRotation) {
    node.SetLocalEulerAngles({0, 0, 15});
    tweens.DoLocalRotate(node, {0, 0, 35}, 1).SetEase(Ease::InOutQuad).SetLoops(-1, LoopType::Yoyo);
    float low = 360, high = 0;
    for (int i = 0; i < 400; ++i) {
        engine.Tick(0.02);
        const float z = node.LocalEulerAngles().z;
        low = std::min(low, z);
        high = std::max(high, z);
        // Frame 49 is the fiftieth, so 50 * 0.02 = 1 s and the first loop is at its end. At frame
        // 99 the second loop is back at the start.
        if (i == 49) {
            EXPECT_NEAR(z, 35, 1e-2);
        } else if (i == 99) {
            EXPECT_NEAR(z, 15, 1e-2);
        }
    }
    EXPECT_NEAR(low, 15, 1e-2);
    EXPECT_NEAR(high, 35, 1e-2);
    EXPECT_TRUE(tweens.IsTweening(&node));
}

TEST_F(TweensFixture, LoopCallbacksRunAtEveryLoopEndThenCompletion) {
    TweenValue(1, 0.5f)
        .SetLoops(3)
        .OnStepComplete([this] { events.push_back("step " + std::to_string(value)); })
        .OnComplete([this] { events.push_back("done " + std::to_string(value)); });
    Run(20);
    // Each step callback sees the end value of its loop, not the 0 from which the next loop
    // restarts. The last loop reports its step before the completion.
    EXPECT_EQ(events,
              (std::vector<std::string>{"step 1.000000", "step 1.000000", "step 1.000000", "done 1.000000"}));
}

TEST_F(TweensFixture, SpeedBasedDurationIsResolvedFromTheDistanceWhenItStarts) {
    Tween& tween = TweenValue(10, 5).SetSpeedBased().SetEase(Ease::Linear).SetDelay(0.5f);
    // With SetSpeedBased the 5 is a speed, and no duration is known until the delay is over and
    // the start value has been read.
    EXPECT_FLOAT_EQ(tween.Duration(), 0);
    Run(3);
    value = 4;  // moved before the tween starts: 6 units to go at 5 per second
    Run(3);
    // (10 - 4) / 5 = 1.2 s. Measured from the 0 at creation it would have been 2 s.
    EXPECT_FLOAT_EQ(tween.Duration(), 1.2f);
    Run(12);  // 0.5 s delay + 1.2 s
    EXPECT_FALSE(tweens.IsTweening(&value));
    EXPECT_FLOAT_EQ(value, 10);
}

TEST_F(TweensFixture, DelayHoldsTheValueAndReadsTheStartValueLate) {
    value = 1;
    TweenValue(11, 1).SetDelay(1).SetEase(Ease::Linear);
    Run(9);
    EXPECT_FLOAT_EQ(value, 1);
    EXPECT_TRUE(tweens.IsTweening(&value));
    value = 3;
    // The start value is read when the delay ends, so the tween runs from 3 to 11 and is half-way
    // at 3 + 4 = 7.
    Run(6);  // 0.5 s after the delay
    EXPECT_NEAR(value, 7, 1e-3);
}

TEST_F(TweensFixture, KillWithoutCompletingLeavesTheCurrentValueAndSkipsTheCallback) {
    bool completed = false;
    TweenValue(10, 1).SetEase(Ease::Linear).OnComplete([&] { completed = true; });
    Run(4);
    // Returns how many tweens were stopped, here the one on this target.
    EXPECT_EQ(tweens.Kill(&value), 1);
    const float stoppedAt = value;
    EXPECT_NEAR(stoppedAt, 4, 1e-3);
    Run(20);
    EXPECT_FLOAT_EQ(value, stoppedAt);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(tweens.IsTweening(&value));
}

TEST_F(TweensFixture, KillWithCompleteJumpsToTheFinalValueBeforeTheCallback) {
    float seen = -1;
    // The 5 s delay means the tween has not started when it is killed, so completing it has to
    // take the start value first.
    TweenValue(10, 1).SetLoops(2, LoopType::Yoyo).SetDelay(5).OnComplete([&] { seen = value; });
    Run(2);
    value = 2;
    tweens.Kill(&value, true);
    EXPECT_FLOAT_EQ(seen, 2);  // two yoyo loops end where they began
    EXPECT_FALSE(tweens.IsTweening(&value));
}

TEST_F(TweensFixture, KillOnlyStopsTheTweensOfItsTarget) {
    TweenValue(10, 1);
    tweens.DoLocalMove(node, {5, 0, 0}, 1);
    tweens.Kill(&node);
    EXPECT_FALSE(tweens.IsTweening(&node));
    EXPECT_TRUE(tweens.IsTweening(&value));
}

TEST_F(TweensFixture, CompletionsRunInCreationOrderAndMayChainTheNextTween) {
    float other = 0;
    tweens
        .To(
            &other, [&] { return other; }, [&](float v) { other = v; }, 1, 0.3f)
        .OnComplete([&] { events.push_back("first"); });
    // Both tweens last 0.3 s and end in the same frame, so the order of their callbacks is that of
    // creation.
    TweenValue(1, 0.3f).OnComplete([&] {
        events.push_back("second");
        // A chained step, like a tumble that starts the next one: it must not be killed by or reuse the
        // finished tween's state.
        TweenValue(-5, 0.2f).SetEase(Ease::Linear).OnComplete([&] { events.push_back("chained"); });
    });
    Run(3);
    EXPECT_EQ(events, (std::vector<std::string>{"first", "second"}));
    EXPECT_FLOAT_EQ(value, 1);
    Run(1);
    // The chained tween runs from 1 to -5 in 0.2 s, so one frame later it is half-way, at 1 - 3 =
    // -2.
    EXPECT_NEAR(value, -2, 1e-3);
    Run(1);
    EXPECT_EQ(events.back(), "chained");
    EXPECT_FLOAT_EQ(value, -5);
}

TEST_F(TweensFixture, AStaleHandleFindsNothingAfterItsSlotIsReused) {
    const TweenHandle old = TweenValue(10, 1).Handle();
    tweens.Kill(&value);
    float other = 0;
    Tween& fresh = tweens.To(
        &other, [&] { return other; }, [&](float v) { other = v; }, 1, 1);
    // The new tween sits in the same slot, so the lookups below must tell the handles apart by
    // more than the slot number.
    EXPECT_EQ(fresh.Handle().slot, old.slot);
    EXPECT_EQ(tweens.Find(old), nullptr);
    EXPECT_FALSE(tweens.Kill(old));
    EXPECT_TRUE(tweens.IsTweening(&other));
    EXPECT_EQ(tweens.Find(fresh.Handle()), &fresh);
}

TEST_F(TweensFixture, TimeScaleZeroFreezesTweens) {
    TweenValue(10, 1).SetEase(Ease::Linear);
    Run(3);
    const float before = value;
    engine.GetTime().timeScale = 0;
    Run(30);
    EXPECT_FLOAT_EQ(value, before);
    engine.GetTime().timeScale = 1;
    // Three frames before the freeze and seven after it make up the full second. The 30 frozen
    // ones add nothing.
    Run(7);
    EXPECT_FLOAT_EQ(value, 10);
}

TEST_F(TweensFixture, ATweenStartedDuringAFrameCountsFromThatFrame) {
    Run(1);
    struct Starter : Behaviour {
        float* target = nullptr;
        void Update() override {
            // One frame has already run, so this is true in the next one, and the tween is made in
            // the middle of a frame.
            if (GetEngine()->GetTime().frameCount == 2) {
                GetEngine()->Service<Tweens>().To(
                    target, [t = target] { return *t; }, [t = target](float v) { *t = v; }, 1, 0.2f);
            }
        }
    };
    node.AddComponent<Starter>().target = &value;
    Run(1);
    // The frame in which the tween was made must not advance it.
    EXPECT_FLOAT_EQ(value, 0);
    Run(1);
    EXPECT_NEAR(value, 0.75f, 1e-4);  // half-way (out-quad) one frame after the frame it was made in
    Run(1);
    EXPECT_FLOAT_EQ(value, 1);
}

TEST_F(TweensFixture, RotationTakesTheShortWayUnlessAskedToGoBeyond360) {
    node.SetLocalEulerAngles({0, 0, 350});
    tweens.DoLocalRotate(node, {0, 0, 10}, 1).SetEase(Ease::Linear);
    for (int i = 0; i < 10; ++i) {
        engine.Tick(0.1);
        const float z = node.LocalEulerAngles().z;
        // The short way from 350 to 10 is 20 degrees through 0, so an angle between the two bounds
        // means it turned the long way.
        EXPECT_TRUE(z >= 349.9f || z <= 10.1f) << z;
    }
    EXPECT_NEAR(DeltaAngle(node.LocalEulerAngles().z, 10), 0, 1e-3);

    node.SetLocalEulerAngles({0, 0, 0});
    tweens.DoLocalRotate(node, {0, 0, 720}, 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Run(2);
    // Two whole turns in 1 s, so 0.2 s gives 720 * 0.2 = 144.
    EXPECT_NEAR(node.LocalEulerAngles().z, 144, 1e-2);
    Run(8);
    // After two turns the angle may read as 0 or just under 360, which the wrapped difference
    // treats alike.
    EXPECT_NEAR(DeltaAngle(node.LocalEulerAngles().z, 0), 0, 1e-3);
}

TEST_F(TweensFixture, VectorAndColourTweens) {
    tweens.DoLocalMove(node, {4, -2, 1}, 0.5f).SetEase(Ease::Linear);
    Color color = Color::White();
    tweens
        .To(
            &color, [&] { return color; }, [&](const Color& c) { color = c; }, Color{0, 0.5f, 1, 0}, 0.5f)
        .SetEase(Ease::Linear);
    Run(2);
    // 0.2 s of 0.5 s is 0.4 of the way: x is 4 * 0.4 = 1.6, and alpha falls from 1 to 0.6.
    EXPECT_NEAR(node.LocalPosition().x, 1.6f, 1e-4);
    EXPECT_NEAR(color.a, 0.6f, 1e-4);
    Run(3);
    // Compared exactly, because the last frame has to land on the end value itself.
    EXPECT_EQ(node.LocalPosition(), Vec3(4, -2, 1));
    EXPECT_EQ(color, (Color{0, 0.5f, 1, 0}));
}

TEST_F(TweensFixture, SlotsAreReusedSoSteadyPlayMakesNoNewOnes) {
    // Taken before any tween is made, so the slots there at the start must do for all that
    // follows.
    const size_t slots = tweens.SlotCount();
    for (int i = 0; i < 500; ++i) {
        TweenValue(static_cast<float>(i), 0.05f);
        tweens.DoShakePosition(node, 0.1f, 1);
        // One frame is at least as long as either tween, so both finish and free their slots
        // before the next turn.
        engine.Tick(0.1);
    }
    EXPECT_EQ(tweens.SlotCount(), slots);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// The offsets a shake goes through, one sample per frame.
std::vector<Vec3> ShakeTrace(uint64_t seed, const Vec3& strength, bool snapping, bool fadeOut) {
    // A new engine for each call, so that a trace depends on nothing but the seed and the
    // arguments.
    Engine engine;
    engine.GetRandom().Seed(seed);
    Node& camera = engine.CreateRoot("Camera");
    camera.SetLocalPosition({0, 0, -45});
    engine.Service<Tweens>().DoShakePosition(camera, 0.5f, strength, 20, 90, snapping, fadeOut);
    std::vector<Vec3> trace;
    // 30 frames of 1/60 s cover the 0.5 s of the shake, so the last sample is its end.
    for (int i = 0; i < 30; ++i) {
        engine.Tick(1.0 / 60);
        trace.push_back(camera.LocalPosition() - Vec3(0, 0, -45));
    }
    return trace;
}

TEST(ShakeTest, EndsAtTheStartAndStaysWithinItsStrength) {
    const Vec3 strength(2, 1, 0);
    const std::vector<Vec3> trace = ShakeTrace(7, strength, false, true);
    float largest = 0;
    for (const Vec3& offset : trace) {
        EXPECT_LE(std::abs(offset.x), strength.x + 1e-4f);
        EXPECT_LE(std::abs(offset.y), strength.y + 1e-4f);
        EXPECT_EQ(offset.z, 0);
        largest = std::max(largest, glm::length(offset));
    }
    // Without this a shake that never moved the camera would pass the limits above.
    EXPECT_GT(largest, 0.5f);
    EXPECT_NEAR(glm::length(trace.back()), 0, 1e-5);
}

TEST(ShakeTest, FadeOutShrinksTheSwings) {
    const std::vector<Vec3> faded = ShakeTrace(3, Vec3(1), false, true);
    auto peak = [](const std::vector<Vec3>& trace, size_t from, size_t to) {
        float most = 0;
        for (size_t i = from; i < to; ++i) {
            most = std::max(most, glm::length(trace[i]));
        }
        return most;
    };
    // The upper bound is exclusive, so this compares frames 20 to 28 with 0 to 8 and leaves out
    // the final frame at rest.
    EXPECT_LT(peak(faded, 20, 29), 0.5f * peak(faded, 0, 9));
    // The same seed as above, so that fading is the only difference between the two traces.
    const std::vector<Vec3> steady = ShakeTrace(3, Vec3(1), false, false);
    EXPECT_GT(peak(steady, 20, 29), peak(faded, 20, 29));
}

TEST(ShakeTest, IsDeterministicPerSeedAndSnapsToWholeUnits) {
    EXPECT_EQ(ShakeTrace(11, Vec3(3), false, true), ShakeTrace(11, Vec3(3), false, true));
    EXPECT_NE(ShakeTrace(11, Vec3(3), false, true), ShakeTrace(12, Vec3(3), false, true));
    for (const Vec3& offset : ShakeTrace(5, Vec3(3), true, true)) {
        // Rounding leaves only whole numbers unchanged. The rest position is whole too, so taking
        // it away hides nothing.
        EXPECT_EQ(offset, glm::round(offset));
    }
}

}  // namespace
}  // namespace eng
