/*
 * Binds PostData to a name and schedules it twice from Start. Each run looks up MirelManager
 * afresh, so one that appears between the two posts is still used by the second.
 */
#include "game/online/leaderboard_manager.h"

#include "engine/core/log.h"
#include "game/online/mirel_manager.h"

namespace rr {

LeaderboardManager::LeaderboardManager() {
    BindMethod("PostData", [this] { PostData(); });
}

void LeaderboardManager::Start() {
    Invoke("PostData", kFirstPostDelay);
    Invoke("PostData", kSecondPostDelay);
}

void LeaderboardManager::PostData() {
    if (!MirelManager::_instance) {
        eng::Log::Warning(
            "LeaderboardManager: the scene has no MirelManager; the best distance is not posted");
        return;
    }
    MirelManager::_instance->PostMeter();
    MirelManager::_instance->PostScore();
}

}  // namespace rr
