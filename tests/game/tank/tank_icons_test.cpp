/*
 * Checks the icons made from the tanks' own meshes and looked up by name in the sprite registry.
 * The first test takes the tanks of the game scene and checks that each icon lies inside the unit
 * box; the second draws one plain rectangle at very different sizes and checks that the icon's
 * extent does not depend on them.
 */
#include "game/tank/tank_icons.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/sprite_renderer.h"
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
    // Different vertex counts are enough to prove that the two icons are not the same mesh.
    EXPECT_NE(sizes[0], sizes[6]) << "the tanks are drawn differently";
}

// However small or large the tank is drawn, its icon fills the box up to the margin along its longer side.
TEST(TankIconSizeTest, AnyTankSizeFillsTheBoxAlongItsLongerSide) {
    for (const float width : {0.02f, 0.5f, 1.0f, 40.0f}) {
        SCOPED_TRACE(width);
        // A new engine for each width gives an empty registry, so the icon found below can only
        // come from this pass.
        eng::Engine engine;
        eng::Node& tank = engine.CreateRoot("Tank");
        eng::Mesh body;
        body.vertices = {{0, 0, 0}, {width, 0, 0}, {width, width / 2, 0}, {0, width / 2, 0}};
        body.subMeshes = {{0, 1, 2, 0, 2, 3}};
        tank.AddComponent<eng::SpriteRenderer>().SetMesh(body);
        eng::Node* tanks[] = {&tank};
        auto& registry = engine.Service<eng::SpriteRegistry>();
        RegisterTankIcons(registry, tanks);
        const eng::VectorSprite* icon = registry.Find(TankIconName(0));
        ASSERT_NE(icon, nullptr);
        ASSERT_FALSE(icon->Mesh().vertices.empty());
        // The lows start at 1 and the highs at 0, so vertices inside the box replace them.
        float lowX = 1, highX = 0, lowY = 1, highY = 0;
        for (const eng::DesignVertex& v : icon->Mesh().vertices) {
            lowX = std::min(lowX, v.position.x);
            highX = std::max(highX, v.position.x);
            lowY = std::min(lowY, v.position.y);
            highY = std::max(highY, v.position.y);
        }
        EXPECT_NEAR(lowX, 0.06f, 1e-5f);
        EXPECT_NEAR(highX, 0.94f, 1e-5f);
        // The longer side spans 0.88 of the box. The body is half as high as it is wide, so its
        // icon is 0.44 high and centred: 0.5 - 0.22 = 0.28 and 0.5 + 0.22 = 0.72.
        EXPECT_NEAR(lowY, 0.28f, 1e-5f);
        EXPECT_NEAR(highY, 0.72f, 1e-5f);
    }
}

}  // namespace
}  // namespace rr
