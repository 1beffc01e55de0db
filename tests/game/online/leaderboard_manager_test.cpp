/*
 * Steps a scene that holds a LeaderboardManager through frames of 0.05 s and compares the recorded
 * posts and the board's own entry with what its two timers should have sent. The cases vary the
 * sign-in state, the moment it changes and whether a MirelManager exists. Post times are measured
 * from the frame in which the scene's behaviours start, which StartScene returns.
 */
#include "game/online/leaderboard_manager.h"

#include <gtest/gtest.h>

#include "tests/game/online/online_scene.h"

namespace rr {
namespace {

using LeaderboardManagerTest = OnlineScene;

TEST_F(LeaderboardManagerTest, PostsTheBestHalfASecondAndOneSecondAfterItsSceneStarts) {
    profile->lBestScore = 1234;
    AddLeaderboardScene();
    const double start = StartScene();
    // Eight frames end 0.4 s after the start, short of the first timer. The next twenty reach 1.4
    // s and so pass both.
    Run(0.4);
    EXPECT_TRUE(posts.empty());
    Run(1.0);
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_NEAR(posts[0].time - start, 0.5, 1e-4);
    EXPECT_NEAR(posts[1].time - start, 1.0, 1e-4);
    EXPECT_EQ(posts[0].score, 1234);
    EXPECT_EQ(posts[1].score, 1234);
    EXPECT_EQ(BoardScore(), 1234);
    // Three more seconds show that the timers do not repeat.
    Run(3.0);
    EXPECT_EQ(posts.size(), 2u);
}

TEST_F(LeaderboardManagerTest, SignedOutItPostsNothingAndSaysNothing) {
    Service().SetSignedIn(false);
    profile->lBestScore = 300;
    AddLeaderboardScene();
    log.Clear();
    Run(1.5);
    EXPECT_TRUE(posts.empty());
    EXPECT_FALSE(Service().HasPendingReports());
    EXPECT_TRUE(log.Lines().empty());
    Service().SetSignedIn(true);
    EXPECT_EQ(BoardScore(), std::nullopt);
}

TEST_F(LeaderboardManagerTest, ASignInBetweenTheTwoTimersGetsOnlyTheSecondPost) {
    Service().SetSignedIn(false);
    profile->lBestScore = 42;
    AddLeaderboardScene();
    const double start = StartScene();
    // 0.7 s lies between the timers: the first has gone by signed out, the second is still to
    // come.
    Run(0.7);
    Service().SetSignedIn(true);
    Run(1.0);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_NEAR(posts[0].time - start, 1.0, 1e-4);
}

TEST_F(LeaderboardManagerTest, ABestReachedSignedOutReachesTheBoardAtTheNextSceneStart) {
    Service().SetSignedIn(false);
    profile->lBestScore = 500;
    mirel->PostScore();  // the game-over screen's post of the new best
    AddLeaderboardScene();
    Run(1.5);
    Service().SetSignedIn(true);
    EXPECT_EQ(BoardScore(), std::nullopt);

    // The next start of the scene that holds the LeaderboardManager and the profile as it was saved, with
    // the link kept across the load.
    engine.RequestSceneSwitch([this](eng::Engine&) {
        profile = &engine.CreateRoot("Play").AddComponent<MyDataManager>();
        profile->InitAllData();
        profile->lBestScore = 500;
        AddLeaderboardScene();
    });
    // The requested switch is carried out inside this frame.
    Frame();
    ASSERT_EQ(MirelManager::_instance, mirel);
    Run(1.5);
    EXPECT_EQ(BoardScore(), 500);
}

TEST_F(LeaderboardManagerTest, WithoutTheLeaderboardLinkEachTimerLeavesOneLine) {
    // This also clears MirelManager::_instance, and `mirel` dangles from here on.
    engine.Destroy(*engine.Find("Online"));
    AddLeaderboardScene();
    Run(1.5);
    EXPECT_EQ(log.Count("the scene has no MirelManager"), 2);
}

}  // namespace
}  // namespace rr
