// Base road pieces whose scene data cannot chain the road: each is reported and taken out of the world
// again, so no stray piece is left standing; pieces exactly at the limits build.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "tests/game/world/world_test_scene.h"

namespace rr {
namespace {

using testing::WorldScene;

struct BasePiece {
    eng::Vec3 step;  // where its far-end marker puts the next piece
    int decorationSets = 5;
    bool marker = true;
};

std::unique_ptr<eng::Node> MakeBaseFrom(const BasePiece& shape) {
    auto node = std::make_unique<eng::Node>(PoolNames::strBaseMap);
    auto& base = node->AddComponent<BaseRoad>();
    auto& color = node->AddComponent<RoadColor>();
    if (shape.marker) {
        base.transCreatePos = &node->CreateChild("CreatePos");
        base.transCreatePos->SetLocalPosition(shape.step);
    }
    color.sprMain = &testing::AddSprite(*node, "Meadow", {0.4f, 0.7f, 0.3f, 1});
    std::vector<eng::SpriteRenderer*>* groups[] = {&color.sprs1, &color.sprs2, &color.sprs3, &color.sprs4,
                                                   &color.sprs5};
    for (int k = 0; k < shape.decorationSets; ++k) {
        eng::Node& set = node->CreateChild("Set" + std::to_string(k + 1));
        base.objMapObj.push_back(&set);
        color.objObjs.push_back(&set);
        groups[k]->push_back(&testing::AddSprite(set, "Crown", {0.2f, 0.7f, 0.3f, 1}));
    }
    return node;
}

TEST(BrokenBasePiece, IsReportedAndLeavesNoPieceStandingWhilePiecesAtTheLimitsBuild) {
    const struct {
        const char* what;
        BasePiece shape;
        int built;  // base pieces of the first batch of three that stay in the world
        const char* line;
    } cases[] = {
        {"the shortest step", {{1, 0, 0}}, 3, nullptr},
        {"a step just too short", {{0.99f, 0, 0}}, 0, "moves the next piece on by (0.99"},
        {"the longest step", {{1000, 0, 0}}, 3, nullptr},
        {"a step just too long", {{1000.5f, 0, 0}}, 0, "moves the next piece on by (1000.5, 0) m"},
        // The chain may climb to 100000 m: markers up to 99999 m build ...
        {"a climb near the top", {{12, 33333, 0}}, 3, nullptr},
        // ... the second piece's marker exactly at 100000 m builds, the third's at 150000 m does not, and
        // only that piece is taken away.
        {"a climb past the top", {{12, 50000, 0}}, 2, "moves the next piece on by (12, 50000) m"},
        {"four decoration sets", {{12, 0, 0}, 4}, 0, "needs a BaseRoad with transCreatePos and 5 decoration"},
        {"no marker", {{12, 0, 0}, 5, false}, 0, "needs a BaseRoad with transCreatePos and 5 decoration"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        eng::LogCapture log;
        WorldScene scene;
        eng::Engine other;
        eng::Node& holder = other.CreateRoot("Pools");
        eng::SpawnPool& pool = other.Service<eng::PoolRegistry>().Create(PoolNames::POOL, holder);
        const BasePiece shape = c.shape;
        pool.AddTemplate(
            PoolNames::strBaseMap, [shape] { return MakeBaseFrom(shape); }, 4);
        for (const std::string& name : PoolNames::Maps) {
            pool.AddTemplate(
                name, [name] { return testing::MakeRoad(name); }, 8);
        }
        for (const std::string* name : {&PoolNames::strBGL2, &PoolNames::strBGL3}) {
            pool.AddTemplate(
                *name, [name] { return testing::MakeLayer(*name); }, 4);
        }
        for (const std::string* name : {&PoolNames::ShowMeter, &PoolNames::BestMeter}) {
            pool.AddTemplate(
                *name, [name] { return testing::MakeMarker(*name); }, 1);
        }
        PoolsManager::POOL_OBJS = &pool;
        scene.map->InitAll();

        EXPECT_EQ(pool.SpawnedCount(PoolNames::strBaseMap), c.built);
        int listed = 0;
        for (const eng::Node* piece : scene.map->lstMapObjs) {
            listed += piece->Name() == PoolNames::strBaseMap ? 1 : 0;
            EXPECT_TRUE(pool.IsSpawned(*piece)) << "a listed piece is in the world";
        }
        EXPECT_EQ(listed, c.built);
        if (c.line) {
            EXPECT_EQ(log.Count(c.line), 1) << c.line << " in " << ::testing::PrintToString(log.Lines());
            EXPECT_EQ(log.Count("the road is not built"), 1);
        } else {
            EXPECT_EQ(log.Count("the road is not built"), 0);
        }
    }
}

}  // namespace
}  // namespace rr
