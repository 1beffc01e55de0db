/*
 * Checks named timers and coroutine sequences against game time. The behaviour binds names to
 * methods that record when they fire, and its sequence notes each stage it reaches. Tests start
 * one or the other, tick the engine in frames of 0.1 s and look at the records.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "engine/scene/engine.h"

namespace eng {
namespace {

class Ticker : public Behaviour {
  public:
    std::vector<double> fired;
    std::vector<std::string> steps;
    Ticker() {
        BindMethod("Tick", [this] { fired.push_back(GetEngine()->GetTime().time); });
        // Cancels the other timer, "Tick", not the one that called it.
        BindMethod("StopSelf", [this] { CancelInvoke("Tick"); });
    }
    Routine Sequence() {
        steps.push_back("begin");
        co_await WaitSeconds{0.5f};
        steps.push_back("after 0.5");
        co_await WaitEndOfFrame{};
        steps.push_back("end of frame");
        co_await WaitNextFrame{};
        steps.push_back("next frame");
    }
};

struct TimerFixture : ::testing::Test {
    Engine engine;
    Ticker& ticker = engine.CreateRoot("Root").AddComponent<Ticker>();
    void Run(int frames, double dt = 0.1) {
        for (int i = 0; i < frames; ++i) {
            engine.Tick(dt);
        }
    }
};

TEST_F(TimerFixture, InvokeOnceFiresAfterItsDelay) {
    engine.Tick(0.1);
    ticker.Invoke("Tick", 0.25f);
    EXPECT_TRUE(ticker.IsInvoking("Tick"));
    // The clock stood at 0.1 when the timer was set, so it is due at 0.35. The frames at 0.2 and
    // 0.3 are too early and the one at 0.4 fires it.
    Run(2);
    EXPECT_TRUE(ticker.fired.empty());
    Run(1);
    ASSERT_EQ(ticker.fired.size(), 1u);
    EXPECT_FALSE(ticker.IsInvoking("Tick"));
    Run(10);
    EXPECT_EQ(ticker.fired.size(), 1u);
}

TEST_F(TimerFixture, RepeatingTimerKeepsItsPeriodUntilCancelledByName) {
    ticker.InvokeRepeating("Tick", 0.5f, 0.5f);
    Run(26);  // 2.6 s: fires at 0.5, 1.0, 1.5, 2.0, 2.5
    EXPECT_EQ(ticker.fired.size(), 5u);
    ticker.CancelInvoke("Tick");
    EXPECT_FALSE(ticker.IsInvoking("Tick"));
    Run(10);
    EXPECT_EQ(ticker.fired.size(), 5u);
}

TEST_F(TimerFixture, TimerCancelledByAnEarlierTimerInTheSameFrameDoesNotFire) {
    // Both are due in the same frame, and this one runs first because it was invoked first. The
    // second must be dropped although its time has come.
    ticker.Invoke("StopSelf", 0.1f);
    ticker.Invoke("Tick", 0.1f);
    Run(3);
    EXPECT_TRUE(ticker.fired.empty());
}

TEST_F(TimerFixture, UnknownMethodNameIsLoggedAndIgnored) {
    // Has to exist before the call whose message it should catch.
    LogCapture log;
    ticker.Invoke("Nope", 0.1f);
    EXPECT_FALSE(ticker.IsInvoking("Nope"));
    EXPECT_TRUE(log.Contains("Nope"));
}

TEST_F(TimerFixture, SequenceWaitsForSecondsEndOfFrameAndNextFrame) {
    ticker.StartRoutine(ticker.Sequence());
    // StartRoutine runs the body at once up to its first wait, before any tick.
    EXPECT_EQ(ticker.steps, (std::vector<std::string>{"begin"}));
    Run(4);
    EXPECT_EQ(ticker.steps.size(), 1u);
    Run(1);  // t = 0.5: resumes in the update, then again at the end of the same frame
    EXPECT_EQ(ticker.steps, (std::vector<std::string>{"begin", "after 0.5", "end of frame"}));
    Run(1);
    EXPECT_EQ(ticker.steps.back(), "next frame");
}

TEST_F(TimerFixture, DeactivatingTheNodeStopsItsSequences) {
    ticker.StartRoutine(ticker.Sequence());
    ticker.GetNode().SetActive(false);
    // Activating the node again must not revive the sequence. The 2 s that follow are well beyond
    // its 0.5 s wait.
    ticker.GetNode().SetActive(true);
    Run(20);
    EXPECT_EQ(ticker.steps, (std::vector<std::string>{"begin"}));
}

TEST_F(TimerFixture, TimersFollowScaledGameTime) {
    engine.GetTime().timeScale = 0;
    ticker.Invoke("Tick", 0.1f);
    Run(10);
    EXPECT_TRUE(ticker.fired.empty());
    engine.GetTime().timeScale = 1;
    // Game time has stood still for ten frames, so this single 0.1 s frame brings the timer to its
    // due time.
    Run(1);
    EXPECT_EQ(ticker.fired.size(), 1u);
}

}  // namespace
}  // namespace eng
