#include "game/ui/screen_links.h"

#include "game/tank/role_controller.h"

// The leaderboard link is being written beside the screens; until its header is in the tree the two
// leaderboard calls below have no one to reach.
#if __has_include("game/online/mirel_manager.h")
#include "game/online/mirel_manager.h"
#define RR_HAS_LEADERBOARD 1
#endif

namespace rr {

void ShowChosenTank() {
    if (RoleController::_instance) {
        RoleController::_instance->ShowChooseTank();
    }
}

void ShowLeaderboard() {
#ifdef RR_HAS_LEADERBOARD
    if (MirelManager::_instance) {
        MirelManager::_instance->ShowMirelLeaderboardUI();
    }
#endif
}

void PostBestScore() {
#ifdef RR_HAS_LEADERBOARD
    if (MirelManager::_instance) {
        MirelManager::_instance->PostScore();
    }
#endif
}

}  // namespace rr
