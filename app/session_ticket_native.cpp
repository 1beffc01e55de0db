/*
 * Asks the leaderboard service for an online session, waits a limited time for the answer and
 * turns it into the road's seed, or into nothing for offline play.
 */
#include <memory>

#include "app/online_session.h"
#include "engine/core/log.h"
#include "sdk/leaderboard/leaderboard_service.h"

namespace rr {

std::optional<uint64_t> TakeSessionTicket(sdk::LeaderboardService& service,
                                          std::chrono::milliseconds patience) {
    struct Answer {
        bool came = false;
        std::optional<sdk::RunTicket> ticket;
    };
    // Shared: an answer after the wait still lands somewhere.
    auto answer = std::make_shared<Answer>();
    service.StartOnlineSession([answer](std::optional<sdk::RunTicket> ticket) {
        answer->came = true;
        answer->ticket = std::move(ticket);
    });
    // Waits for `came` rather than for a ticket, so an empty answer ends the wait early.
    PumpServerUntil(service, patience, [&] { return answer->came; });
    const std::string server = service.Online() ? service.Online()->ServerUrl() : "";
    // Covers both an empty answer and none in time; a ticket arriving later is not used for this
    // session.
    if (!answer->ticket) {
        eng::Log::Info("leaderboard server " + server + ": no ticket, this session is played offline");
        return std::nullopt;
    }
    eng::Log::Info("leaderboard server " + server + ": signed in as " + service.Online()->DisplayName() +
                   ", this session plays the road of its ticket");
    return answer->ticket->roadSeed;
}

}  // namespace rr
