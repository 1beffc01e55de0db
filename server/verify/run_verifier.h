#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace srv {

// What a replay says about its run, as the game's own code reads it.
struct ReplayFacts {
    std::string gameVersion;
    uint64_t roadSeed = 0;
    double gameSeconds = 0;     // the run's game time, from its world being built to its end
    int64_t claimedMetres = 0;  // the result the replay itself claims
    bool dailyRoad = false;     // the session played the daily road, whose road comes from its day
    int64_t dailyDay = 0;       // that day (days since 1970-01-01), when it did
};

// A replay re-simulated: its facts, the distance the game's code reached and, for a daily run, the ghost
// track the re-simulated tank left (packed as game/daily/ghost_track.h says; empty otherwise).
struct Resimulated {
    ReplayFacts facts;
    int64_t metres = 0;
    std::string ghost = {};
};

// Why a run is refused: a stable code (docs/online-api.md lists them) and a sentence for the player.
struct Refusal {
    std::string code;
    std::string message;
};

using Verification = std::variant<Resimulated, Refusal>;

// Re-simulates a replay's bytes with the game's code. Refuses what it cannot read ("bad_replay"), a
// version it does not hold ("unknown_version") and scene data other than the version's ("changed_scene").
// Safe to call from several threads at once.
class RunVerifier {
  public:
    virtual ~RunVerifier() = default;
    virtual Verification Verify(const std::string& replay) = 0;
};

}  // namespace srv
