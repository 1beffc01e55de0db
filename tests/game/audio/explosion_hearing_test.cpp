/*
 * Measures how loud an explosion is in each ear when the camera stands far along the road in the
 * shipped play scene. The test places the camera rig and runs a frame so that the listener follows
 * it. It then spawns the pooled explosion sound at chosen points and asks its audio source for the
 * gains at that listener position. The expected gains are worked out by hand from the distance and
 * the sideways offset.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/clock.h"
#include "engine/io/scene_document.h"
#include "engine/io/scene_loader.h"
#include "engine/pool/spawn_pool.h"
#include "engine/render/camera.h"
#include "engine/scene/engine.h"
#include "game/flow/pool_names.h"
#include "game/flow/pools_manager.h"
#include "game/tank/camera_fllow_x.h"
#include "game/tank/role_controller.h"
#include "support/fresh_game.h"
#include "support/temp_dir.h"

namespace rr {
namespace {

// The play scene as it ships, its follow camera's rig placed by the test far along the road.
class ExplosionHearing : public ::testing::Test {
  protected:
    // One frame runs before the two controllers are reached through their instances. They are then
    // disabled so that they cannot move the rig or the tank while the test holds the camera in
    // place.
    void SetUp() override {
        test::PrepareFreshGame(dir);
        engine.SetClock(std::make_unique<eng::FixedClock>(eng::LocalDateTime{1'800'000'000'000'000}));
        engine.Service<eng::AudioSystem>().StartOffline();
        eng::SceneLoader().LoadInto(engine, std::make_shared<eng::SceneDocument>(eng::SceneDocument::Load(
                                                std::string(RR_SOURCE_DIR) + "/assets/play.json")));
        engine.Tick(0.02);
        CameraFllowX::_instance->SetEnabled(false);
        RoleController::_instance->SetEnabled(false);
    }

    test::TempDir dir;
    eng::Engine engine;
};

TEST_F(ExplosionHearing, AnExplosionInViewIsHeardFullFarAlongTheRoad) {
    constexpr float kRoadX = 3000;
    CameraFllowX::_instance->GetNode().SetPosition({kRoadX, 4, 0});
    // The listener takes the camera's position during a frame. Without this tick it would still be
    // where the scene started, and every distance below would be wrong.
    engine.Tick(0.02);
    const eng::Camera* camera = eng::FindMainCamera(engine);
    ASSERT_NE(camera, nullptr);
    const eng::Vec3 listener = engine.Service<eng::AudioSystem>().ListenerPosition();
    EXPECT_EQ(listener, camera->GetNode().Position()) << "the listener is the main camera";

    // The camera stands 45 back from the road at height 4. For the first point the distance
    // squared is 6² + 2² + 45² = 2065, so the distance is about 45.4 and the left ear gets about
    // 0.926. For the second it is 12² + 45² = 2169, about 46.6, and the right ear gets about
    // 0.856. In both, the ear on the side of the explosion keeps the full 1.
    const struct {
        const char* what;
        eng::Vec3 at;
        float left, right;
    } cases[] = {
        // 45 away (the camera stands back from the road): within the full range of 50, panned a little
        // right: the left ear gets 1 - 0.8 * 0.7 * x / distance.
        {"under the camera, a little right", {kRoadX + 6, 2, 0}, 1 - 0.8f * 0.7f * 6 / std::sqrt(2065.0f), 1},
        {"at the left edge of the view", {kRoadX - 12, 4, 0}, 1, 1 - 0.8f * 0.7f * 12 / std::sqrt(2169.0f)},
        // 200 m behind: only the sound's 2D fifth is left.
        {"far behind", {kRoadX - 200, 0, 0}, 0.2f, 0.2f},
    };
    eng::SpawnPool& pool = *PoolsManager::POOL_OBJS;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Node* sound = pool.Spawn(PoolNames::Audio_Boom1, c.at, eng::Quat(1, 0, 0, 0));
        ASSERT_NE(sound, nullptr);
        // The gains are computed directly for the given listener, so no frame has to run between
        // spawning and checking.
        const eng::VoiceParams params = sound->GetComponent<eng::AudioSource>()->ParamsFor(listener);
        EXPECT_NEAR(params.gainLeft, c.left, 1e-4f);
        EXPECT_NEAR(params.gainRight, c.right, 1e-4f);
        // Gives the instance back, so each point is measured with one explosion active.
        pool.Despawn(*sound);
    }
}

}  // namespace
}  // namespace rr
