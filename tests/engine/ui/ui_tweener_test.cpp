/*
 * Plays alpha and scale tweeners on hand-made frames and compares the value they write to their
 * node with the value expected at that moment. A run needs ResetToBeginning, which applies the
 * start value, then PlayForward, after which engine ticks move it on. At the end the tweener
 * disables itself and calls its listeners. The fixture's own listener stores the game time of each
 * finish, so a test can check both how often and when a run ended.
 */
#include "engine/ui/ui_tweener.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "engine/scene/engine.h"
#include "engine/ui/tween_alpha.h"
#include "engine/ui/tween_scale.h"
#include "engine/ui/ui_rect.h"

namespace eng {
namespace {

// With the fixture's duration of 0.5 s, one frame moves alpha by 0.1 / 0.5 = 0.2 and five frames
// complete a run.
constexpr double kFrame = 0.1;

// A fading rectangle with its tweener stopped, the way a screen holds one until it plays it.
class UITweenerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Node& node = engine_.CreateRoot("Badge");
        rect_ = &node.AddComponent<UIRect>();
        alpha_ = &node.AddComponent<TweenAlpha>();
        // Disabled before the first tick, so nothing moves until a test calls PlayForward.
        alpha_->SetEnabled(false);
        alpha_->SetFrom(0);
        alpha_->SetTo(1);
        alpha_->SetDuration(0.5f);
        alpha_->AddOnFinished([this] { finishedAt_.push_back(engine_.GetTime().time); });
    }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine_.Tick(kFrame);
        }
    }

    Engine engine_;
    UIRect* rect_ = nullptr;
    TweenAlpha* alpha_ = nullptr;
    std::vector<double> finishedAt_;
};

TEST_F(UITweenerTest, StoppedTweenerChangesNothing) {
    rect_->SetAlpha(0.3f);
    Run(10);
    EXPECT_FLOAT_EQ(rect_->Alpha(), 0.3f);
    EXPECT_TRUE(finishedAt_.empty());
}

TEST_F(UITweenerTest, ResetAppliesTheStartAndPlayRunsToTheEndOnce) {
    rect_->SetAlpha(0.7f);
    alpha_->ResetToBeginning();
    EXPECT_FLOAT_EQ(rect_->Alpha(), 0) << "the start value is shown at once";
    alpha_->PlayForward();
    Run(2);
    // Two frames are 0.2 s of 0.5 s, hence 0.4.
    EXPECT_NEAR(rect_->Alpha(), 0.4f, 1e-4f);
    Run(3);
    EXPECT_FLOAT_EQ(rect_->Alpha(), 1);
    ASSERT_EQ(finishedAt_.size(), 1u);
    EXPECT_NEAR(finishedAt_[0], 0.5, 1e-6);
    EXPECT_FALSE(alpha_->Enabled()) << "a finished tweener stops";
    Run(5);
    EXPECT_EQ(finishedAt_.size(), 1u);
}

TEST_F(UITweenerTest, DelayHoldsTheStartThenTheMotionTakesItsDuration) {
    alpha_->SetDelay(1.2f);
    alpha_->ResetToBeginning();
    alpha_->PlayForward();
    Run(12);
    // Twelve additions of 0.1 may land a hair beside 1.2, so this compares with a tolerance. The
    // next frame is the first 0.1 s of motion, 0.2 of the way, and the end falls at 1.2 + 0.5 =
    // 1.7 s.
    EXPECT_NEAR(rect_->Alpha(), 0, 1e-4f) << "still waiting at 1.2 s";
    Run(1);
    EXPECT_NEAR(rect_->Alpha(), 0.2f, 1e-4f);
    Run(4);
    ASSERT_EQ(finishedAt_.size(), 1u);
    EXPECT_NEAR(finishedAt_[0], 1.7, 1e-6);
}

TEST_F(UITweenerTest, RunsOnScaledGameTime) {
    alpha_->ResetToBeginning();
    alpha_->PlayForward();
    engine_.GetTime().timeScale = 0;
    Run(10);
    EXPECT_FLOAT_EQ(rect_->Alpha(), 0);
    engine_.GetTime().timeScale = 0.5f;
    // Five frames at half speed are 0.25 s of game time, half of the duration.
    Run(5);
    EXPECT_NEAR(rect_->Alpha(), 0.5f, 1e-4f);
}

