#pragma once

#include <functional>
#include <memory>
#include <string>

#include "sdk/leaderboard/leaderboard_service.h"

namespace eng {
class Node;
}

namespace sdk {

// "4210 m".
std::string MetresText(int64_t metres);

// The board's UI layer: a shade over the whole screen that catches every tap (a tap closes the board),
// a panel with a title and one row per entry (rank, player, metres), the player's own row highlighted and,
// when the player is below the listed rows, added under them.
std::unique_ptr<eng::Node> BuildLeaderboardBoard(const LeaderboardService::Board& board,
                                                 const std::string& playerName,
                                                 std::function<void()> onClose);

}  // namespace sdk
