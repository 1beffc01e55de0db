/*
 * Looks up each tank's icon by name in the engine's sprite registry and checks that its mesh is
 * present, lies in the unit square and differs between the first and last tank.
 */
#include "game/tank/tank_icons.h"

#include <gtest/gtest.h>

#include "engine/ui/sprite_registry.h"
#include "game/tank/tank_test_scene.h"

namespace rr {
namespace {

using TankIconsTest = TankScene;

TEST_F(TankIconsTest, EveryTankHasItsOwnIconInsideTheBox) {
    auto& registry = engine.Service<eng::SpriteRegistry>();
    std::vector<size_t> sizes;
    for (int i = 0; i < kTankCount; ++i) {
        const eng::VectorSprite* icon = registry.Find(TankIconName(i));
        ASSERT_NE(icon, nullptr) << TankIconName(i);
        // An empty mesh would pass the bounds loop below without checking a single vertex, so it
        // has to fail here.
        ASSERT_FALSE(icon->Mesh().vertices.empty()) << TankIconName(i);
        for (const eng::DesignVertex& v : icon->Mesh().vertices) {
            EXPECT_GE(v.position.x, 0);
            EXPECT_LE(v.position.x, 1);
            EXPECT_GE(v.position.y, 0);
            EXPECT_LE(v.position.y, 1);
        }
        sizes.push_back(icon->Mesh().vertices.size());
    }
    EXPECT_STREQ(TankIconName(0), "T1");
    EXPECT_STREQ(TankIconName(6), "T7");
    EXPECT_NE(sizes[0], sizes[6]) << "the tanks are drawn differently";
}

}  // namespace
}  // namespace rr
