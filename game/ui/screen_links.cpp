/*
 * Forwards each call to the tank controller or the leaderboard manager, looking the instance up
 * every time, so a manager that appears later is found.
 */
#include "game/ui/screen_links.h"

#include "game/online/mirel_manager.h"
#include "game/tank/role_controller.h"

namespace rr {

void ShowChosenTank() {
    if (RoleController::_instance) {
        RoleController::_instance->ShowChooseTank();
    }
}

void ShowLeaderboard() {
    if (MirelManager::_instance) {
        MirelManager::_instance->ShowMirelLeaderboardUI();
    }
}

void PostBestScore() {
    if (MirelManager::_instance) {
        MirelManager::_instance->PostScore();
    }
}

}  // namespace rr
