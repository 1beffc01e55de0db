#include "game/flow/game_run_manager.h"

#include "engine/core/log.h"
#include "engine/pool/spawn_pool.h"
#include "engine/scene/engine.h"
#include "game/ads/ads_manager.h"
#include "game/daily/daily_board_link.h"
#include "game/daily/daily_day.h"
#include "game/daily/daily_ghosts.h"
#include "game/daily/daily_road_session.h"
#include "game/data/my_data_manager.h"
#include "game/data/play_datas.h"
#include "game/flow/data_manager.h"
#include "game/flow/game_events.h"
#include "game/flow/pools_manager.h"
#include "game/replay/replay_recorder.h"
#include "game/tank/camera_fllow_x.h"
#include "game/tank/role_controller.h"
#include "game/ui/game_over_ui.h"
#include "game/ui/hour_get_coin_ui.h"
#include "game/ui/main_camera_x.h"
#include "game/ui/main_ui.h"
#include "game/ui/play_ui.h"
#include "game/world/map_manager.h"
#include "game/world/world_origin.h"

namespace rr {
namespace {

// Every manager of the two sequences is a required part of the play scene; a scene without one is a
// configuration error, reported once per sequence instead of crashing.
template <typename Manager, typename Call>
void Step(Manager* manager, const char* name, Call call) {
    if (manager) {
        call(*manager);
    } else {
        eng::Log::Error(std::string("the play scene has no ") + name + ": its step is skipped");
    }
}

// The parts without which no run can be played, named for the message; empty when all are there.
std::string MissingRequiredPart() {
    // The tests run from existence to state, because Enabled can be asked only of a tank that
    // exists. Each text completes the phrase "the play scene has no ...", which is why the last
    // one starts with "usable".
    if (!MyDataManager::instance) {
        return "MyDataManager (the player's profile)";
    }
    if (!RoleController::_instance) {
        return "RoleController (the tank)";
    }
    if (!RoleController::_instance->Enabled()) {
        return "usable RoleController (the tank is switched off, see above)";
    }
    return {};
}

}  // namespace

void GameRunManager::Start() {
    STR_CannotStart.clear();
    if (const std::string missing = MissingRequiredPart(); !missing.empty()) {
        STR_CannotStart = "the play scene has no " + missing + ": the game cannot start";
        eng::Log::Error(STR_CannotStart);
        bGameOver = true;
        GetEngine()->Quit();
        return;
    }
    // The session's world is built from the generator's seed itself, whatever drew from it before (the
    // splash, the loading), so that a replay's seed builds the same world again.
    eng::Random& random = GetEngine()->GetRandom();
    random.Seed(random.Seed());
    InitAll();
    if (auto* recorder = GetEngine()->FindService<replay::ReplayRecorder>()) {
        recorder->WorldBuilt();
    }
}

void GameRunManager::InitAll() {
    InitAllData();
    ResetWorldOrigin(*GetEngine());
    Step(DataManager::_instance, "DataManager", [](DataManager& m) { m.InitAllData(); });
    Step(PlayDatas::_instance, "PlayDatas", [](PlayDatas& m) { m.InitAll(); });
    Step(ADSManager::instance, "ADSManager", [](ADSManager& m) { m.InitAll(); });
    Step(PoolsManager::_instance, "PoolsManager", [](PoolsManager& m) { m.InitPool(); });
    Step(MapManager::_instance, "MapManager", [](MapManager& m) { m.InitAll(); });
    Step(MainUI::_instance, "MainUI", [](MainUI& m) { m.InitAll(); });
    Step(PlayUI::_instance, "PlayUI", [](PlayUI& m) { m.InitAll(); });
    Step(CameraFllowX::_instance, "CameraFllowX", [](CameraFllowX& m) { m.InitAll(); });
    Step(RoleController::_instance, "RoleController", [](RoleController& m) { m.InitAll(); });
    Step(HourGetCoinUI::_instance, "HourGetCoinUI", [](HourGetCoinUI& m) { m.CheckGetCoinHour(); });
}

void GameRunManager::StartDailyRoad() {
    auto* daily = GetEngine()->FindService<DailyRoadSession>();
    const RoleController* tank = RoleController::_instance;
    if (!daily || bGameOver || daily->Active() || !tank || tank->bIsStart || !PlayDatas::_instance) {
        return;
    }
    const int64_t day = daily->FixDay(daily::UtcDay(GetEngine()->GetClock().NowUtcMicros()));
    daily->BeginRun();
    Step(MapManager::_instance, "MapManager", [](MapManager& m) { m.MapGameOver(); });
    if (PoolsManager::POOL_OBJS) {
        PoolsManager::POOL_OBJS->DespawnAll();
    }
    Step(MapManager::_instance, "MapManager", [](MapManager& m) { m.InitAll(); });
    PlayDatas::_instance->UseLoadout(daily::kLoadout);
    Step(CameraFllowX::_instance, "CameraFllowX", [](CameraFllowX& m) { m.InitAll(); });
    Step(RoleController::_instance, "RoleController", [](RoleController& m) { m.InitAll(); });
    Step(MainUI::_instance, "MainUI", [](MainUI& m) { m.GetNode().SetActive(false); });
    Step(PlayUI::_instance, "PlayUI", [](PlayUI& m) {
        m.InitAll();
        m.GetNode().SetActive(true);
    });
    ShowDailyGhosts(day);
    GameEvents::Emit("daily_road", {{"day", daily::DayText(day)}, {"shells", PlayDatas::N_nBullet}});
}

void GameRunManager::ShowDailyGhosts(int64_t day) {
    auto* ghosts = GetEngine()->FindService<DailyGhosts>();
    if (!ghosts) {
        return;
    }
    ghosts->BeginRun();
    if (auto* online = GetEngine()->FindService<DailyBoardLink>()) {
        online->Laid(day);
    }
    const MyDataManager* profile = MyDataManager::instance;
    if (profile && profile->dailyBest && profile->dailyBest->day == day) {
        if (auto track = GhostTrack::Unpack(profile->dailyBest->ghost)) {
            ghosts->Show(DailyGhosts::Kind::OwnBest, std::move(*track), profile->dailyBest->metres);
        }
    }
}

void GameRunManager::GameStart() {
    // Every save from before the run is reported before it: a player's run starts seconds after a
    // checkpoint, long after its sync has landed, so only a bot's quick taps wait here.
    if (MyDataManager::instance) {
        MyDataManager::instance->FinishSaves();
    }
    Step(MainUI::_instance, "MainUI", [](MainUI& m) { m.GetNode().SetActive(false); });
    Step(PlayUI::_instance, "PlayUI", [](PlayUI& m) {
        m.ShowCoin();
        m.GetNode().SetActive(true);
    });
    if (auto* online = GetEngine()->FindService<DailyBoardLink>()) {
        online->RunStarted();
    }
    GameEvents::Emit("run_start", {{"shells", PlayDatas::N_nBullet}});
}

void GameRunManager::GameOver() {
    // A run ends once: a second rule firing in the same step must not set the collect panel up again.
    if (bGameOver) {
        return;
    }
    bGameOver = true;
    Step(GameOverUI::_instance, "GameOverUI", [](GameOverUI& m) { m.ShowGameOverCollectUI(); });
    // The recorder gives the run's replay on its run_over; without one the run keeps none.
    if (MyDataManager::instance) {
        MyDataManager::instance->KeepRunReplay({});
    }
    GameEvents::Emit("run_over", {{"metres", PlayDatas::L_lMeters},
                                  {"coins", PlayDatas::L_lScore},
                                  {"shells_left", PlayDatas::N_nBullet},
                                  {"x", MainCameraX(*GetEngine())}});
}

void GameRunManager::GameOverEnd() {
    if (auto* daily = GetEngine()->FindService<DailyRoadSession>()) {
        daily->EndRun();
    }
    if (auto* ghosts = GetEngine()->FindService<DailyGhosts>()) {
        ghosts->EndRun();
    }
    // The next run is laid from the origin again, with the camera and the tank put back there below.
    ResetWorldOrigin(*GetEngine());
    Step(PlayDatas::_instance, "PlayDatas", [](PlayDatas& m) { m.InitAll(); });
    Step(PlayUI::_instance, "PlayUI", [](PlayUI& m) { m.InitAll(); });
    Step(MainUI::_instance, "MainUI", [](MainUI& m) { m.InitAll(); });
    Step(CameraFllowX::_instance, "CameraFllowX", [](CameraFllowX& m) { m.InitAll(); });
    Step(RoleController::_instance, "RoleController", [](RoleController& m) { m.InitAll(); });
    Step(MapManager::_instance, "MapManager", [](MapManager& m) { m.MapGameOver(); });
    if (PoolsManager::POOL_OBJS) {
        PoolsManager::POOL_OBJS->DespawnAll();
    }
    Step(MapManager::_instance, "MapManager", [](MapManager& m) { m.InitAll(); });
    Step(MainUI::_instance, "MainUI", [](MainUI& m) { m.GetNode().SetActive(true); });
    Step(PlayUI::_instance, "PlayUI", [](PlayUI& m) { m.GetNode().SetActive(false); });
    if (!PlayDatas::B_IsGetEarnCoin) {
        Step(HourGetCoinUI::_instance, "HourGetCoinUI", [](HourGetCoinUI& m) { m.CheckGetCoinHour(); });
    }
}

}  // namespace rr
