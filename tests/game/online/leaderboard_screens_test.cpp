/*
 * Presses the buttons of the menu and game-over screens and checks what reaches the leaderboard
 * service. A collected run posts a score when it beats the stored best, and the rank button opens
 * the board when the player is signed in. CollectRun stages the end of a run by writing its state
 * directly, and Posts then counts the recorded score_posted events.
 */
#include <gtest/gtest.h>

#include "engine/ui/ui_box_collider.h"
#include "game/online/mirel_manager.h"
#include "sdk/leaderboard/leaderboard_service.h"
#include "tests/game/ui/screens_scene.h"

namespace rr {
namespace {

// The menu and game-over screens with the leaderboard link beside them.
class LeaderboardScreensTest : public ScreensScene {
  protected:
    void SetUp() override {
        ScreensScene::SetUp();
        mirel = &engine.CreateRoot("Online").AddComponent<MirelManager>();
        mirel->strLeaderboardId = "rr_best_distance";
    }
    // No driving is needed: the camera's x and the metre counter are both set to the distance
    // before the collect screen is shown. The 2.5 s after the press give what it starts time to
    // post.
    void CollectRun(int64_t meters) {
        SetCameraX(static_cast<float>(meters));
        PlayDatas::F_AddMoney = 0;
        PlayDatas::L_lMeters = meters;
        run->bGameOver = true;
        over->ShowGameOverCollectUI();
        Press("btnCollect");
        Run(2.5);
    }
    // Counts over the whole test, so several collected runs in one test add up.
    int Posts() const {
        int count = 0;
        for (const auto& [name, fields] : events) {
            count += name == "score_posted" ? 1 : 0;
        }
        return count;
    }
    sdk::LeaderboardService& Service() { return engine.Service<sdk::LeaderboardService>(); }

    MirelManager* mirel = nullptr;
};

TEST_F(LeaderboardScreensTest, ARunThatDoesNotBeatTheBestPostsNothing) {
    // A tie, one metre short, and a run of no length. The best is set anew for each, so no round
    // depends on the one before.
    for (int64_t meters : {300, 299, 0}) {
        profile->lBestScore = 300;
        CollectRun(meters);
        EXPECT_EQ(Posts(), 0) << meters;
    }
    EXPECT_FALSE(Service().OwnEntry("rr_best_distance"));
}

TEST_F(LeaderboardScreensTest, ARunThatBeatsTheBestPostsTheNewBestOnce) {
    profile->lBestScore = 300;
    // One metre more is the smallest distance that beats the best.
    CollectRun(301);
    EXPECT_EQ(Posts(), 1);
    ASSERT_TRUE(Service().OwnEntry("rr_best_distance"));
    EXPECT_EQ(Service().OwnEntry("rr_best_distance")->score, 301);
}

TEST_F(LeaderboardScreensTest, TheRankButtonWhileSignedOutOnlyClicks) {
    Service().SetSignedIn(false);
    const int clicks = Plays(PoolNames::Audio_UI_Click);
    log.Clear();
    ASSERT_EQ(Press("btnRank"), eng::PressResult::Clicked);
    Frame();
    EXPECT_EQ(Plays(PoolNames::Audio_UI_Click), clicks + 1);
    EXPECT_EQ(Service().Showing(), nullptr);
    EXPECT_EQ(engine.Find(sdk::LeaderboardService::kBoardNodeName), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LeaderboardScreensTest, TheRankButtonWhileSignedInOpensTheBoardOverTheMenu) {
    ASSERT_EQ(Press("btnRank"), eng::PressResult::Clicked);
    Frame();
    ASSERT_NE(Service().Showing(), nullptr);
    // The board covers the menu: the rank button can no longer be hit by a tap.
    const eng::Node& rank = Find("UI/MainUI/btnRank");
    // The last column of the matrix is its translation, which gives the button's centre in the
    // coordinates the raycast takes.
    const eng::Mat4 frame = engine.Service<eng::UISystem>().DesignMatrix(rank);
    const eng::Vec2 centre(frame[3].x, frame[3].y);
    const eng::UIBoxCollider* hit = engine.Service<eng::UISystem>().Raycast(centre);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->GetNode().Name(), sdk::LeaderboardService::kCloseControlName);
}

}  // namespace
}  // namespace rr
