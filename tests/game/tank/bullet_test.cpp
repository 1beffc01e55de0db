/*
 * Fires pooled shells at chosen targets and follows them until the pool's count of spawned shells
 * falls to zero. A shell ends either past 100 units of flight, silently, or on the road, where it
 * spawns an explosion and one of three sounds picked by a random draw. Other colliders do not stop
 * it. Fire spawns and aims in two steps, because a shell stays still until it has a target.
 */
#include "game/tank/bullet.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/physics/box_collider2d.h"
#include "game/tank/tank_test_scene.h"
#include "support/twin_random.h"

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
        // Pooled shells are reused, so a flag left set by an earlier flight would show here.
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
        // Ticking by exactly one fixed step makes each turn of the loop one move of the shell, so
        // the moves can be counted.
        engine.Tick(engine.GetTime().fixedDeltaTime);
        ++steps;
        if (SpawnedShells() == 1) {
            ASSERT_LE(shell.GetNode().Position().y - 5, 100 + 1e-3f);
        }
    }
    // With a step of 0.6 units, for example, 100 / 0.6 rounds down to 166: the shell is at 99.6
    // after 166 steps and gone in step 167, at 100.2. A step that divides 100 evenly also needs
    // the extra one, as exactly 100 is still in range.
    EXPECT_EQ(steps, static_cast<int>(std::floor(100 / step)) + 1) << "gone in the first step past 100";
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

TEST_F(BulletTest, TheHitsDrawFrom0To99ChoosesTheExplosionSound) {
    struct Case {
        int draw;
        const std::string* sound;
    };
    // Both ends of each band: 0 to 32 gives the first sound, 33 to 65 the second and 66 to 99 the
    // third.
    const Case cases[] = {{0, &PoolNames::Audio_Boom1},  {32, &PoolNames::Audio_Boom1},
                          {33, &PoolNames::Audio_Boom2}, {65, &PoolNames::Audio_Boom2},
                          {66, &PoolNames::Audio_Boom3}, {99, &PoolNames::Audio_Boom3}};
    const std::string* sounds[] = {&PoolNames::Audio_Boom1, &PoolNames::Audio_Boom2, &PoolNames::Audio_Boom3};
    ASSERT_TRUE(PlayDatas::B_ISAudio);
    eng::SpawnPool& pool = *PoolsManager::POOL_OBJS;
    Frames(10);  // what starts with the scene draws in its first frames

    for (const Case& c : cases) {
        int before[3];
        for (int i = 0; i < 3; ++i) {
            before[i] = pool.SpawnedCount(*sounds[i]);
        }
        // Starts low and aims straight down, so that it lands within the thirty steps allowed
        // below.
        Fire({0, -2.5f, 0}, {0, -10, 0});
        const eng::Random twin = test::GeneratorGiving({{0, 100, c.draw}});
        // The hit is the fixed step's first draw: the twin is put in place anew before every step until
        // the shell is down, since effects drawing in the frames between would shift the draw.
        for (int step = 0; step < 30 && SpawnedShells() > 0; ++step) {
            engine.GetRandom() = twin;
            engine.Tick(engine.GetTime().fixedDeltaTime);
        }
        ASSERT_EQ(SpawnedShells(), 0) << "draw " << c.draw;
        for (int i = 0; i < 3; ++i) {
            // The comparison is between addresses, which works because both tables point at the
            // same PoolNames strings. One count must rise by one and the other two stay as they
            // were.
            EXPECT_EQ(pool.SpawnedCount(*sounds[i]) - before[i], sounds[i] == c.sound ? 1 : 0)
                << "draw " << c.draw << ", " << *sounds[i];
        }
    }
}

TEST_F(BulletTest, ShellTouchingAnythingButTheRoadFliesOn) {
    eng::Node& wall = engine.CreateRoot("Wall");
    wall.SetTag("Untagged");
    // The wall stands across the flight line at x = 10, so a shell beyond x = 15 has gone through
    // it.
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
    // The visual's z axis still points along +z although the shell flies left, so it was turned
    // within the plane and not flipped over.
    EXPECT_NEAR(facing.z, 1, 1e-4);
}

}  // namespace
}  // namespace rr
