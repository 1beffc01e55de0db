#include <gtest/gtest.h>
#include <signal.h>

#include <thread>

#include "app/support/game_process.h"
#include "support/established.h"
#include "support/server_client.h"
#include "support/server_process.h"
#include "support/store_kind.h"

namespace {

using test::StoreKind;

// The game itself as the server's client: the headless bot plays on a ticket's road with --server, the
// server re-simulates its best with the game and ranks it.
class OnlineGameTest : public ::testing::TestWithParam<StoreKind> {
  protected:
    std::string Profile() const { return (dir_.Path() / "player" / "profile.db").string(); }
    static std::string Url(int port) { return "http://127.0.0.1:" + std::to_string(port); }
    test::GameResult Play(int port, std::vector<std::string> more = {"--autoplay", "1", "--tap-rate", "10"}) {
        test::GameLaunch launch;
        launch.args = {"--headless", "--profile", Profile(), "--server", Url(port)};
        launch.args.insert(launch.args.end(), more.begin(), more.end());
        launch.workDir = dir_.Path();
        return test::RunGame(launch);
    }
    int64_t Best() const { return test::DumpProfile(Profile())["lBestScore"].get<int64_t>(); }
    static nlohmann::json Board(int port) {
        test::ApiClient reader(port);
        return reader.Call("GET", "/v1/boards/all").body;
    }

    test::TempDir dir_;
};

TEST_P(OnlineGameTest, TheBotsBestIsVerifiedByTheServerAndRanked) {
    test::ServerProcess server(test::FreshStore(GetParam(), dir_), (dir_.Path() / "server.log").string());
    const test::GameResult run = Play(server.Port());
    ASSERT_TRUE(run.exited && run.exitCode == 0) << run.Describe();
    EXPECT_EQ(run.ErrLines("this session plays the road of its ticket").size(), 1u) << run.Describe();
    const int64_t best = Best();
    ASSERT_GT(best, 0);
    EXPECT_EQ(run.ErrLines("the run of " + std::to_string(best) + " m is accepted").size(), 1u)
        << run.Describe();
    EXPECT_EQ(run.ErrLines("rank 1 with " + std::to_string(best) + " m").size(), 1u) << run.Describe();
    const nlohmann::json board = Board(server.Port());
    ASSERT_EQ(board["entries"].size(), 1u) << board.dump();
    EXPECT_EQ(board["entries"][0]["metres"], best);
    EXPECT_EQ(board["entries"][0]["rank"], 1);
}

INSTANTIATE_TEST_SUITE_P(Stores, OnlineGameTest, ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres),
                         [](const auto& info) { return test::StoreKindName(info.param); });

class OnlineGameFaultTest : public OnlineGameTest {};

TEST_F(OnlineGameFaultTest, WithTheServerDownTheSessionIsPlayedOfflineAndItsRunKept) {
    int port = 0;
    {
        test::ServerProcess gone((dir_.Path() / "board.db").string(), (dir_.Path() / "server.log").string());
        port = gone.Port();
    }
    const test::GameResult run = Play(port);
    ASSERT_TRUE(run.exited && run.exitCode == 0) << run.Describe();
    EXPECT_EQ(run.ErrLines("no ticket, this session is played offline").size(), 1u) << run.Describe();
    EXPECT_TRUE(run.ErrLines("is accepted").empty()) << run.Describe();
    EXPECT_GT(Best(), 0);
}

// The server stops once the run is over and is killed with the game's post under way: the game hears
// failure (never success), plays on and ends normally, keeps the run, and posts it again at its next
// start, where the restarted server counts it.
TEST_F(OnlineGameFaultTest, AServerKilledMidPostLeavesTheRunToBePostedAtTheNextStart) {
    const std::string db = (dir_.Path() / "board.db").string();
    const std::string log = (dir_.Path() / "server.log").string();
    auto server = std::make_unique<test::ServerProcess>(db, log);
    std::thread killer;
    bool connected = false;
    test::GameLaunch launch;
    launch.args = {"--headless", "--profile", Profile(),    "--server", Url(server->Port()),
                   "--autoplay", "1",         "--tap-rate", "10"};
    launch.workDir = dir_.Path();
    launch.killAfter = [&](const nlohmann::json& event) -> std::optional<std::chrono::microseconds> {
        if (event["event"] == "run_over" && !killer.joinable()) {
            ::kill(server->Pid(), SIGSTOP);
            killer = std::thread([&] {
                const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
                while (!(connected = test::ConnectionEstablished(server->Port())) &&
                       std::chrono::steady_clock::now() < deadline) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                }
                server->Kill();
            });
        }
        return std::nullopt;
    };
    const test::GameResult first = test::RunGame(launch);
    if (killer.joinable()) {
        killer.join();
    }
    ASSERT_TRUE(connected) << first.Describe();
    ASSERT_TRUE(first.exited && first.exitCode == 0) << first.Describe();
    const int64_t best = Best();
    ASSERT_GT(best, 0);
    EXPECT_EQ(first.ErrLines("the run of " + std::to_string(best) + " m is not stored").size(), 1u)
        << first.Describe();
    EXPECT_TRUE(first.ErrLines("is accepted").empty()) << first.Describe();

    server = std::make_unique<test::ServerProcess>(db, log);
    // No run this time: the best is posted when the scene starts (0.5 s in), on its own ticket.
    const test::GameResult second = Play(server->Port(), {"--frames", "120"});
    ASSERT_TRUE(second.exited && second.exitCode == 0) << second.Describe();
    // Posted twice, half a second apart; the server takes the same replay as the same post.
    EXPECT_EQ(second.ErrLines("the run of " + std::to_string(best) + " m is accepted").size(), 2u)
        << second.Describe();
    const nlohmann::json board = Board(server->Port());
    ASSERT_EQ(board["entries"].size(), 1u) << board.dump();
    EXPECT_EQ(board["entries"][0]["metres"], best);
}

}  // namespace
