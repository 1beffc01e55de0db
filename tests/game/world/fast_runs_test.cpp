/*
 * Drives the loaded play scene by hand at high speed and checks how its streamed pieces look and
 * how much storage they take afterwards. The fixture loads the scene, switches off the camera
 * follower and the tank, and then moves the camera rig itself, ticking the engine once per
 * position. The tests alternate Run with Dismiss, which ends the run and puts the rig back at 0,
 * and inspect the pieces, the pool and the map's lists between or after these calls. The map,
 * camera and run manager are reached through static instances, so the scene has to be loaded
 * before a run starts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/io/scene_document.h"
#include "engine/io/scene_loader.h"
#include "engine/physics/physics_world.h"
#include "engine/pool/spawn_pool.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "engine/tween/tweens.h"
#include "game/flow/game_run_manager.h"
#include "game/flow/pool_names.h"
#include "game/flow/pools_manager.h"
#include "game/tank/camera_fllow_x.h"
#include "game/tank/role_controller.h"
#include "game/world/map_manager.h"
#include "game/world/road_color.h"
#include "support/fresh_game.h"
#include "support/temp_dir.h"

namespace rr {
namespace {

// The play scene as it ships, with the follow camera's rig driven by the test: runs at a chosen speed,
// each dismissed like a collected run.
class FastRuns : public ::testing::Test {
  protected:
    static constexpr double kStep = 0.02;  // one fixed step a frame

    void SetUp() override {
        test::PrepareFreshGame(dir);
        // The clock is replaced before the scene loads, so whatever reads the date during loading
        // already gets the fixed one.
        engine.SetClock(std::make_unique<eng::FixedClock>(eng::LocalDateTime{1'800'000'000'000'000}));
        document = std::make_shared<eng::SceneDocument>(
            eng::SceneDocument::Load(std::string(RR_SOURCE_DIR) + "/assets/play.json"));
        eng::SceneLoader().LoadInto(engine, document);
        engine.Tick(kStep);
        ASSERT_NE(CameraFllowX::_instance, nullptr);
        rig = &CameraFllowX::_instance->GetNode();
        // With the follower off, the rig stays where Run and Dismiss put it.
        CameraFllowX::_instance->SetEnabled(false);
        // The parked tank would fall behind the view and end the run.
        ASSERT_NE(RoleController::_instance, nullptr);
        RoleController::_instance->SetEnabled(false);
        pool = PoolsManager::POOL_OBJS;
        ASSERT_NE(pool, nullptr);
    }

    // Moves the rig from 0 to `metres` at `speed` metres a second, then lets the fades end.
    void Run(float metres, float speed) {
        // The rig moves before the tick, so the step already sees the new position. At 60 m/s a
        // frame covers 60 * 0.02 = 1.2 m, so 2500 m takes about 2084 ticks.
        for (float x = 0; x < metres; x += speed * static_cast<float>(kStep)) {
            rig->SetPosition({x, 0, 0});
            engine.Tick(kStep);
        }
        Settle();
    }
    void Dismiss() {
        GameRunManager::_instance->GameOver();
        GameRunManager::_instance->GameOverEnd();
        // Spawning stays off while this flag is set, so without clearing it the next run would lay
        // nothing.
        GameRunManager::_instance->bGameOver = false;  // what the closing fade's end does
        rig->SetPosition({0, 0, 0});
        Settle();
    }
    void Settle() {
        // 25 ticks of 0.02 s make half a second.
        for (int i = 0; i < 25; ++i) {
            engine.Tick(kStep);
        }
    }

    // The saturation and value a template's artwork gives the RoadColor sprites of its pieces.
    struct Artwork {
        eng::Hsv main{};
        eng::Hsv other{};
    };
    // Builds a piece straight from the template's description instead of taking one from the pool,
    // whose pieces may already have been recoloured. A part without sprites leaves its Hsv at
    // zero.
    Artwork ArtworkOf(const std::string& name) {
        const eng::SourcedJson* description = document->Template(name);
        EXPECT_NE(description, nullptr) << name;
        auto piece =
            eng::SceneLoader().Instantiate(description->json, description->file, description->path, document);
        const RoadColor* color = piece->GetComponent<RoadColor>();
        Artwork artwork;
        if (color->sprMain) {
            artwork.main = eng::RgbToHsv(color->sprMain->GetColor());
        }
        // The first sprite stands for the whole group: ExpectArtworkKept compares every other
        // sprite with it, so a template's other sprites must share one saturation and value.
        if (!color->sprsOther.empty()) {
            artwork.other = eng::RgbToHsv(color->sprsOther.front()->GetColor());
        }
        return artwork;
    }
    // Every live road, base (meadow) and background piece shows its artwork's saturation and value.
    void ExpectArtworkKept(const std::string& when) {
        // A copy, because the background pieces are appended to it and the map's own list must
        // stay as it is.
        std::vector<eng::Node*> pieces = MapManager::_instance->lstMapObjs;
        for (const auto* list : {&MapManager::_instance->lstBGL2Objs, &MapManager::_instance->lstBGL3Objs}) {
            pieces.insert(pieces.end(), list->begin(), list->end());
        }
        // Keeps the loop below from passing on a nearly empty world. A failed ASSERT leaves only
        // this helper; the calling test goes on.
        ASSERT_GT(pieces.size(), 20u) << when;
        for (eng::Node* piece : pieces) {
            // Instantiating a template is needed once per name; later pieces and later calls use
            // the stored colours.
            if (!artwork.contains(piece->Name())) {
                artwork[piece->Name()] = ArtworkOf(piece->Name());
            }
            const Artwork& expected = artwork[piece->Name()];
            const RoadColor* color = piece->GetComponent<RoadColor>();
            ASSERT_NE(color, nullptr) << piece->Name();
            if (color->sprMain) {
                // Hue is left out of the comparison because recolouring is meant to change it.
                const eng::Hsv shown = eng::RgbToHsv(color->sprMain->GetColor());
                EXPECT_NEAR(shown.s, expected.main.s, 2e-3f) << when << ": " << piece->Name() << " main";
                EXPECT_NEAR(shown.v, expected.main.v, 2e-3f) << when << ": " << piece->Name() << " main";
            }
            for (const eng::SpriteRenderer* sprite : color->sprsOther) {
                const eng::Hsv shown = eng::RgbToHsv(sprite->GetColor());
                EXPECT_NEAR(shown.s, expected.other.s, 2e-3f) << when << ": " << piece->Name() << " other";
                EXPECT_NEAR(shown.v, expected.other.v, 2e-3f) << when << ": " << piece->Name() << " other";
            }
        }
    }

    // Members are destroyed in reverse order, so the engine goes before the directory it was
    // started with.
    test::TempDir dir;
    eng::Engine engine;
    std::shared_ptr<eng::SceneDocument> document;
    eng::Node* rig = nullptr;
    eng::SpawnPool* pool = nullptr;
    std::map<std::string, Artwork> artwork;
};

TEST_F(FastRuns, EveryPieceKeepsItsArtworksSaturationAndValue) {
    // 60 m/s: every colour change lands inside the fades of freshly laid pieces.
    for (int run = 0; run < 3; ++run) {
        Run(2500, 60);
        ExpectArtworkKept("end of run " + std::to_string(run + 1));
        Dismiss();
        // This second check covers the pieces standing after the restart, which may be ones the
        // previous run recoloured.
        ExpectArtworkKept("first stretch after run " + std::to_string(run + 1));
    }
}

TEST_F(FastRuns, AtTopSpeedNothingGrows) {
    std::vector<std::string> streamed = {PoolNames::strBaseMap, PoolNames::strBGL2, PoolNames::strBGL3,
                                         PoolNames::ShowMeter};
    streamed.insert(streamed.end(), PoolNames::Maps.begin(), PoolNames::Maps.end());
    std::map<std::string, int> instances;
    for (const std::string& name : streamed) {
        instances[name] = pool->InstanceCount(name);
    }
    const size_t slots = engine.Service<eng::Tweens>().SlotCount();
    // Capacity is compared rather than size: erasing or clearing a vector keeps its capacity, so a
    // list that grew in mid-run still shows it at the end.
    const std::vector<size_t> lists = {
        MapManager::_instance->lstMapObjs.capacity(), MapManager::_instance->lstBGL2Objs.capacity(),
        MapManager::_instance->lstBGL3Objs.capacity(), MapManager::_instance->lstShowMeters.capacity()};
    // Capturing starts after the setup, so messages from loading do not count.
    eng::LogCapture log;
    // The fastest the physics lets anything move, which the camera cannot outrun.
    const float topSpeed = eng::PhysicsWorld::kMaxTravelPerStep / engine.GetTime().fixedDeltaTime;
    for (int run = 0; run < 2; ++run) {
        Run(6000, topSpeed);
        Dismiss();
    }
    EXPECT_EQ(log.Count("ran dry"), 0);
    for (const std::string& name : streamed) {
        EXPECT_EQ(pool->InstanceCount(name), instances[name]) << name;
    }
    EXPECT_EQ(engine.Service<eng::Tweens>().SlotCount(), slots);
    EXPECT_EQ(MapManager::_instance->lstMapObjs.capacity(), lists[0]);
    EXPECT_EQ(MapManager::_instance->lstBGL2Objs.capacity(), lists[1]);
    EXPECT_EQ(MapManager::_instance->lstBGL3Objs.capacity(), lists[2]);
    EXPECT_EQ(MapManager::_instance->lstShowMeters.capacity(), lists[3]);
}

}  // namespace
}  // namespace rr
