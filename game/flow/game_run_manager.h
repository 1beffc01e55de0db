#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/behaviour.h"
#include "game/flow/current_instance.h"

namespace rr {

// The spine of the play scene: initialises every manager in a fixed order when the scene starts, switches
// from the menu to the HUD when a run starts, ends a run, and re-initialises the run when the player
// dismisses it.
class GameRunManager : public eng::Behaviour {
  public:
    static inline GameRunManager* _instance = nullptr;
    // Why the play scene cannot be played at all (it has no profile or no usable tank); empty while it
    // can. Set at the scene start, which then asks the application to quit.
    static inline std::string STR_CannotStart;

    bool bGameOver = false;

    void Awake() override { current_.Take(); }
    void Start() override;
    void OnDestroy() override { current_.Release(); }

    // Lays today's daily road (the session's day) in place of the menu's road, with everyone's tank and
    // levels; the next tap starts its run. Only from the menu, between runs.
    void StartDailyRoad();
    void GameStart();
    void GameOver();
    void GameOverEnd();
    bool IsGameOverStopGame() const { return bGameOver; }
    // Named by the game's design; no caller yet.
    void GameReady() { bGameOver = false; }

  private:
    void InitAll();
    // The day's ghosts on the road just laid: the player's own best of `day`, when the profile has one.
    void ShowDailyGhosts(int64_t day);
    void InitAllData() { bGameOver = false; }
    CurrentInstance<GameRunManager> current_{_instance, *this};
};

}  // namespace rr
