/*
 * Builds a small game world in memory for tests. Factory functions make road, base, layer and
 * marker nodes with their component pointers already wired, and the scene class registers them as
 * pool templates. Its constructor seeds the random generator, points the global managers at its
 * own members, fills the pool and only then adds the world node. Tests move the camera rig,
 * advance fixed steps and use the closing helpers to find tree sprites and compare hues. The
 * managers are global state, so two scenes alive at once would overwrite each other's pointers.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/pool/pool_registry.h"
#include "engine/pool/spawn_pool.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/engine.h"
#include "game/data/my_data_manager.h"
#include "game/flow/game_run_manager.h"
#include "game/flow/pool_names.h"
#include "game/flow/pools_manager.h"
#include "game/world/base_road.h"
#include "game/world/map_manager.h"
#include "game/world/road_color.h"
#include "game/world/show_meters.h"
#include "game/world/sky_color.h"

namespace rr::testing {

// Road pieces 10 wide; base pieces whose far-end marker stands at (12, 0.5), so the base cursor is seen to
// follow the marker and not the road spacing.
inline constexpr float kRoadWidth = 10;
inline const eng::Vec3 kBaseStep{12, 0.5f, 0};
// The main sprite of a base piece sits 2 right of the piece.
inline constexpr float kBaseMainX = 2;

// Green is the largest channel, so the hue is (2 + (0.3 - 0.2) / (0.6 - 0.2)) / 6 = 2.25 / 6 =
// 0.375 on a scale of 0 to 1.
inline const eng::Color kRoadColour{0.2f, 0.6f, 0.3f, 1};  // hue 0.375
inline const eng::Color kTreeColour{0.9f, 0.5f, 0.1f, 1};  // hue ~0.083

// The sprite sits on a child node of its own. Callers keep its address, which stays good only as
// long as the parent's tree lives.
inline eng::SpriteRenderer& AddSprite(eng::Node& parent, const std::string& name, const eng::Color& color) {
    auto& sprite = parent.CreateChild(name).AddComponent<eng::SpriteRenderer>();
    sprite.SetColor(color);
    return sprite;
}

// The component's pointers lead to children of the same node. Handing over the unique_ptr moves
// ownership and not the node, so they stay valid.
inline std::unique_ptr<eng::Node> MakeRoad(const std::string& name) {
    auto node = std::make_unique<eng::Node>(name);
    node->SetTag("Map");
    auto& color = node->AddComponent<RoadColor>();
    color.sprMain = &AddSprite(*node, "Body", {0.3f, 0.5f, 0.2f, 1});
    color.sprsOther.push_back(&AddSprite(*node, "Top", {0.5f, 0.8f, 0.4f, 1}));
    return node;
}

// Builds a base piece with five decoration sets. One index links everything: set k is entry k of
// both objMapObj and objObjs, and its two sprites fill group k + 1. ShownTrees depends on that
// order.
inline std::unique_ptr<eng::Node> MakeBase() {
    auto node = std::make_unique<eng::Node>("RoadBase");
    auto& base = node->AddComponent<BaseRoad>();
    auto& color = node->AddComponent<RoadColor>();
    base.transCreatePos = &node->CreateChild("CreatePos");
    base.transCreatePos->SetLocalPosition(kBaseStep);
    color.sprMain = &AddSprite(*node, "Meadow", {0.4f, 0.7f, 0.3f, 1});
    color.sprMain->GetNode().SetLocalPosition({kBaseMainX, 0, 4});
    // Addresses of the five separate lists, so the loop can pick one by index: k = 2 makes "Set3"
    // and fills sprs3.
    std::vector<eng::SpriteRenderer*>* groups[] = {&color.sprs1, &color.sprs2, &color.sprs3, &color.sprs4,
                                                   &color.sprs5};
    for (int k = 0; k < 5; ++k) {
        eng::Node& set = node->CreateChild("Set" + std::to_string(k + 1));
        base.objMapObj.push_back(&set);
        color.objObjs.push_back(&set);
        groups[k]->push_back(&AddSprite(set, "Crown", {0.2f, 0.7f, 0.3f, 1}));
        groups[k]->push_back(&AddSprite(set, "Bush", {0.1f, 0.4f, 0.2f, 1}));
    }
    return node;
}

// A background piece has a main sprite only; its RoadColor gets no other sprites, tree groups or
// sets.
inline std::unique_ptr<eng::Node> MakeLayer(const std::string& name) {
    auto node = std::make_unique<eng::Node>(name);
    node->AddComponent<RoadColor>().sprMain = &AddSprite(*node, "Hills", {0.4f, 0.6f, 0.5f, 1});
    return node;
}

inline std::unique_ptr<eng::Node> MakeMarker(const std::string& name) {
    auto node = std::make_unique<eng::Node>(name);
    auto& meters = node->AddComponent<ShowMeters>();
    meters.line = &node->CreateChild("Line").AddComponent<eng::LineRenderer>();
    eng::Node& label = node->CreateChild("Label");
    // The label is raised 4 above the marker's origin, while the line stays at it.
    label.SetLocalPosition({0, 4, 0});
    meters.text = &label.AddComponent<eng::TextMesh>();
    return node;
}

// The world's manager over a pool of small hand-made pieces, a camera rig driven by the test, a sky, a
// profile and the run flag.
class WorldScene {
  public:
    // The seed is fixed by default, so the random draws repeat from run to run. It is set before
    // anything is built that might draw.
    explicit WorldScene(int nChangeMapObjCreateNum = 9, int64_t best = 0, uint64_t seed = 7) {
        engine.GetRandom().Seed(seed);
        profile.lBestScore = best;
        // The globals must point at live objects before the world node joins the engine, because
        // its code can then find them from the start.
        MyDataManager::instance = &profile;
        GameRunManager::_instance = &run;

        eng::Node& holder = engine.CreateRoot("Pools");
        pool = &engine.Service<eng::PoolRegistry>().Create(PoolNames::POOL, holder);
        pool->AddTemplate(PoolNames::strBaseMap, MakeBase, 24);
        for (const std::string& name : PoolNames::Maps) {
            // The name is captured by value, so the stored factory doesn't depend on the loop's
            // reference.
            pool->AddTemplate(
                name, [name] { return MakeRoad(name); }, 8);
        }
        pool->AddTemplate(
            PoolNames::strBGL2, [] { return MakeLayer(PoolNames::strBGL2); }, 12);
        pool->AddTemplate(
            PoolNames::strBGL3, [] { return MakeLayer(PoolNames::strBGL3); }, 12);
        pool->AddTemplate(
            PoolNames::ShowMeter, [] { return MakeMarker(PoolNames::ShowMeter); }, 3);
        pool->AddTemplate(
            PoolNames::BestMeter, [] { return MakeMarker(PoolNames::BestMeter); }, 1);
        PoolsManager::POOL_OBJS = pool;

        rig = &engine.CreateRoot("CameraRig");
        // The camera hangs under the rig with a fixed offset, so moving the rig carries it along
        // and keeps it 45 behind on z.
        camera = &rig->CreateChild("MainCamera");
        camera->SetTag("MainCamera");
        camera->SetLocalPosition({0, 0, -45});
        camera->AddComponent<eng::Camera>();

        auto sky = std::make_unique<eng::Node>("Sky");
        // This pointer is taken before the node is moved into the engine and stays good, since
        // only ownership changes hands.
        skySprite = &sky->AddComponent<eng::SpriteRenderer>();
        skySprite->SetColor(eng::HsvToRgb(0.55f, 0.4f, 0.9f));
        sky->AddComponent<SkyColor>().sprMain = skySprite;
        engine.AddRoot(std::move(sky));

        auto world = std::make_unique<eng::Node>("World");
        // The manager is fully configured while its node is still outside the engine, so no frame
        // can run with half of the values set.
        map = &world->AddComponent<MapManager>();
        map->fCreateMapObjX = kRoadWidth;
        map->fCreateBGL2X = 100;
        map->fCreateBGL3X = 150;
        map->fDelOldMapObjDistance = 100;
        map->nChangeMapObjCreateNum = nChangeMapObjCreateNum;
        map->colorMap = {kRoadColour, eng::Color{0.8f, 0.3f, 0.3f, 1}, eng::Color{0.3f, 0.3f, 0.8f, 1},
                         eng::Color{0.7f, 0.7f, 0.2f, 1}, eng::Color{0.6f, 0.2f, 0.7f, 1}};
        // With a single entry, a pick from this list can only give kTreeColour, which makes tree
        // hues predictable.
        map->colorTree = {kTreeColour};
        engine.AddRoot(std::move(world));
    }
    // This body runs before the members are destroyed, so the globals are already null while the
    // run flag, the profile and the engine go away.
    ~WorldScene() {
        PoolsManager::POOL_OBJS = nullptr;
        MyDataManager::instance = nullptr;
        GameRunManager::_instance = nullptr;
    }
    // The globals and the raw pointers below refer to this very object and its engine, so a copy
    // would share them wrongly.
    WorldScene(const WorldScene&) = delete;
    WorldScene& operator=(const WorldScene&) = delete;

    // One frame that runs exactly one fixed step.
    void Step() { engine.Tick(engine.GetTime().fixedDeltaTime); }
    void Seconds(float seconds) {
        // Adding a half before the cast rounds to the nearest step. With a step of 0.02, one
        // second gives about 50.5 and so 50 steps, even if the division lands just under 50.
        const int steps = static_cast<int>(seconds / engine.GetTime().fixedDeltaTime + 0.5f);
        for (int i = 0; i < steps; ++i) {
            Step();
        }
    }
    void PlaceRig(float x, float y = 0) { rig->SetPosition({x, y, 0}); }
    // Pushes every spawn cursor out of reach, so only what a test puts back in reach is served.
    void ParkCursors() {
        const eng::Vec3 far{1e6f, 0, 0};
        map->vecCreateBaseRoadPos = far;
        map->vecCreateRoadObjPos = far;
        map->vecCreateBGL2Pos = far;
        map->vecCreateBGL3Pos = far;
        map->vecCreateShowMetersPos = far;
    }

    // Declared first and so destroyed last, after the profile and the run flag. The pointers below
    // borrow objects that the engine holds.
    eng::Engine engine;
    MyDataManager profile;
    GameRunManager run;
    eng::SpawnPool* pool = nullptr;
    eng::Node* rig = nullptr;
    eng::Node* camera = nullptr;
    eng::SpriteRenderer* skySprite = nullptr;
    MapManager* map = nullptr;
};

// Tree group k (1..5) of a piece.
inline std::vector<eng::SpriteRenderer*>& TreeGroup(RoadColor& color, int k) {
    // The parameter k counts from 1, so index k - 1 is used; a value outside 1 to 5 would read
    // beyond the array.
    std::vector<eng::SpriteRenderer*>* groups[] = {&color.sprs1, &color.sprs2, &color.sprs3, &color.sprs4,
                                                   &color.sprs5};
    return *groups[k - 1];
}

// The tree group of the decoration set a base piece shows.
inline std::vector<eng::SpriteRenderer*> ShownTrees(RoadColor& color) {
    // The first active set wins. The result is a copy of its list, or an empty list when no set is
    // active.
    for (int k = 1; k <= 5; ++k) {
        if (color.objObjs[static_cast<size_t>(k - 1)]->ActiveSelf()) {
            return TreeGroup(color, k);
        }
    }
    return {};
}

// The hue is on the same 0 to 1 scale as the values noted beside the colour constants.
inline float HueOf(const eng::SpriteRenderer& sprite) {
    return eng::RgbToHsv(sprite.GetColor()).h;
}

}  // namespace rr::testing
