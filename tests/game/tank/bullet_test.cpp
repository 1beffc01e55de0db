#include "game/tank/bullet.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/physics/box_collider2d.h"
#include "game/tank/tank_test_scene.h"

namespace rr {
namespace {

class BulletTest : public TankScene {
  protected:
    // A shell of tank 1 spawned at `from` and aimed at `target`.
    Bullet& Fire(eng::Vec3 from, eng::Vec3 target) {
        eng::Node* node =
            PoolsManager::POOL_OBJS->Spawn(PoolNames::strBullet[0], from, eng::Quat(1, 0, 0, 0));
        EXPECT_NE(node, nullptr);
        Bullet& shell = *node->GetComponent<Bullet>();
        EXPECT_FALSE(shell.bIsStart) << "a shell from the pool waits to be aimed";
        shell.SetFlyTarget(target);
        return shell;
    }
    int Booms() const { return PoolsManager::POOL_OBJS->SpawnedCount(PoolNames::strEFXBoom[0]); }
};

TEST_F(BulletTest, ShellMissingTheRoadIsDespawnedOncePastItsRangeAndOnlyOnce) {
    eng::LogCapture log;
    Bullet& shell = Fire({0, 5, 0}, {0, 50, 0});
    const float step = shell.fSpeed * engine.GetTime().fixedDeltaTime;
    int steps = 0;
    while (SpawnedShells() == 1 && steps < 10000) {
        engine.Tick(engine.GetTime().fixedDeltaTime);
        ++steps;
        if (SpawnedShells() == 1) {
            ASSERT_LE(shell.GetNode().Position().y - 5, Bullet::kMaxFlight + 1e-3f);
        }
    }
    EXPECT_EQ(steps, static_cast<int>(std::floor(Bullet::kMaxFlight / step)) + 1);
    EXPECT_FALSE(shell.bIsStart);
    Frames(5);
    EXPECT_EQ(log.Count("pool"), 0) << "no second despawn was asked";
    EXPECT_EQ(Booms(), 0);
}

TEST_F(BulletTest, ShellHittingTheRoadExplodesAndReturns) {
    Fire({0, 2, 0}, {0, -10, 0});
    Frames(30);
    EXPECT_EQ(SpawnedShells(), 0);
    EXPECT_EQ(Booms(), 1);
}

TEST_F(BulletTest, ShellTouchingAnythingButTheRoadFliesOn) {
    eng::Node& wall = engine.CreateRoot("Wall");
    wall.SetTag("Untagged");
    wall.SetPosition({10, 2, 0});
    wall.AddComponent<eng::BoxCollider2D>().SetSize({1, 6});
    Bullet& shell = Fire({0, 2, 0}, {20, 2, 0});
    Frames(60);
    EXPECT_EQ(SpawnedShells(), 1);
    EXPECT_TRUE(shell.bIsStart);
    EXPECT_GT(shell.GetNode().Position().x, 15);
    EXPECT_EQ(Booms(), 0);
}

TEST_F(BulletTest, ShellIsDrawnFlatInThePlayPlane) {
    Bullet& shell = Fire({0, 2, 0}, {-5, -3, 0});
    eng::Node* visual = shell.GetNode().FindChild("Visual");
    ASSERT_NE(visual, nullptr);
    const eng::Vec3 along = visual->Rotation() * eng::Vec3(1, 0, 0);
    const eng::Vec3 facing = visual->Rotation() * eng::Vec3(0, 0, 1);
    EXPECT_NEAR(glm::dot(along, glm::normalize(eng::Vec3(-5, -5, 0))), 1, 1e-4);
    EXPECT_NEAR(facing.z, 1, 1e-4);
}

}  // namespace
}  // namespace rr