TEST_F(UITweenerTest, RestartMidwayAndFromTheCompletionListener) {
    alpha_->ResetToBeginning();
    alpha_->PlayForward();
    // Stops at 0.6, before the end, so the single finish counted below belongs to the restarted
    // run.
    Run(3);
    // A screen turning round: new ends, restarted from the beginning.
    alpha_->SetFrom(1);
    alpha_->SetTo(0);
    alpha_->ResetToBeginning();
    EXPECT_FLOAT_EQ(rect_->Alpha(), 1);
    alpha_->PlayForward();
    Run(5);
    EXPECT_FLOAT_EQ(rect_->Alpha(), 0);
    ASSERT_EQ(finishedAt_.size(), 1u);

    // A listener that plays the tweener again gets a second full run.
    int replays = 0;
    // Added beside the fixture's listener, so both hear each finish. The counter limits it to one
    // replay; without it the tweener would restart at every finish.
    alpha_->AddOnFinished([&] {
        if (replays++ == 0) {
            alpha_->ResetToBeginning();
            alpha_->PlayForward();
        }
    });
    alpha_->ResetToBeginning();
    alpha_->PlayForward();
    Run(20);
    EXPECT_EQ(replays, 2);
    // One finish from the restarted run above, one from this run and one from its replay. Twenty
    // frames are 2 s, twice what two runs need, so a third would show.
    EXPECT_EQ(finishedAt_.size(), 3u);
}

TEST_F(UITweenerTest, ZeroDurationFinishesOnTheNextFrame) {
    alpha_->SetDuration(0);
    alpha_->ResetToBeginning();
    alpha_->PlayForward();
    Run(1);
    EXPECT_FLOAT_EQ(rect_->Alpha(), 1);
    EXPECT_EQ(finishedAt_.size(), 1u);
}

TEST_F(UITweenerTest, HiddenNodeHoldsItsTweener) {
    alpha_->ResetToBeginning();
    alpha_->PlayForward();
    rect_->GetNode().SetActive(false);
    // Twice the duration passes while hidden, yet a full five frames are still needed afterwards
    // to finish.
    Run(10);
    EXPECT_TRUE(finishedAt_.empty());
    rect_->GetNode().SetActive(true);
    Run(5);
    EXPECT_EQ(finishedAt_.size(), 1u);
}

TEST(TweenScaleTest, ScalesTheNodeFromNothing) {
    Engine engine;
    Node& node = engine.CreateRoot("Best");
    auto& scale = node.AddComponent<TweenScale>();
    scale.SetEnabled(false);
    scale.SetFrom({0, 0, 0});
    scale.SetTo({1, 1, 1});
    scale.SetDuration(0.4f);
    scale.ResetToBeginning();
    EXPECT_EQ(node.LocalScale(), Vec3(0, 0, 0));
    scale.PlayForward();
    engine.Tick(0.1);
    // One frame is 0.1 s of 0.4 s, a quarter of the way.
    EXPECT_NEAR(node.LocalScale().x, 0.25f, 1e-5f);
    // Runs past the remaining 0.3 s, so the exact comparison below also shows that the scale does
    // not overshoot its end.
    for (int i = 0; i < 5; ++i) {
        engine.Tick(0.1);
    }
    EXPECT_EQ(node.LocalScale(), Vec3(1, 1, 1));
}

TEST(TweenAlphaTest, NodeWithoutRectangleIsReportedOnce) {
    LogCapture log;
    Engine engine;
    Node& node = engine.CreateRoot("Bare");
    auto& alpha = node.AddComponent<TweenAlpha>();
    alpha.ResetToBeginning();
    // The tweener is left enabled, so it has several chances to complain about the missing
    // rectangle; one report must do.
    for (int i = 0; i < 3; ++i) {
        engine.Tick(0.5);
    }
    EXPECT_EQ(log.Count("TweenAlpha on Bare"), 1);
}

}  // namespace
}  // namespace eng
