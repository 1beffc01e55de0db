/*
 * Carries out requests on the game from outside through three kinds of state: the profile held by
 * MyDataManager, the play scene's current objects, and the engine's services. Profile edits and
 * replay reads load a MyDataManager of their own, while saves and the full-screen setting use the
 * live instance. Control presses go to the UI system first and reach the replay recorder only when
 * they took effect. The scene's instance pointers can be null, so callers ask Run before
 * PushAngle, which dereferences them unchecked.
 */
#include "game/flow/game_facade.h"

#include "game/replay/replay_recorder.h"

#include <glm/trigonometric.hpp>

#include <cmath>

#include "engine/io/scene_document.h"
#include "engine/portable_math/portable_math.h"
#include "engine/render/camera.h"
#include "engine/save/save_store.h"
#include "engine/scene/engine.h"
#include "game/data/my_data_manager.h"
#include "game/data/profile_fields.h"
#include "game/flow/game_run_manager.h"
#include "game/flow/scene_directory.h"
#include "game/flow/scene_switcher.h"
#include "game/game_loaders.h"
#include "game/online/mirel_manager.h"
#include "game/tank/camera_fllow_x.h"
#include "game/tank/role_controller.h"
#include "game/ui/pause_overlay.h"

namespace rr {
namespace {

// Whether an object of a scene file, or one of its children, has a component of `type`.
bool HoldsComponent(const nlohmann::json& object, std::string_view type) {
    if (!object.is_object()) {
        return false;
    }
    if (auto components = object.find("components"); components != object.end() && components->is_array()) {
        for (const nlohmann::json& component : *components) {
            // The object test must come first, because the JSON library's value() throws on
            // anything that is not an object. An entry without a "type" is compared as an empty
            // string.
            if (component.is_object() && component.value("type", "") == type) {
                return true;
            }
        }
    }
    if (auto children = object.find("children"); children != object.end() && children->is_array()) {
        for (const nlohmann::json& child : *children) {
            if (HoldsComponent(child, type)) {
                return true;
            }
        }
    }
    return false;
}

// The game-over screen's button that collects a run's coins, and the hourly reward's.
constexpr const char* kCollectControl = "btnCollect";
constexpr const char* kHourlyCollectControl = "btnHourCollect";

}  // namespace

void GameFacade::RegisterComponents(eng::ComponentRegistry& registry) {
    RegisterGameLoaders(registry);
}

void GameFacade::UseProfileStore(const std::string& path) {
    MyDataManager::storePath = path;
}

const std::string& GameFacade::ProfileStore() {
    return MyDataManager::storePath;
}

std::string GameFacade::DefaultProfileStore() {
    return MyDataManager::DefaultStorePath();
}

std::chrono::milliseconds GameFacade::StoreOpenPatience() {
    return MyDataManager::kOpenPatience;
}

// Works in the order load, apply, check, save, dump, and returns at the first problem. The edits
// touch only the local profile until SaveAllData, so if the second of three pairs is rejected, the
// first is dropped with it and the store keeps its old contents. `dump` is filled only on success.
// With no `sets` nothing is saved and the call just reads.
std::optional<GameFacade::ProfileProblem> GameFacade::EditStoredProfile(
    const std::vector<std::pair<std::string, std::string>>& sets, std::string* dump) {
    // The profile behaviour works on its own here, outside any scene: load, apply, save.
    MyDataManager profile;
    profile.InitAllData();
    if (!profile.Loaded()) {
        return ProfileProblem{true, MyDataManager::health.unusable};
    }
    for (const auto& [key, value] : sets) {
        if (auto problem = SetProfileField(profile, key, value)) {
            return ProfileProblem{false, "--set " + key + "=" + value + ": " + *problem};
        }
    }
    // The rules are checked once, after all the pairs, so edits that are only valid together can
    // pass through a broken state on the way. A stored profile that already breaks a rule can
    // still be dumped, since without edits the result is ignored.
    if (auto broken = ProfileRuleBroken(profile); broken && !sets.empty()) {
        return ProfileProblem{false, "--set: " + *broken + "; nothing was written"};
    }
    if (!sets.empty() && !profile.SaveAllData()) {
        return ProfileProblem{false, "--set: the profile " + MyDataManager::storePath +
                                         " could not be written: " + profile.Store()->LastError()};
    }
    if (dump) {
        *dump = ProfileToJson(profile).dump();
    }
    return std::nullopt;
}

// Two different empty results are possible: an unusable store also fills `problem`, while a
// profile that keeps no such replay leaves `problem` untouched. Callers must therefore look at
// `problem` to tell them apart.
std::optional<std::vector<uint8_t>> GameFacade::StoredReplay(bool best, ProfileProblem& problem) {
    MyDataManager profile;
    profile.InitAllData();
    if (!profile.Loaded()) {
        problem = ProfileProblem{true, MyDataManager::health.unusable};
        return std::nullopt;
    }
    return best ? profile.bestReplay : profile.lastReplay;
}

const std::string& GameFacade::ProfileUnusable() {
    return MyDataManager::health.unusable;
}

bool GameFacade::LastSaveFailed() {
    return MyDataManager::health.lastSaveFailed;
}

uint64_t GameFacade::Checkpoints() {
    return MyDataManager::instance ? MyDataManager::instance->Checkpoints() : 0;
}

const std::string& GameFacade::LastSaveError() {
    return MyDataManager::health.lastSaveError;
}

// Returns false without waiting when there is no live profile or Checkpoint refuses.
bool GameFacade::SaveNow(const char* reason) {
    if (!MyDataManager::instance || !MyDataManager::instance->Checkpoint(reason)) {
        return false;
    }
    // The outcome is read only after the pending saves have finished; read earlier, the flag could
    // still describe a previous save.
    MyDataManager::instance->FinishSaves();
    return !MyDataManager::health.lastSaveFailed;
}

std::string GameFacade::LeaderboardStore() {
    return MirelManager::LeaderboardStorePath();
}

void GameFacade::SetDataFolder(const std::string& folder) {
    engine_.Service<SceneDirectory>().SetRoot(folder);
}

void GameFacade::SetPlayScene(const std::string& path) {
    engine_.Service<SceneDirectory>().Set(SceneDirectory::kPlay, path);
}

std::string GameFacade::PlayScene() const {
    return engine_.Service<SceneDirectory>().PathOf(SceneDirectory::kPlay).value_or(std::string());
}

std::string GameFacade::SplashScene() const {
    return engine_.Service<SceneDirectory>().PathOf(SceneDirectory::kLaunch).value_or(std::string());
}

bool GameFacade::OpenWithSplash() {
    return engine_.Service<SceneSwitcher>().LoadScene(SceneDirectory::kLaunch);
}

const std::string& GameFacade::CannotStart() {
    return GameRunManager::STR_CannotStart;
}

// Looks through the parsed document only, so a bad play scene is found without building it. A
// GameRunManager on a child object is accepted as well as one at the top level.
std::string GameFacade::PlaySceneProblem(const eng::SceneDocument& document) {
    for (const eng::SourcedJson& object : document.Objects()) {
        if (HoldsComponent(object.json, "GameRunManager")) {
            return {};
        }
    }
    return "the play scene " + document.File() +
           " has no GameRunManager (its Play object): the game cannot start";
}

// Only a press that ended as Clicked is noted, so a replay does not contain attempts that did
// nothing. The result is passed on unchanged either way.
eng::PressResult GameFacade::Press(const std::string& name) {
    const eng::PressResult result = engine_.Service<eng::UISystem>().Press(name);
    if (result == eng::PressResult::Clicked) {
        NoteControlForReplay(name);
    }
    return result;
}

void GameFacade::NoteControlForReplay(std::string_view name) {
    // The recorder is optional: without the service the press still counts and is simply not
    // recorded.
    if (auto* recorder = engine_.FindService<replay::ReplayRecorder>()) {
        recorder->NoteControl(name);
    }
}

eng::PressResult GameFacade::Locate(const std::string& name, eng::Vec2& point) const {
    return engine_.Service<eng::UISystem>().Locate(name, point);
}

bool GameFacade::CollectRun() {
    return Press(kCollectControl) == eng::PressResult::Clicked;
}

// Does not go through Press, so it has to note the control for the replay itself. When the button
// cannot be pressed, nothing happens and nothing is noted.
void GameFacade::CollectHourlyReward() {
    if (engine_.Service<eng::UISystem>().PressIfPressable(kHourlyCollectControl)) {
        NoteControlForReplay(kHourlyCollectControl);
    }
}

void GameFacade::TakeBackKey() {
    // The pending key is noted before the overlay gets its turn, so the recording does not depend
    // on what the overlay does with it.
    if (engine_.GetInput().KeyPending(eng::KeyAction::Back)) {
        if (auto* recorder = engine_.FindService<replay::ReplayRecorder>()) {
            recorder->NoteBackKey();
        }
    }
    if (PauseOverlay* overlay = engine_.FindService<PauseOverlay>()) {
        overlay->TakeBackKey();
    }
}

std::optional<bool> GameFacade::FullScreenSetting() const {
    const MyDataManager* profile = MyDataManager::instance;
    // A profile object can exist before its data has been read; until then its field is not the
    // player's stored choice.
    if (!profile || !profile->Loaded()) {
        return std::nullopt;
    }
    return profile->bFullScreen;
}

void GameFacade::KeepFullScreenSetting(bool on) {
    MyDataManager* profile = MyDataManager::instance;
    // Setting the value already held makes no checkpoint, so repeated calls cost no saves.
    if (profile && profile->bFullScreen != on) {
        profile->bFullScreen = on;
        profile->Checkpoint("settings");
    }
}

// A value here guarantees a tank, a run manager and a shot point, which is what PushAngle needs.
std::optional<GameFacade::RunState> GameFacade::Run() const {
    const RoleController* tank = RoleController::_instance;
    const GameRunManager* run = GameRunManager::_instance;
    if (!tank || !run || !tank->transShotPos) {
        return std::nullopt;
    }
    return RunState{run->bGameOver, tank->bIsStart, tank->bIsNoBullet};
}

// Unlike Run, this does not need a shot point. It is false before the first shot and again as soon
// as the game is over.
bool GameFacade::RunInProgress() const {
    const RoleController* tank = RoleController::_instance;
    const GameRunManager* run = GameRunManager::_instance;
    return tank && tank->bIsStart && run && !run->bGameOver;
}

// Takes the angle of the line from the tank's node to its shot point. A shot point one unit right
// and one up gives 45 degrees, and one unit left and one up gives 135.
float GameFacade::PushAngle() const {
    const RoleController& tank = *RoleController::_instance;
    const eng::Vec3 d = tank.transShotPos->Position() - tank.GetNode().Position();
    return glm::degrees(eng::portable::Atan2(d.y, d.x));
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
