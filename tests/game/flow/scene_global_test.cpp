/*
 * Ticks real frames to check that the first SceneGlobal to start becomes the shared _instance and
 * has its object kept across loads, and that LoadLoadScene brings in the scene named Loading while
 * that object survives.
 */
#include "game/flow/scene_global.h"

#include <gtest/gtest.h>

#include "tests/game/flow/scene_files.h"

namespace rr {
namespace {

class SceneGlobalTest : public SceneFiles {
  protected:
    // The flag is static and outlives the engine of one test, so without this a later test would
    // start with it already set.
    void TearDown() override { SceneGlobal::B_ISGAMEED = false; }
};

TEST_F(SceneGlobalTest, TheFirstHolderToStartIsKeptAndALaterOneChangesNothing) {
    eng::Node& first = engine.CreateRoot("Global");
    auto& holder = first.AddComponent<SceneGlobal>();
    EXPECT_EQ(SceneGlobal::_instance, nullptr);  // set at start, not at creation
    Frame();
    EXPECT_EQ(SceneGlobal::_instance, &holder);
    EXPECT_TRUE(first.KeepOnLoad());

    eng::Node& second = engine.CreateRoot("LaterGlobal");
    second.AddComponent<SceneGlobal>();
    Frame();
    EXPECT_EQ(SceneGlobal::_instance, &holder);
    EXPECT_FALSE(second.KeepOnLoad());

    // Destroying the holder clears the pointer although the second one is still alive, which does
    // not take its place.
    engine.Destroy(first);
    EXPECT_EQ(SceneGlobal::_instance, nullptr);
}

TEST_F(SceneGlobalTest, LoadLoadSceneMarksTheRequestAndSwitchesToTheLoadingSceneAtOnce) {
    WriteScene("Loading", PlainObjects("LoadingObject", 2));
    auto& holder = engine.CreateRoot("Global").AddComponent<SceneGlobal>();
    engine.CreateRoot("Game");
    Frame();
    holder.LoadLoadScene();
    EXPECT_TRUE(SceneGlobal::B_ISGAMEED);
    Frame();
    EXPECT_EQ(engine.Find("Game"), nullptr);
    EXPECT_NE(engine.Find("LoadingObject0"), nullptr);
    EXPECT_NE(engine.Find("Global"), nullptr);
    EXPECT_EQ(SceneGlobal::_instance, &holder);
}

}  // namespace
}  // namespace rr
