#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace sdk {
class LeaderboardService;
}

namespace rr {

// How long the game waits at start for the server's ticket, and at a headless exit for posts under way.
constexpr std::chrono::milliseconds kTicketPatience{5000};
constexpr std::chrono::milliseconds kSettlePatience{30000};

// The device account's file beside the profile.
std::string OnlineCredentialsPath(const std::string& profilePath);

// Signs in to the server the service uses and takes a ticket for this session, waiting up to `patience`
// (before the first frame, so no frame waits). The ticket's road seed, or nothing: the session is then
// played offline (its runs stay on this machine's board; the server refuses them). A browser page does
// not wait and plays offline roads (session_ticket_web.cpp).
std::optional<uint64_t> TakeSessionTicket(sdk::LeaderboardService& service,
                                          std::chrono::milliseconds patience);

// Delivers the server's answers until `done` holds or `patience` has passed.
void PumpServerUntil(sdk::LeaderboardService& service, std::chrono::milliseconds patience,
                     const std::function<bool()>& done);

// Waits up to `patience` for the reports and server calls under way (a headless game's last post).
void SettleServerCalls(sdk::LeaderboardService& service, std::chrono::milliseconds patience);

}  // namespace rr
