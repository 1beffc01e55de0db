// The world as the play scene configures it: assets/world.json loaded through the real loaders.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/component_registry.h"
#include "engine/io/engine_loaders.h"
#include "engine/io/scene_document.h"
#include "engine/io/scene_loader.h"
#include "engine/physics/edge_collider2d.h"
#include "game/flow/flow_loaders.h"
#include "game/world/world_loaders.h"
#include "tests/game/world/world_test_scene.h"

namespace rr {
namespace {

// The test's own figure for the road width; the first test compares it with the width the map was
// loaded with.
constexpr float kRoadWidth = 40;

// Loads the world data into an engine that has just a rig and a camera, with the profile and run
// manager as plain members published through their static pointers.
class WorldData : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::RegisterEngineLoaders(registry);
        RegisterFlowLoaders(registry);
        RegisterWorldLoaders(registry);
        // The static instances and the tagged camera are in place before the load, so components
        // coming up during it can find them.
        MyDataManager::instance = &profile;
        GameRunManager::_instance = &run;
        rig = &engine.CreateRoot("CameraRig");
        camera = &rig->CreateChild("MainCamera");
        camera->SetTag("MainCamera");
        camera->SetLocalPosition({0, 0, -45});
        camera->AddComponent<eng::Camera>();
        eng::LogCapture log;
        const auto document = std::make_shared<const eng::SceneDocument>(
            eng::SceneDocument::Load(std::string(RR_SOURCE_DIR) + "/assets/world.json"));
        eng::SceneLoader(registry).LoadInto(engine, document);
        // The capture ends with this function, so its lines are copied out for the test that
        // checks them.
        loadLines = log.Lines();
        pool = engine.Service<eng::PoolRegistry>().Get(PoolNames::POOL);
        PoolsManager::POOL_OBJS = pool;
        map = MapManager::_instance;
    }
    void TearDown() override {
        // These pointers lead into the fixture and its engine, and would dangle into the next test
        // if left set.
        PoolsManager::POOL_OBJS = nullptr;
        MyDataManager::instance = nullptr;
        GameRunManager::_instance = nullptr;
    }
    // Gives the sorted x positions of a list's pieces. Without `only` it takes all of them, with
    // it those of that name, and with `exclude` those of any other name. That last form picks the
    // road pieces out of lstMapObjs, which also holds the base pieces.
    static std::vector<float> Origins(const std::vector<eng::Node*>& list, const std::string* only = nullptr,
                                      bool exclude = false) {
        std::vector<float> xs;
        for (const eng::Node* node : list) {
            if (!only || ((node->Name() == *only) != exclude)) {
                xs.push_back(node->Position().x);
            }
        }
        std::sort(xs.begin(), xs.end());
        return xs;
    }
    // Whether pieces of `width` starting at `origins` cover [from, to] without a gap.
    static bool Covers(const std::vector<float>& origins, float width, float from, float to) {
        float reached = from;
        for (float x : origins) {
            if (x > reached + 1e-3f) {
                break;
            }
            reached = std::max(reached, x + width);
        }
        return reached >= to;
    }

    eng::ComponentRegistry registry;
    eng::Engine engine;
    MyDataManager profile;
    GameRunManager run;
    eng::Node* rig = nullptr;
    eng::Node* camera = nullptr;
    eng::SpawnPool* pool = nullptr;
    MapManager* map = nullptr;
    std::vector<std::string> loadLines;
};

TEST_F(WorldData, LoadsWithoutAProblemAndLaysTheFirstStretch) {
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(loadLines.empty()) << loadLines.front();
    ASSERT_NE(map, nullptr);
    ASSERT_NE(pool, nullptr);
    ASSERT_NE(SkyColor::_instance, nullptr);
    EXPECT_FLOAT_EQ(map->fCreateMapObjX, kRoadWidth);
    map->InitAll();
    EXPECT_EQ(map->lstMapObjs.size(), 18u);
    EXPECT_EQ(map->lstBGL2Objs.size(), 3u);
    EXPECT_EQ(map->lstBGL3Objs.size(), 3u);
}

// Any road piece may follow any other, so all of them must have the same width and the same height
// at both ends.
TEST_F(WorldData, RoadPiecesJoinWithoutAStepAndAreHilly) {
    float level = 0;
    bool first = true;
    for (const std::string& name : PoolNames::Maps) {
        eng::Node* piece = pool->Spawn(name, {0, 0, 0}, eng::Quat(1, 0, 0, 0));
        ASSERT_NE(piece, nullptr) << name;
        EXPECT_EQ(piece->Tag(), "Map") << name;
        const auto* edge = piece->GetComponent<eng::EdgeCollider2D>();
        ASSERT_NE(edge, nullptr) << name;
        const auto& chain = edge->Points();
        // Two ends at equal height and at least one point between them; two points alone could
        // only be flat.
        ASSERT_GE(chain.size(), 3u);
        // The chain may run in either direction, so left and right are taken from its two ends by
        // size.
        const float left = std::min(chain.front().x, chain.back().x);
        const float right = std::max(chain.front().x, chain.back().x);
        EXPECT_FLOAT_EQ(right - left, kRoadWidth) << name;
        EXPECT_FLOAT_EQ(chain.front().y, chain.back().y) << name;
        if (first) {
            level = chain.front().y;
            first = false;
        }
        EXPECT_FLOAT_EQ(chain.front().y, level) << name;
        float low = level, high = level;
        for (const eng::Vec2& p : chain) {
            low = std::min(low, p.y);
            high = std::max(high, p.y);
        }
        EXPECT_GE(high - low, 2.0f) << name << " is too flat to launch the tank";
        EXPECT_NE(piece->GetComponent<RoadColor>(), nullptr) << name;
    }
}

