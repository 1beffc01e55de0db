#include "app/online_session.h"

#include <filesystem>
#include <memory>
#include <thread>

#include "engine/core/log.h"
#include "sdk/leaderboard/leaderboard_service.h"

namespace rr {
namespace {

constexpr std::chrono::milliseconds kPumpEvery{5};

template <typename Done>
void PumpUntil(sdk::LeaderboardService& service, std::chrono::milliseconds patience, Done done) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(kPumpEvery);
        service.PumpServer();
    }
}

}  // namespace

std::string OnlineCredentialsPath(const std::string& profilePath) {
    return (std::filesystem::path(profilePath).parent_path() / "online-account.json").string();
}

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
    PumpUntil(service, patience, [&] { return answer->came; });
    const std::string server = service.Online() ? service.Online()->ServerUrl() : "";
    if (!answer->ticket) {
        eng::Log::Info("leaderboard server " + server + ": no ticket, this session is played offline");
        return std::nullopt;
    }
    eng::Log::Info("leaderboard server " + server + ": signed in as " + service.Online()->DisplayName() +
                   ", this session plays the road of its ticket");
    return answer->ticket->roadSeed;
}

void SettleServerCalls(sdk::LeaderboardService& service, std::chrono::milliseconds patience) {
    PumpUntil(service, patience, [&] { return !service.ServerBusy(); });
}

}  // namespace rr
