#pragma once

#include <string>

#include "engine/scene/behaviour.h"
#include "game/flow/current_instance.h"

namespace sdk {
class LeaderboardService;
struct RunRecord;
}  // namespace sdk

namespace rr {

// The game's link to the leaderboard service: opens the service's board and posts the profile's best
// distance, in both cases only while the player is signed in. The first one created is kept across
// scene loads; a later one stays with its scene.
class MirelManager : public eng::Behaviour {
  public:
    static inline MirelManager* _instance = nullptr;

    // The service's id of the game's one board, for showing and posting alike.
    std::string strLeaderboardId;

    void Awake() override;
    void OnDestroy() override;

    void ShowMirelLeaderboardUI();
    void PostScore();
    void PostOk(bool bisOk);
    void PostMeter();

    // Scores are kept beside the player's profile.
    static std::string LeaderboardStorePath();

  private:
    sdk::LeaderboardService& Service() const;
    // The profile's best run's replay and road seed, which a server needs to count the best.
    static sdk::RunRecord BestRunRecord();
    CurrentInstance<MirelManager> current_{_instance, *this};
};

}  // namespace rr
