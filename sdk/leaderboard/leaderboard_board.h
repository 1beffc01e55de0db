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

// A score as its board row shows it: whole up to seven digits ("9999999 m"), a longer one as its first three
// digits and the size of the rest ("12.3M m", "456B m", "9.22Qi m" for millions, billions, trillions,
// quadrillions, quintillions), cut off rather than rounded so a row never shows more than was reached.
std::string BoardMetresText(int64_t metres);

// What a board without rows says: loading, offline, or that it has none.
std::string EmptyBoardText(LeaderboardService::BoardState state);

// The board's UI layer: a shade over the whole screen that catches every tap (a tap closes the board),
// a panel with a title and one row per entry (rank, player, metres), the player's own row highlighted and,
// when the player is below the listed rows, added under them. A server's board also names the player
// ("Playing as NAME"); `playerName` is the local player's name or the server's display name.
// With `onRename`, a button under the rows opens the name editor.
std::unique_ptr<eng::Node> BuildLeaderboardBoard(const LeaderboardService::Board& board,
                                                 const std::string& playerName, std::function<void()> onClose,
                                                 std::function<void()> onRename = {});

}  // namespace sdk
