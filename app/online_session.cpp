/*
 * Derives the account file's path from the profile's folder, and waits a bounded time for the
 * server by pumping the service on the calling thread.
 */
#include "app/online_session.h"

#include <filesystem>
#include <thread>

#include "sdk/leaderboard/leaderboard_service.h"

namespace rr {

std::string OnlineCredentialsPath(const std::string& profilePath) {
    return (std::filesystem::path(profilePath).parent_path() / "online-account.json").string();
}

void PumpServerUntil(sdk::LeaderboardService& service, std::chrono::milliseconds patience,
                     const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        // The condition is tested before each sleep, so a call with nothing pending returns at
        // once without pumping.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        service.PumpServer();
    }
}

void SettleServerCalls(sdk::LeaderboardService& service, std::chrono::milliseconds patience) {
    PumpServerUntil(service, patience, [&] { return !service.ServerBusy(); });
}

}  // namespace rr
