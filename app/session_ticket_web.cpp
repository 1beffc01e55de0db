#include "app/online_session.h"
#include "sdk/leaderboard/leaderboard_service.h"

namespace rr {

// A page cannot wait: its fetches answer only between frames. It signs in (and keeps a ticket) while the
// game starts, and plays the usual road; the board, the name and the posts work as on a desktop.
std::optional<uint64_t> TakeSessionTicket(sdk::LeaderboardService& service, std::chrono::milliseconds) {
    service.StartOnlineSession([](std::optional<sdk::RunTicket>) {});
    return std::nullopt;
}

}  // namespace rr
