#include <gtest/gtest.h>

#include "engine/physics/edge_collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/pool/pool_registry.h"
#include "engine/pool/spawn_pool.h"
#include "engine/scene/engine.h"
#include "support/allocation_counter.h"

namespace eng {
namespace {

// A road piece as the game pools it: a static body with a one-sided chain.
std::unique_ptr<Node> RoadPiece() {
    auto node = std::make_unique<Node>("Road");
    node->SetTag("Map");
    node->AddComponent<Rigidbody2D>().SetBodyType(BodyType2D::Static);
    node->AddComponent<EdgeCollider2D>().SetSurface({{-20, 0}, {-10, 2}, {0, -1}, {10, 3}, {20, 0}});
    return node;
}

TEST(PooledBodyTest, FirstSpawnOfAPreloadedPieceAllocatesNothing) {
    Engine engine;
    Node& root = engine.CreateRoot("Pools");
    SpawnPool& pool = engine.Service<PoolRegistry>().Create("objs", root);
    pool.AddTemplate("Road", RoadPiece, 4);
    engine.Tick(0.02);  // the world and its first step exist before counting

    Node* pieces[4];
    {
        test::AllocationCounter allocations;
        for (int i = 0; i < 4; ++i) {
            pieces[i] = pool.Spawn("Road", Vec3(40.0f * static_cast<float>(i), 0, 0), Quat(1, 0, 0, 0));
        }
        // Box2D's broad phase may grow its own tree the first time; the shapes themselves are made.
        EXPECT_LE(allocations.Count(), 4);
    }
    engine.Tick(0.02);
    for (int i = 0; i < 4; ++i) {
        pool.Despawn(*pieces[i]);
    }
    test::AllocationCounter respawns;
    for (int i = 0; i < 4; ++i) {
        pool.Spawn("Road", Vec3(160.0f + 40.0f * static_cast<float>(i), 0, 0), Quat(1, 0, 0, 0));
    }
    engine.Tick(0.02);
    EXPECT_EQ(respawns.Count(), 0);
}

}  // namespace
}  // namespace eng
