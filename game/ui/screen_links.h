#pragma once

namespace rr {

// Calls the screens make into other managers, skipped while the scene has no such manager.
// The tank controller shows the tank the profile has chosen.
void ShowChosenTank();
// The leaderboard opens its board.
void ShowLeaderboard();
// The leaderboard posts the profile's best distance.
void PostBestScore();

}  // namespace rr
