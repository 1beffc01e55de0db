/*
 * Ticks an engine by hand to check that StartLoadedDel removes its own object and the children
 * under it soon after the start, leaving parents and other roots in place.
 */
#include "game/flow/start_loaded_del.h"

#include <gtest/gtest.h>

#include "engine/scene/engine.h"

namespace rr {
namespace {

TEST(StartLoadedDel, RemovesItsOwnObjectJustAfterTheSceneStarts) {
    eng::Engine engine;
    eng::Node& splash = engine.CreateRoot("Splash");
    eng::Node& carried = splash.CreateChild("Carried").CreateChild("Deep");
    carried.AddComponent<StartLoadedDel>();
    engine.Tick(0.005);  // the scene starts
    engine.Tick(0.008);
    // Still there after the 0.008 tick and gone after a further 0.004, so the delay has to run out
    // between these two ticks.
    EXPECT_NE(engine.Find("Splash/Carried/Deep"), nullptr);
    engine.Tick(0.004);
    EXPECT_EQ(engine.Find("Splash/Carried/Deep"), nullptr);
    EXPECT_NE(engine.Find("Splash/Carried"), nullptr);
}

TEST(StartLoadedDel, TakesEverythingItsObjectCarries) {
    eng::Engine engine;
    eng::Node& root = engine.CreateRoot("Launch");
    root.CreateChild("Logo");
    root.AddComponent<StartLoadedDel>();
    engine.CreateRoot("Other");
    engine.Tick(0.02);
    engine.Tick(0.02);
    EXPECT_EQ(engine.Find("Launch"), nullptr);
    EXPECT_NE(engine.Find("Other"), nullptr);
}

}  // namespace
}  // namespace rr
