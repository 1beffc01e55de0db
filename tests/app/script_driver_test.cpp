/*
 * Plays short scripts through a ScriptDriver on a bare engine and checks what reaches the input,
 * the hooks and the log. A frame is the driver's Update followed by the engine's Tick: commands
 * act first, then time moves on by a fixed step, so waits and timeouts can be counted in frames.
 * Game events are emitted by hand between frames, and lambdas stand in for the game's hooks and
 * record their calls. The outcome is read from the driver's Finished, Failed and QuitRequested.
 */
#include <gtest/gtest.h>

#include "app/script_driver.h"
#include "engine/core/log.h"
#include "engine/scene/engine.h"
#include "game/flow/game_events.h"

namespace rr {
namespace {

Script Parse(const char* text) {
    // A script that doesn't parse makes std::get throw, which fails the test at this point.
    return std::get<Script>(ParseScript(text));
}

class ScriptDriverTest : public ::testing::Test {
  protected:
    // Runs up to `frames` frames of 0.1 seconds, fewer if the script finishes or fails.
    void RunFrames(ScriptDriver& driver, int frames) {
        for (int i = 0; i < frames && !driver.Finished() && !driver.Failed(); ++i) {
            driver.Update();
            // Read between Update and Tick, while the press made by this frame's commands is still
            // current.
            pointerDownSeen += engine.GetInput().PointerDown();
            engine.Tick(0.1);
        }
    }
    eng::Engine engine;
    // Counts the frames with a press over all RunFrames calls of a test, not per call.
    int pointerDownSeen = 0;
};

TEST_F(ScriptDriverTest, WaitHoldsForGameTimeThenTapPressesForOneFrame) {
    ScriptDriver driver(engine, Parse("wait 0.5\ntap 0.5 0.25\n"), {});
    // These five updates come at 0 to 0.4 seconds, all short of the 0.5 to wait.
    RunFrames(driver, 5);
    EXPECT_EQ(pointerDownSeen, 0);
    // One frame for the tap, one for its release, and one to spare.
    RunFrames(driver, 3);
    EXPECT_EQ(pointerDownSeen, 1);
    EXPECT_TRUE(driver.Finished());
    EXPECT_FALSE(engine.GetInput().PointerHeld());
    // Screen fractions from the top-left become pixels from the bottom-left.
    EXPECT_FLOAT_EQ(engine.GetInput().PointerPosition().x, 270);
    // A quarter down from the top is three quarters up from the bottom: 0.75 of a height of 960 is
    // 720, as 0.5 of a width of 540 is 270.
    EXPECT_FLOAT_EQ(engine.GetInput().PointerPosition().y, 720);
}

TEST_F(ScriptDriverTest, UntilWaitsForTheEventOrFailsAtItsTimeout) {
    ScriptDriver waiting(engine, Parse("until run_over\nquit\n"), {});
    RunFrames(waiting, 10);
    EXPECT_FALSE(waiting.Finished());
    GameEvents::Emit("run_over");
    RunFrames(waiting, 2);
    EXPECT_TRUE(waiting.QuitRequested());

    eng::Engine other;
    ScriptDriver timed(other, Parse("until unlock 1\nquit\n"), {});
    // Twenty ticks are 2 seconds, twice the timeout, so the loop ends early only through the
    // failure.
    for (int i = 0; i < 20 && !timed.Failed(); ++i) {
        timed.Update();
        other.Tick(0.1);
    }
    EXPECT_TRUE(timed.Failed());
    // A script that failed must not go on to its next line, the quit.
    EXPECT_FALSE(timed.QuitRequested());
}

TEST_F(ScriptDriverTest, UntilWithoutATimeoutGivesUpAfterAnHour) {
    ScriptDriver driver(engine, Parse("until unlock\nquit\n"), {});
    // The updates here come at 0 to 3598 seconds and those of the second loop at 3599 and 3600, so
    // the wait has to fail by the time it reaches the full hour.
    for (int i = 0; i < 3599 && !driver.Failed(); ++i) {
        driver.Update();
        engine.Tick(1.0);
    }
    EXPECT_FALSE(driver.Failed()) << "still waiting within the hour";
    for (int i = 0; i < 2 && !driver.Failed(); ++i) {
        driver.Update();
        engine.Tick(1.0);
    }
    EXPECT_TRUE(driver.Failed());
}

TEST_F(ScriptDriverTest, UntilCountsAnEventThatCameWhileEarlierLinesRan) {
    ScriptDriver driver(engine, Parse("tap\nwait 0.2\nuntil run_over 5\nuntil run_over 1\nquit\n"), {});
    RunFrames(driver, 1);
    // The script is still in its first lines and no until is waiting yet, so the driver has to
    // remember the event.
    GameEvents::Emit("run_over");
    RunFrames(driver, 4);
    EXPECT_FALSE(driver.Failed()) << "the first until takes the event that came during the wait";
    // Two seconds without another event outlast the second until's timeout of 1.
    RunFrames(driver, 20);
    EXPECT_TRUE(driver.Failed()) << "each event satisfies one until only";
}

TEST_F(ScriptDriverTest, PressReportsAHiddenControlAndGoesOn) {
    std::vector<std::string> pressed;
    ScriptHooks hooks;
    hooks.press = [&](const std::string& name) {
        pressed.push_back(name);
        // An empty string means the control was pressed; any other text is the reason it was not.
        return name == "BtnCollect" ? std::string() : std::string("hidden");
    };
    ScriptDriver driver(engine, Parse("press BtnHidden\npress BtnCollect\nclock +5\n"), std::move(hooks));
    const auto before = engine.GetClock().Now();
    RunFrames(driver, 3);
    EXPECT_EQ(pressed, (std::vector<std::string>{"BtnHidden", "BtnCollect"}));
    EXPECT_TRUE(driver.Finished());
    // The tolerance is 36 seconds, far more than the three frames add to the five hours.
    EXPECT_NEAR(engine.GetClock().Now().HoursSince(before), 5.0, 0.01);
}

// Each command that reaches the game through a hook calls it once with its argument and the script goes
// on, in the same frame, to the next line; a hook that fails or is missing is reported and skipped.
TEST_F(ScriptDriverTest, EveryHookCommandCallsItsHookOnceAndTheScriptGoesOn) {
    std::vector<std::string> calls;
    ScriptHooks hooks;
    hooks.screenshot = [&](const std::string& path) {
        calls.push_back("screenshot " + path);
        return path != "bad.png";
    };
    hooks.adsFill = [&](bool on) { calls.push_back(on ? "fill on" : "fill off"); };
    hooks.adsNext = [&](const std::string& outcome) { calls.push_back("next " + outcome); };
    hooks.signIn = [&](bool on) { calls.push_back(on ? "signin on" : "signin off"); };
    // One capture covers both drivers below, so the total number of lines is checked before the
    // second one runs.
    eng::LogCapture log;
    ScriptDriver driver(
        engine,
        Parse("screenshot a.png\nscreenshot bad.png\nads fill off\nads next skip\nsignin off\n"
              "signin on\nads fill on\nquit\n"),
        std::move(hooks));
    // A single Update with no Tick: all eight lines have to run within it.
    driver.Update();
    EXPECT_EQ(calls, (std::vector<std::string>{"screenshot a.png", "screenshot bad.png", "fill off",
                                               "next skip", "signin off", "signin on", "fill on"}));
    EXPECT_TRUE(driver.QuitRequested());
    EXPECT_EQ(log.Count("script line 2: screenshot bad.png could not be written"), 1);
    EXPECT_EQ(log.Lines().size(), 1u);

    // With no hooks each command is reported and passed over; both ads commands give the same
    // message, hence the count of 2.
    ScriptDriver bare(engine, Parse("ads fill on\nads next fail\nsignin on\nscreenshot x.png\nquit\n"), {});
    bare.Update();
    EXPECT_TRUE(bare.QuitRequested());
    EXPECT_EQ(log.Count("no advert networks in this game"), 2);
    EXPECT_EQ(log.Count("no leaderboard service in this game"), 1);
    EXPECT_EQ(log.Count("script line 4: screenshot x.png could not be written"), 1);
}

TEST_F(ScriptDriverTest, ClickPressesAndReleasesInOneFrameAtAPointOrOnAControl) {
    // Its Update runs inside the engine's Tick, so it records the pointer events as the game's own
    // behaviours get them, one list for each frame, an empty one included.
    struct Seen : eng::Behaviour {
        std::vector<std::vector<eng::PointerEvent::Kind>> frames;
        std::vector<eng::Vec2> downs;
        void Update() override {
            std::vector<eng::PointerEvent::Kind> kinds;
            for (const eng::PointerEvent& event : GetEngine()->GetInput().Events()) {
                kinds.push_back(event.kind);
                if (event.kind == eng::PointerEvent::Kind::Down) {
                    downs.push_back(event.position);
                }
            }
            frames.push_back(kinds);
        }
    };
    auto& seen = engine.CreateRoot("Seen").AddComponent<Seen>();
    ScriptHooks hooks;
    hooks.controlPoint = [](const std::string& name, eng::Vec2& point) {
        // The point is filled in even for the hidden control, so the driver has to go by the
        // returned text; a press made there anyway would be a third entry in `downs`.
        point = {100, 200};
        return name == "btnCollect" ? std::string() : std::string("hidden");
    };
    ScriptDriver driver(engine, Parse("click 0.5 0.25\nclick btnHidden\nclick btnCollect\nquit\n"),
                        std::move(hooks));
    RunFrames(driver, 5);
    using K = eng::PointerEvent::Kind;
    ASSERT_GE(seen.frames.size(), 3u);
    EXPECT_EQ(seen.frames[0], (std::vector<K>{K::Down, K::Up})) << "a click ends its frame's commands";
    // The skipped click uses up its frame too: the next click comes in frame 2, not in this one.
    EXPECT_EQ(seen.frames[1], (std::vector<K>{})) << "a hidden control is reported and skipped";
    EXPECT_EQ(seen.frames[2], (std::vector<K>{K::Down, K::Up}));
    ASSERT_EQ(seen.downs.size(), 2u);
    EXPECT_FLOAT_EQ(seen.downs[0].x, 270);
    EXPECT_FLOAT_EQ(seen.downs[0].y, 720);
    // The control's point is used as it is, without the turn from top to bottom that the fractions
    // get.
    EXPECT_FLOAT_EQ(seen.downs[1].x, 100);
    EXPECT_FLOAT_EQ(seen.downs[1].y, 200);
    EXPECT_TRUE(driver.QuitRequested());
    EXPECT_FALSE(engine.GetInput().PointerHeld());
}

TEST_F(ScriptDriverTest, WhileTheGameIsPausedPressAndWaitHoldAndTheGameTimeStands) {
    std::vector<std::string> pressed;
    ScriptHooks hooks;
    hooks.press = [&](const std::string& name) {
        pressed.push_back(name);
        return std::string();
    };
    ScriptDriver driver(engine, Parse("wait 0.3\npress btnCollect\n"), std::move(hooks));
    // This frame uses 0.1 of the 0.3 seconds.
    RunFrames(driver, 1);
    engine.SetPaused(eng::PauseReason::Covered, true);
    // Two seconds' worth of ticks, which would finish the wait several times over if the game time
    // ran on.
    RunFrames(driver, 20);
    EXPECT_TRUE(pressed.empty());
    engine.SetPaused(eng::PauseReason::Covered, false);
    // The wait resumes at 0.1 seconds, so the press is due in the third of these frames; the
    // fourth allows for rounding in the summed steps.
    RunFrames(driver, 4);
    EXPECT_EQ(pressed, (std::vector<std::string>{"btnCollect"}));
    EXPECT_TRUE(driver.Finished());
}

}  // namespace
}  // namespace rr
