#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/math.h"
#include "engine/ui/ui_system.h"

namespace eng {
class Camera;
class ComponentRegistry;
class Engine;
class SceneDocument;
}  // namespace eng

namespace rr {

class RoleController;

// What the application, its bot and its script driver ask of the game, so that none of them reaches into
// the game's managers or knows its control names. Events go through GameEvents
// (game/flow/game_events.h), the game's automation interface.
class GameFacade {
  public:
    // A run as a player sees it.
    struct RunState {
        bool over = false;         // ended, until its reward screen has closed
        bool started = false;      // its first shot has been fired
        bool outOfShells = false;  // its last shell has been fired
    };

    explicit GameFacade(eng::Engine& engine) : engine_(engine) {}

    // Before any scene is read, once per process: the loaders of the game's behaviours.
    static void RegisterComponents(eng::ComponentRegistry& registry);

    // What stopped an edit of the stored profile.
    struct ProfileProblem {
        bool unusable = false;  // the store cannot be used at all; `text` says why
        std::string text;
    };

    // The profile store the game reads and writes: `path` (made absolute by the caller), or the player's
    // default one when it is empty.
    static void UseProfileStore(const std::string& path);
    static const std::string& ProfileStore();
    static std::string DefaultProfileStore();
    // How long opening a store may wait for another holder to let go.
    static std::chrono::milliseconds StoreOpenPatience();
    // The stored profile on its own, outside any scene: each KEY=VALUE of `sets` is written in order and
    // saved, and `dump` (when given) receives the profile as one JSON object. Returns what went wrong.
    static std::optional<ProfileProblem> EditStoredProfile(
        const std::vector<std::pair<std::string, std::string>>& sets, std::string* dump);
    // The stored profile's replay of its best run (`best`) or of its last one; empty when it keeps none.
    static std::optional<std::vector<uint8_t>> StoredReplay(bool best, ProfileProblem& problem);
    // Why the profile store cannot be used; empty while it can.
    static const std::string& ProfileUnusable();
    // Whether the profile's last save failed, and why.
    static bool LastSaveFailed();
    // How many checkpoints the profile has made (saved or not) since the game started.
    static uint64_t Checkpoints();
    static const std::string& LastSaveError();
    // Saves the profile now (after a failed one, on the player's word); false when it failed again.
    static bool SaveNow(const char* reason);
    // The leaderboard's store beside the profile.
    static std::string LeaderboardStore();

    // The folder the scene files are read from.
    void SetDataFolder(const std::string& folder);
    // The file of the play scene: an absolute path, or one relative to the data folder.
    void SetPlayScene(const std::string& path);
    std::string PlayScene() const;
    std::string SplashScene() const;
    // Opens the splash, which loads the play scene behind it; false when it cannot be opened.
    bool OpenWithSplash();
    // Why the play scene cannot be played at all; empty while it can.
    static const std::string& CannotStart();
    // Why a read play scene cannot even be started (it has no run manager, the `Play` object's part);
    // empty when it can.
    static std::string PlaySceneProblem(const eng::SceneDocument& document);

    // Controls by the names in docs/controls.md, as a script presses them.
    eng::PressResult Press(const std::string& name);
    eng::PressResult Locate(const std::string& name, eng::Vec2& point) const;
    // The game-over screen's collect; false while it cannot be pressed.
    bool CollectRun();
    // Takes the hourly reward when it is offered and can be pressed.
    void CollectHourlyReward();

    // Before the frame: Escape's work (the pause overlay, or closing the open popup).
    void TakeBackKey();

    // The stored full-screen setting; nothing until the profile has been read.
    std::optional<bool> FullScreenSetting() const;
    // Keeps the setting in the profile, saved at once.
    void KeepFullScreenSetting(bool on);

    // The current run; nothing while the scene has no run lifecycle or no tank with a shot point.
    std::optional<RunState> Run() const;
    // From the first shot to game over: the part of the game that must not allocate.
    bool RunInProgress() const;
    // Sets the tank going forward at `metresPerSecond` (its vertical speed kept), for a bench that drives a
    // run to any distance; false without a tank body.
    bool HoldTankSpeed(float metresPerSecond);
    // The direction the next shot pushes the tank, degrees counter-clockwise from +x; with a Run only.
    float PushAngle() const;
    // The main camera's world x (the origin's shift included: game/world/world_origin.h), metres; 0
    // without one.
    double CameraX() const;
    const RoleController* Tank() const;
    const eng::Camera* MainCamera() const;

  private:
    void NoteControlForReplay(std::string_view name);

    eng::Engine& engine_;
};

}  // namespace rr
