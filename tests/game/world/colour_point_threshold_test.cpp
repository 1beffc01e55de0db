#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/game/world/world_test_scene.h"

namespace rr {
namespace {

using testing::WorldScene;

// The scheme changes in the step the rig reaches a colour point, not one step later: just short of it
// nothing changes, exactly on it the point is used up.
TEST(ColourPointThreshold, TheRigExactlyOnAPointChangesTheScheme) {
    WorldScene scene;
    scene.map->InitAll();
    scene.ParkCursors();
    scene.map->lstfChangeColorPosX = {100, 5000};
    scene.PlaceRig(std::nextafter(100.0f, 0.0f));
    scene.Step();
    EXPECT_EQ(scene.map->lstfChangeColorPosX, (std::vector<float>{100, 5000}));
    scene.PlaceRig(100);
    scene.Step();
    EXPECT_EQ(scene.map->lstfChangeColorPosX, (std::vector<float>{5000}));
}

}  // namespace
}  // namespace rr
