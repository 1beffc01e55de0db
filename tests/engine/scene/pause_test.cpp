/*
 * Checks that pausing the engine freezes scaled time, fixed steps, behaviours, timers, routines
 * and ordinary hooks, while hooks marked Always and the unscaled clock go on. The fixture hangs
 * one counting behaviour and two counting hooks on an engine and ticks one frame. Each test then
 * pauses or resumes through SetPaused, ticks or reads the notifications, and compares the counts
 * with what it expects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/engine.h"

namespace eng {
namespace {

// Counts what the engine runs of it: its three steps, a repeating timer, a routine and its pauses.
class Counter : public Behaviour {
  public:
    int updates = 0, fixedUpdates = 0, lateUpdates = 0, timerCalls = 0, routineSteps = 0;
    std::vector<bool> pauses;
    Counter() {
        BindMethod("Count", [this] { ++timerCalls; });
    }
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixedUpdates; }
    void LateUpdate() override { ++lateUpdates; }
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    Routine Steps() {
        // The loop has no end because the routine suspends at the wait on each turn, which gives
        // one step per 0.1 s of game time.
        for (;;) {
            co_await WaitSeconds{0.1f};
            ++routineSteps;
        }
    }
};

class PauseTest : public ::testing::Test {
  protected:
    static constexpr double kFrame = 0.1;

    void SetUp() override {
        // Half of kFrame, so an unpaused frame makes 0.1 / 0.05 = 2 fixed steps, the number the
        // tests add to `steps`.
        engine.GetTime().fixedDeltaTime = 0.05f;
        engine.AddHook(FramePhase::AfterUpdate, [this] { ++playingHooks; });
        // Registered without HookRuns, the hook above is skipped while paused. This one must count
        // those frames as well.
        engine.AddHook(
            FramePhase::AfterUpdate, [this] { ++alwaysHooks; }, HookRuns::Always);
        counter.InvokeRepeating("Count", 0.1f, 0.1f);
        counter.StartRoutine(counter.Steps());
        engine.Tick(kFrame);
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.Tick(kFrame);
        }
    }
    // Everything the game does, as counts, to compare before and after.
    std::vector<int> GameWork() const {
        // The tests index this list, so its order matters: 0 updates, 2 late updates, 3 timer
        // calls, 4 routine steps, 5 playing hooks.
        return {counter.updates,    counter.fixedUpdates, counter.lateUpdates,
                counter.timerCalls, counter.routineSteps, playingHooks};
    }

    Engine engine;
    // Must stay below `engine`, since members are initialised in the order they are declared.
    Counter& counter = engine.CreateRoot("Root").AddComponent<Counter>();
    int playingHooks = 0;
    int alwaysHooks = 0;
};

TEST_F(PauseTest, APausedEngineRunsOnlyTheHooksThatAskForItAndResumesWithNoJump) {
    const std::vector<int> before = GameWork();
    const double time = engine.GetTime().time;
    const int64_t frames = engine.GetTime().frameCount;
    const int64_t steps = engine.GetTime().fixedStepCount;
    const int always = alwaysHooks;
    engine.SetPaused(PauseReason::Covered, true);
    Run(30);
    EXPECT_EQ(GameWork(), before);
    EXPECT_EQ(engine.GetTime().time, time);
    EXPECT_EQ(engine.GetTime().frameCount, frames);
    EXPECT_EQ(engine.GetTime().fixedStepCount, steps);
    EXPECT_EQ(alwaysHooks, always + 30);
    // Until the pause both clocks agree, so the scaled time serves as the base: 0.1 s plus 30
    // frames of 0.1 s gives about 3.1.
    EXPECT_NEAR(engine.GetTime().unscaledTime, time + 30 * kFrame, 1e-6) << "the unscaled clock runs on";

    engine.SetPaused(PauseReason::Covered, false);
    engine.Tick(kFrame);
    EXPECT_NEAR(engine.GetTime().time, time + kFrame, 1e-6) << "one frame on, not the paused three seconds";
    // Had the 3 paused seconds been saved up, this frame would owe 60 more steps of 0.05 s.
    EXPECT_EQ(engine.GetTime().fixedStepCount, steps + 2);
    EXPECT_EQ(counter.updates, before[0] + 1);
    EXPECT_EQ(counter.timerCalls, before[3] + 1);
    EXPECT_EQ(counter.routineSteps, before[4] + 1);
}

TEST_F(PauseTest, APauseThatBeginsDuringAFrameStopsTheRestOfItsGameWork) {
    // As a click in the UI's input phase opens an advert: nothing after it in that frame moves the game.
    bool coverNow = false;
    // The hook holds a reference to the local `coverNow` and stays registered, so the engine must
    // not tick once the test body has returned.
    engine.AddHook(
        FramePhase::BeforeUpdate,
        [&] {
            if (coverNow) {
                engine.SetPaused(PauseReason::Covered, true);
            }
        },
        HookRuns::Always);
    const std::vector<int> before = GameWork();
    const int64_t steps = engine.GetTime().fixedStepCount;
    coverNow = true;
    const int always = alwaysHooks;
    engine.Tick(kFrame);
    EXPECT_EQ(engine.GetTime().fixedStepCount, steps + 2) << "the fixed steps came before the pause";
    EXPECT_EQ(counter.updates, before[0]);
    EXPECT_EQ(counter.lateUpdates, before[2]);
    EXPECT_EQ(counter.timerCalls, before[3]);
    EXPECT_EQ(playingHooks, before[5]);
    EXPECT_EQ(alwaysHooks, always + 1);

    // A frame that began paused stays paused even when the pause ends during it.
    coverNow = false;
    engine.AddHook(
        FramePhase::AfterUpdate, [&] { engine.SetPaused(PauseReason::Covered, false); }, HookRuns::Always);
    engine.Tick(kFrame);
    EXPECT_EQ(counter.lateUpdates, before[2]);
    EXPECT_FALSE(engine.Paused());
    // The first frame to begin unpaused. The hook above clears the reason again here, which
    // changes nothing.
    engine.Tick(kFrame);
    EXPECT_EQ(counter.lateUpdates, before[2] + 1);
}

TEST_F(PauseTest, ReasonsOverlapAndBehavioursHearOnlyTheChangesOfTheWhole) {
    int pauseHooks = 0;
    engine.AddHook(FramePhase::PauseChanged, [&] { ++pauseHooks; });
    engine.SetPaused(PauseReason::Covered, true);
    // The overload without a reason stands for PauseReason::Focus, as the checks below show.
    engine.SetPaused(true);  // focus lost under the advert
    engine.SetPaused(PauseReason::Covered, false);
    EXPECT_TRUE(engine.Paused());
    EXPECT_TRUE(engine.PausedFor(PauseReason::Focus));
    EXPECT_FALSE(engine.PausedFor(PauseReason::Covered));
    // Clearing a reason that is already clear must neither resume the engine nor notify anybody,
    // as Focus still holds it.
    engine.SetPaused(PauseReason::Covered, false);
    engine.SetPaused(false);
    EXPECT_FALSE(engine.Paused());
    // Five calls give two notifications: the first reason to be set and the last one to be
    // cleared.
    EXPECT_EQ(counter.pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(pauseHooks, 2);
}

}  // namespace
}  // namespace eng
