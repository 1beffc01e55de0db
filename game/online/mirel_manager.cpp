/*
 * Links the player's profile to the leaderboard service. The instance that becomes current in
 * Awake survives scene loads and gives the service a store path; PostScore then reads the best
 * distance and its replay from MyDataManager at the moment of the call.
 */
#include "game/online/mirel_manager.h"

#include <filesystem>

#include "engine/core/log.h"
#include "engine/scene/engine.h"
#include "game/data/my_data_manager.h"
#include "game/flow/game_events.h"
#include "game/replay/replay_codec.h"
#include "sdk/leaderboard/leaderboard_service.h"

namespace rr {

std::string MirelManager::LeaderboardStorePath() {
    const std::string profile =
        MyDataManager::storePath.empty() ? MyDataManager::DefaultStorePath() : MyDataManager::storePath;
    // Only the folder is taken from the profile's path: "save/profile.db" gives
    // "save/leaderboard.db".
    return (std::filesystem::path(profile).parent_path() / "leaderboard.db").string();
}

sdk::LeaderboardService& MirelManager::Service() const {
    return GetEngine()->Service<sdk::LeaderboardService>();
}

void MirelManager::Awake() {
    // A later instance stops here, so it is not kept and leaves the service's path alone.
    if (!current_.TakeIfFree()) {
        return;
    }
    GetNode().Root().SetKeepOnLoad(true);
    // A path that is already set wins over the default.
    if (Service().StorePath().empty()) {
        Service().SetStorePath(LeaderboardStorePath());
    }
}

void MirelManager::OnDestroy() {
    current_.Release();
}

void MirelManager::ShowMirelLeaderboardUI() {
    if (Service().IsSignedIn()) {
        Service().ShowLeaderboard(strLeaderboardId);
    }
}

void MirelManager::PostScore() {
    if (!Service().IsSignedIn()) {
        return;
    }
    if (!MyDataManager::instance) {
        eng::Log::Error("MirelManager: the scene has no player profile; no score is posted");
        return;
    }
    const int64_t lBestScore = MyDataManager::instance->lBestScore;
    Service().ReportScore(
        strLeaderboardId, lBestScore,
        [](bool bisOk) {
            // The callback captures no object and goes through _instance, so an answer that comes
            // after this manager is gone does nothing.
            if (_instance) {
                _instance->PostOk(bisOk);
            }
        },
        BestRunRecord());
    // Tells that the score was handed to the service, not that it was accepted.
    GameEvents::Emit("score_posted", {{"score", lBestScore}});
}

// Needs MyDataManager::instance to be set, which PostScore checks first.
sdk::RunRecord MirelManager::BestRunRecord() {
    sdk::RunRecord run;
    const std::vector<uint8_t>& bytes = MyDataManager::instance->bestReplay;
    const auto decoded = replay::DecodeReplay(bytes);
    // A replay this game cannot read proves nothing to a server either; the best is then posted bare.
    if (const auto* kept = std::get_if<replay::Replay>(&decoded)) {
        // The stored bytes are sent unchanged; decoding only shows that they are readable and
        // supplies the seed.
        run.replay = bytes;
        run.roadSeed = kept->setup.seed;
    }
    return run;
}

// A failed post is not retried: the best is posted again at the next scene start and the next new best.
void MirelManager::PostOk(bool) {}

void MirelManager::PostMeter() {}

}  // namespace rr
