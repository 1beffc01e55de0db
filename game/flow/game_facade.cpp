#include "game/flow/game_facade.h"

#include <glm/trigonometric.hpp>

#include <cmath>

#include "engine/render/camera.h"
#include "engine/scene/engine.h"
#include "game/data/my_data_manager.h"
#include "game/data/profile_fields.h"
#include "game/flow/game_run_manager.h"
#include "game/flow/scene_directory.h"
#include "game/flow/scene_switcher.h"
#include "game/game_loaders.h"
#include "game/tank/camera_fllow_x.h"
#include "game/tank/role_controller.h"

namespace rr {
namespace {

// The game-over screen's button that collects a run's coins, and the hourly reward's.
constexpr const char* kCollectControl = "btnCollect";
constexpr const char* kHourlyCollectControl = "btnHourCollect";

}  // namespace

void GameFacade::RegisterComponents(eng::ComponentRegistry& registry) {
    RegisterGameLoaders(registry);
}

void GameFacade::UseProfileStore(const std::string& path) {
    MyDataManager::storePath = path.empty() ? MyDataManager::DefaultStorePath() : path;
}

const std::string& GameFacade::ProfileStore() {
    return MyDataManager::storePath;
}

std::optional<std::string> GameFacade::EditStoredProfile(
    const std::vector<std::pair<std::string, std::string>>& sets, std::string* dump) {
    // The profile behaviour works on its own here, outside any scene: load, apply, save.
    MyDataManager profile;
    profile.InitAllData();
    if (!profile.Store()) {
        return "the profile store " + MyDataManager::storePath + " cannot be opened";
    }
    for (const auto& [key, value] : sets) {
        if (auto problem = SetProfileField(profile, key, value)) {
            return "--set " + key + "=" + value + ": " + *problem;
        }
    }
    if (!sets.empty() && !profile.SaveAllData()) {
        return "the profile could not be saved to " + MyDataManager::storePath;
    }
    if (dump) {
        *dump = ProfileToJson(profile).dump();
    }
    return std::nullopt;
}

void GameFacade::SetPlayScene(const std::string& path) {
    engine_.Service<SceneDirectory>().Set(SceneDirectory::kPlay, path);
}

bool GameFacade::OpenWithSplash() {
    return engine_.Service<SceneSwitcher>().LoadScene(SceneDirectory::kLaunch);
}

const std::string& GameFacade::CannotStart() {
    return GameRunManager::STR_CannotStart;
}

eng::PressResult GameFacade::Press(const std::string& name) {
    return engine_.Service<eng::UISystem>().Press(name);
}

eng::PressResult GameFacade::Locate(const std::string& name, eng::Vec2& point) const {
    return engine_.Service<eng::UISystem>().Locate(name, point);
}

bool GameFacade::CollectRun() {
    return Press(kCollectControl) == eng::PressResult::Clicked;
}

void GameFacade::CollectHourlyReward() {
    engine_.Service<eng::UISystem>().PressIfPressable(kHourlyCollectControl);
}

std::optional<GameFacade::RunState> GameFacade::Run() const {
    const RoleController* tank = RoleController::_instance;
    const GameRunManager* run = GameRunManager::_instance;
    if (!tank || !run || !tank->transShotPos) {
        return std::nullopt;
    }
    return RunState{run->bGameOver, tank->bIsStart, tank->bIsNoBullet};
}

bool GameFacade::RunInProgress() const {
    const RoleController* tank = RoleController::_instance;
    const GameRunManager* run = GameRunManager::_instance;
    return tank && tank->bIsStart && run && !run->bGameOver;
}

float GameFacade::PushAngle() const {
    const RoleController& tank = *RoleController::_instance;
    const eng::Vec3 d = tank.transShotPos->Position() - tank.GetNode().Position();
    return glm::degrees(std::atan2(d.y, d.x));
}

float GameFacade::CameraX() const {
    const eng::Camera* camera = MainCamera();
    return camera ? camera->GetNode().Position().x : 0;
}

const RoleController* GameFacade::Tank() const {
    return RoleController::_instance;
}

const eng::Camera* GameFacade::MainCamera() const {
    const CameraFllowX* rig = CameraFllowX::_instance;
    return rig ? rig->MainCamera() : nullptr;
}

}  // namespace rr
