/*
 * Calls PostScore and ShowMirelLeaderboardUI directly and checks the service's entry, its store
 * file and the lifetime of MirelManager::_instance. The cases that expect a new score on the board
 * run a frame between the post and the read. A post made while signed out is dropped, not queued
 * for the next sign-in.
 */
#include "game/online/mirel_manager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/game/online/online_scene.h"

namespace rr {
namespace {

using MirelManagerTest = OnlineScene;

TEST_F(MirelManagerTest, PostsTheBestAsItIsWhenCalledAndTheBoardKeepsTheHighest) {
    profile->lBestScore = 800;
    mirel->PostScore();
    profile->lBestScore = 100;  // the value was read at the call
    Frame();
    EXPECT_EQ(BoardScore(), 800);
    // This sends 100. The post is still recorded as an event, but the entry stays at 800.
    mirel->PostScore();
    Frame();
    EXPECT_EQ(BoardScore(), 800);
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0].score, 800);
    EXPECT_EQ(posts[1].score, 100);
}

TEST_F(MirelManagerTest, ABestReachedSignedOutReachesTheBoardWithTheNextNewBest) {
    Service().SetSignedIn(false);
    profile->lBestScore = 500;
    mirel->PostScore();
    Frame();
    EXPECT_TRUE(posts.empty());
    EXPECT_FALSE(Service().HasPendingReports());

    Service().SetSignedIn(true);
    EXPECT_EQ(BoardScore(), std::nullopt);
    // The 500 itself is never sent later; the higher 650 takes its place.
    profile->lBestScore = 650;
    mirel->PostScore();
    Frame();
    EXPECT_EQ(BoardScore(), 650);
}

TEST_F(MirelManagerTest, TheBoardOpensOnlyWhileSignedIn) {
    Service().SetSignedIn(false);
    mirel->ShowMirelLeaderboardUI();
    EXPECT_EQ(Service().Showing(), nullptr);
    Service().SetSignedIn(true);
    mirel->ShowMirelLeaderboardUI();
    ASSERT_NE(Service().Showing(), nullptr);
    EXPECT_EQ(Service().Showing()->leaderboardId, kBoard);
}

TEST_F(MirelManagerTest, ScoresAreKeptInTheirOwnFileBesideTheProfile) {
    EXPECT_EQ(Service().StorePath(), (dir.Path() / "leaderboard.db").string());
    // The score posted does not matter here, just that a post creates the file.
    mirel->PostScore();
    Frame();
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "leaderboard.db"));
}

TEST_F(MirelManagerTest, TheFirstLinkIsKeptAcrossLoadsAndALaterOneStaysWithItsScene) {
    eng::Node& later = engine.CreateRoot("LaterOnline");
    auto& second = later.AddComponent<MirelManager>();
    EXPECT_EQ(MirelManager::_instance, mirel);
    EXPECT_TRUE(engine.Find("Online")->KeepOnLoad());
    EXPECT_FALSE(later.KeepOnLoad());
    EXPECT_NE(second.GetNode().GetEngine(), nullptr);  // it does not destroy itself

    // The new scene is empty, so what is found afterwards was kept across the load. `later` and
    // `second` must not be used after the frame, hence the lookups by name.
    engine.RequestSceneSwitch([](eng::Engine&) {});
    Frame();
    EXPECT_NE(engine.Find("Online"), nullptr);
    EXPECT_EQ(engine.Find("LaterOnline"), nullptr);
    EXPECT_EQ(MirelManager::_instance, mirel);
}

TEST_F(MirelManagerTest, TheInstanceIsClearedWhenItsObjectGoes) {
    engine.Destroy(*engine.Find("Online"));
    EXPECT_EQ(MirelManager::_instance, nullptr);
}

}  // namespace
}  // namespace rr
