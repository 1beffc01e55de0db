/*
 * Spawns pooled effects and checks when particleMultipleClear hands its object back to the pool.
 * Its list lstPs is filled by the time Spawn returns and survives a return and respawn unchanged.
 * The object goes back once no listed system is alive, which for an empty list means after its
 * first frame.
 */
#include "game/tank/particle_multiple_clear.h"

#include <gtest/gtest.h>

#include "engine/render/particle_system.h"
#include "game/tank/tank_test_scene.h"

namespace rr {
namespace {

class ParticleMultipleClearTest : public TankScene {
  protected:
    eng::Node& SpawnFlash() {
        return *PoolsManager::POOL_OBJS->Spawn(PoolNames::strEFXShoot[0], {0, 0, 0}, eng::Quat(1, 0, 0, 0));
    }
    int Flashes() const { return PoolsManager::POOL_OBJS->SpawnedCount(PoolNames::strEFXShoot[0]); }
};

TEST_F(ParticleMultipleClearTest, EffectReturnsOnceEveryChildEffectHasDied) {
    eng::Node& flash = SpawnFlash();
    auto* clear = flash.GetComponent<particleMultipleClear>();
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(clear->lstPs.size(), flash.ChildCount());
    Frames(1);
    EXPECT_EQ(Flashes(), 1);
    int frames = 1;
    while (Flashes() == 1 && frames < 600) {
        // Sampled before the tick. If something was alive then, the object may or may not go back
        // in that tick; if nothing was, it must be back when the tick ends.
        const bool alive = std::any_of(clear->lstPs.begin(), clear->lstPs.end(),
                                       [](const eng::ParticleSystem* ps) { return ps->IsAlive(); });
        Frames(1);
        ++frames;
        if (alive) {
            continue;
        }
        EXPECT_EQ(Flashes(), 0) << "returned in the frame its effects had died";
    }
    EXPECT_EQ(Flashes(), 0);
    // Rules out an effect that is returned before it has really played.
    EXPECT_GT(frames, 10);
}

TEST_F(ParticleMultipleClearTest, RespawnedEffectKeepsItsList) {
    eng::Node& flash = SpawnFlash();
    auto* clear = flash.GetComponent<particleMultipleClear>();
    const std::vector<eng::ParticleSystem*> first = clear->lstPs;
    Frames(120);
    ASSERT_EQ(Flashes(), 0);
    EXPECT_EQ(&SpawnFlash(), &flash) << "the pool hands the same instance back";
    // A list filled again at each spawn would now hold its systems twice.
    EXPECT_EQ(clear->lstPs, first);
}

TEST_F(ParticleMultipleClearTest, EffectWithoutParticlesReturnsAfterItsFirstFrame) {
    auto factory = [] {
        auto node = std::make_unique<eng::Node>("Bare");
        node->AddComponent<particleMultipleClear>();
        // The child carries no particle system, so the list has nothing to collect.
        node->CreateChild("NoEffect");
        return node;
    };
    PoolsManager::POOL_OBJS->AddTemplate("Bare", factory, 1);
    eng::Node& bare = *PoolsManager::POOL_OBJS->Spawn("Bare", {0, 0, 0}, eng::Quat(1, 0, 0, 0));
    EXPECT_TRUE(bare.GetComponent<particleMultipleClear>()->lstPs.empty());
    Frames(1);
    EXPECT_FALSE(PoolsManager::POOL_OBJS->IsSpawned(bare));
}

}  // namespace
}  // namespace rr