TEST_F(WorldData, TemplatesAreWiredAsTheStreamerNeedsThem) {
    eng::Node* base = pool->Spawn(PoolNames::strBaseMap, {0, 0, 0}, eng::Quat(1, 0, 0, 0));
    ASSERT_NE(base, nullptr);
    const auto* road = base->GetComponent<BaseRoad>();
    const auto* color = base->GetComponent<RoadColor>();
    ASSERT_NE(road, nullptr);
    ASSERT_NE(color, nullptr);
    // The streamer shows a set through one list and the colouring reaches it through the other, so
    // both must hold the same objects in the same order.
    EXPECT_EQ(road->objMapObj, color->objObjs);
    // The piece stands at 0, so its far-end marker must lie to the right; otherwise the base
    // cursor would never advance.
    EXPECT_GT(road->GetNextCreateBaseRoadPos().x, 0);
    // Tree groups are numbered from 1, unlike the sets, which are indexed from 0.
    for (int k = 1; k <= 5; ++k) {
        EXPECT_FALSE(testing::TreeGroup(*const_cast<RoadColor*>(color), k).empty()) << k;
    }
    float depth2 = 0, depth3 = 0;
    for (auto [name, depth] :
         {std::pair{&PoolNames::strBGL2, &depth2}, std::pair{&PoolNames::strBGL3, &depth3}}) {
        eng::Node* layer = pool->Spawn(*name, {0, 0, 0}, eng::Quat(1, 0, 0, 0));
        ASSERT_NE(layer, nullptr);
        const auto* layerColor = layer->GetComponent<RoadColor>();
        ASSERT_TRUE(layerColor && layerColor->sprMain);
        *depth = layerColor->sprMain->GetNode().Position().z;
    }
    // The camera looks from z -45, so a greater z is farther away: layer 2 behind the road, layer
    // 3 behind layer 2.
    EXPECT_GT(depth2, 0);
    EXPECT_GT(depth3, depth2);
    for (const std::string* name : {&PoolNames::ShowMeter, &PoolNames::BestMeter}) {
        eng::Node* marker = pool->Spawn(*name, {0, 0, 0}, eng::Quat(1, 0, 0, 0));
        ASSERT_NE(marker, nullptr);
        const auto* meters = marker->GetComponent<ShowMeters>();
        ASSERT_NE(meters, nullptr);
        EXPECT_TRUE(meters->line && meters->text) << *name;
    }
}

// A grey has no hue, so shifting the hue of a weakly saturated colour would hardly be seen.
TEST_F(WorldData, PalettesAreSaturatedEnoughForAHueChangeToShow) {
    ASSERT_NE(map, nullptr);
    for (const eng::Color& color : map->colorMap) {
        EXPECT_GE(eng::RgbToHsv(color).s, 0.3f);
    }
    ASSERT_FALSE(map->colorTree.empty());
    for (const eng::Color& color : map->colorTree) {
        EXPECT_GE(eng::RgbToHsv(color).s, 0.3f);
    }
}

TEST_F(WorldData, TheViewStaysFilledAtFiftyMetresASecond) {
    ASSERT_NE(map, nullptr);
    map->InitAll();
    // Counted after the reset, so the comparison at the end shows growth during the drive.
    std::map<std::string, int> preloaded;
    for (const std::string& name : PoolNames::Maps) {
        preloaded[name] = pool->InstanceCount(name);
    }
    const float dt = engine.GetTime().fixedDeltaTime;
    // With a fixed step of 0.02 s the rig advances 1 m per step, for 3000 steps. The position is
    // computed from the step number, so rounding errors do not add up.
    for (int step = 0; step < 3000 / (50 * dt); ++step) {
        rig->SetPosition({50 * dt * static_cast<float>(step), 4, 0});
        engine.Tick(dt);
        // Read after the tick, when the streamer has already answered the new position.
        const float x = camera->Position().x;
        ASSERT_TRUE(
            Covers(Origins(map->lstMapObjs, &PoolNames::strBaseMap, true), kRoadWidth, x - 30, x + 60))
            << "road at " << x;
        ASSERT_TRUE(Covers(Origins(map->lstMapObjs, &PoolNames::strBaseMap), kRoadWidth, x - 30, x + 60))
            << "base at " << x;
        // The layers use the spacing from the loaded data as their width and are checked over a
        // wider range than the road, since more of a distant layer fits into the view.
        ASSERT_TRUE(Covers(Origins(map->lstBGL2Objs), map->fCreateBGL2X, x - 80, x + 80))
            << "layer 2 at " << x;
        ASSERT_TRUE(Covers(Origins(map->lstBGL3Objs), map->fCreateBGL3X, x - 150, x + 150))
            << "layer 3 at " << x;
    }
    for (const std::string& name : PoolNames::Maps) {
        EXPECT_EQ(pool->InstanceCount(name), preloaded[name]) << name << ": the pool had to grow";
    }
}

}  // namespace
}  // namespace rr
