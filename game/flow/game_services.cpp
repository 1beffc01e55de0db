/*
 * Registers the engine, game and SDK services on one engine. The order of the calls is behaviour,
 * not style: services that hook the same frame phase run in the order they are provided, so moving
 * a line can change what a frame does.
 */
#include "game/flow/game_services.h"

#include "game/replay/replay_recorder.h"

#include "engine/audio/audio_system.h"
#include "engine/physics/physics_world.h"
#include "engine/pool/pool_registry.h"
#include "engine/render/render_system.h"
#include "engine/scene/engine.h"
#include "engine/tween/tweens.h"
#include "engine/ui/sprite_registry.h"
#include "engine/ui/ui_system.h"
#include "game/daily/daily_board_link.h"
#include "game/daily/daily_ghosts.h"
#include "game/daily/daily_road_session.h"
#include "game/flow/scene_directory.h"
#include "game/flow/scene_switcher.h"
#include "game/ui/pause_overlay.h"
#include "game/ui/settings_panel.h"
#include "game/world/world_origin.h"
#include "sdk/ads/ad_overlay_view.h"
#include "sdk/ads/ad_simulator.h"
#include "sdk/ads/rolvi_sdk.h"
#include "sdk/ads/tavex_sdk.h"
#include "sdk/leaderboard/leaderboard_service.h"

namespace rr {

void ProvideGameServices(eng::Engine& engine) {
    engine.Provide<SceneDirectory>();
    engine.Provide<SceneSwitcher>();
    engine.Provide<sdk::LeaderboardService>();
    // Stays above the pools and the tweens, so the advert clock moves on before either of them in
    // AfterUpdate.
    engine.Provide<sdk::AdSimulator>();
    // Stays above the audio system, so a frame is drawn before its sound is mixed.
    engine.Provide<eng::RenderSystem>();
    engine.Provide<PauseOverlay>();
    engine.Provide<SettingsPanel>();
    // Stays above the UI system; otherwise the controls would get a tap before the advert card.
    engine.Provide<sdk::AdOverlayView>();
    engine.Provide<eng::UISystem>();
    engine.Provide<eng::AudioSystem>();
    engine.Provide<sdk::tavex::TavexSdk>();
    engine.Provide<sdk::rolvi::RolviSdk>();
    engine.Provide<eng::PoolRegistry>();
    engine.Provide<eng::PhysicsWorld>();
    engine.Provide<WorldOrigin>();  // after the physics: it looks at the tank after each step
    engine.Provide<eng::SpriteRegistry>();
    engine.Provide<eng::Tweens>();
    engine.Provide<DailyRoadSession>();
    engine.Provide<DailyGhosts>();
    engine.Provide<DailyBoardLink>();
    engine.Provide<replay::ReplayRecorder>();
}

}  // namespace rr
