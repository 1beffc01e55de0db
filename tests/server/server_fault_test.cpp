/*
 * Breaks the server's surroundings and checks what it keeps and how it answers: a kill during
 * work, a database that stops and returns, a full disk and a client that stalls. The kill tests
 * run one server in an inner scope, then start a second on the same store and ask it about the
 * first one's accounts and posts. The others keep one process running through the fault, so
 * recovery has to happen without a restart. The small helpers here poll for a condition and
 * control a private PostgreSQL cluster.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/socket.h>

#include <sys/stat.h>

#include <atomic>
#include <cstdlib>

#include "game/replay/replay_codec.h"
#include "server/core/secrets.h"
#include "support/server_client.h"
#include "support/server_process.h"
#include "support/small_disk.h"
#include "support/store_kind.h"

namespace {

using test::StoreKind;

// Polls `condition` every 20 ms for up to `seconds`.
template <typename Condition>
bool Within(int seconds, Condition condition) {
    // The steady clock keeps the wait right if the system time is changed. The deadline is looked
    // at only between calls, so a condition that blocks can overrun it and still count as met.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// Empty on purpose: it only carries the store kind, as these tests start their servers themselves.
class ServerKillTest : public ::testing::TestWithParam<StoreKind> {};

TEST_P(ServerKillTest, WhatWasAcknowledgedSurvivesKillNine) {
    test::TempDir dir;
    const std::string db = test::FreshStore(GetParam(), dir);
    const std::string log = (dir.Path() / "server.log").string();
    std::string authorization, post;
    {
        test::ServerProcess server(db, log);
        test::ApiClient player(server.Port());
        player.SignUp();
        // Kept outside the scope so that a new client can act as the same account after the
        // restart without signing up again.
        authorization = player.Authorization();
        ASSERT_EQ(player.Call("PUT", "/v1/me/name", R"({"name":"Kept"})").status, 200);
        const std::string ticket = player.Call("POST", "/v1/tickets").body["ticket"];
        auto posted = player.Call(
            "POST", "/v1/runs", nlohmann::json{{"ticket", ticket}, {"metres", 3}, {"replay", "eHl6"}}.dump());
        ASSERT_EQ(posted.status, 202);
        post = posted.body["post"];
        // The kill follows directly on the acknowledged post, so the server gets no orderly
        // shutdown in which to save anything late.
        server.Kill();
    }
    test::ServerProcess again(db, log);
    test::ApiClient player(again.Port());
    auto me = player.Call("GET", "/v1/me", "", authorization);
    EXPECT_EQ(me.status, 200);
    EXPECT_EQ(me.body["name"], "Kept");
    // Only the post's existence is checked. Its verdict may or may not have been reached by now.
    EXPECT_EQ(player.Call("GET", "/v1/runs/" + post, "", authorization).status, 200);
}

TEST_P(ServerKillTest, APostLeftVerifyingIsVerifiedAfterTheRestart) {
    test::TempDir dir;
    const std::string db = test::FreshStore(GetParam(), dir);
    const std::string log = (dir.Path() / "server.log").string();
    // The first server's game never finishes before the kill: it waits for the test's folder to go, so
    // that the orphaned child ends with the test. The second's says every replay reproduced.
    const std::string stuck = (dir.Path() / "stuck-game").string(),
                      reproduces = (dir.Path() / "game").string();
    // The stream is a temporary, closed at the end of the statement. That matters because Linux
    // refuses to execute a file that is still open for writing.
    std::ofstream(stuck) << "#!/bin/sh\nwhile [ -d " << dir.Path().string()
                         << " ]; do sleep 0.05; done\nexit 1\n";
    std::ofstream(reproduces) << "#!/bin/sh\nexit 0\n";
    // Without the execute bit the server could not start either script as its game.
    chmod(stuck.c_str(), 0755);
    chmod(reproduces.c_str(), 0755);
    std::string authorization, post;
    {
        test::ServerProcess server(db, log, {"--game", stuck});
        test::ApiClient player(server.Port());
        player.SignUp();
        authorization = player.Authorization();
        auto ticket = player.Call("POST", "/v1/tickets").body;
        rr::replay::Replay replay;
        // The seed arrives as text and must be the ticket's own; a replay on another road would be
        // refused as picked, whatever the game says.
        replay.setup.seed = std::stoull(ticket["roadSeed"].get<std::string>());
        // The replay has to agree with itself and with the post: six steps match the claimed 6
        // frames, and the claimed 77 metres match the 77 in the body. Change one and its
        // counterpart must follow.
        replay.stepTicks.assign(6, 1);
        replay.claim.frames = 6;
        replay.claim.metres = 77;
        const auto bytes = rr::replay::EncodeReplay(replay);
        auto posted =
            player.Call("POST", "/v1/runs",
                        nlohmann::json{{"ticket", ticket["ticket"]},
                                       {"metres", 77},
                                       {"replay", srv::EncodeBase64(std::string(bytes.begin(), bytes.end()))}}
                            .dump());
        ASSERT_EQ(posted.status, 202);
        post = posted.body["post"];
        // The stuck game cannot have given a verdict, so the post is still being verified when the
        // server dies.
        server.Kill();
    }
    test::ServerProcess again(db, log, {"--game", reproduces});
    test::ApiClient player(again.Port());
    auto verdict = player.AwaitVerdict(post, authorization);
    EXPECT_EQ(verdict.body["status"], "accepted") << verdict.body.dump();
    EXPECT_EQ(player.Call("GET", "/v1/boards/all").body["entries"][0]["metres"], 77);
}

INSTANTIATE_TEST_SUITE_P(Stores, ServerKillTest, ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres),
                         [](const auto& info) { return test::StoreKindName(info.param); });

// A cluster of this test's own, since it is stopped and started under the server.
class OwnPostgres {
  public:
    // The script is given the state file's path, and after "start" the first line of that file is
    // the connection URI.
    explicit OwnPostgres(const test::TempDir& dir) : state_((dir.Path() / "own-postgres.uri").string()) {
        Script("start");
        std::ifstream file(state_);
        std::getline(file, uri_);
    }
    ~OwnPostgres() { Script("stop"); }
    const std::string& Uri() const { return uri_; }
    // Returns void because ASSERT_EQ needs that, which is also why the constructor and destructor
    // go through this method. A failed assertion leaves only Script; the caller carries on.
    void Script(const std::string& action) {
        const std::string command =
            std::string(RR_SOURCE_DIR) + "/tests/server/scratch-postgres " + action + " " + state_;
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

  private:
    std::string state_;
    std::string uri_;
};

TEST(ServerPostgresFault, ADatabaseGoneAndBackGives503sThenServesAgainWithoutARestart) {
    test::TempDir dir;
    OwnPostgres postgres(dir);
    // Rate limits are off because the load loop asks without pause, and a 429 would be counted as
    // odd.
    test::ServerProcess server(postgres.Uri(), (dir.Path() / "server.log").string(), {"--no-rate-limits"});
    test::ApiClient player(server.Port());
    player.SignUp();
    std::atomic<bool> running = true;
    // Atomic because the load thread writes these counters while the test thread reads them.
    std::atomic<int> odd = 0, served = 0, unavailable = 0;
    std::thread load([&] {
        test::ApiClient reader(server.Port());
        while (running) {
            const int status = reader.Call("GET", "/v1/boards/all").status;
            served += status == 200;
            unavailable += status == 503;
            odd += status != 200 && status != 503;
        }
    });
    // Proves that the load is being served before the database goes, so that the outage falls on
    // running traffic.
    ASSERT_TRUE(Within(20, [&] { return served > 10; }));
    postgres.Script("halt");
    EXPECT_TRUE(Within(20, [&] { return player.Call("GET", "/v1/health").status == 503; }));
    EXPECT_EQ(player.Call("GET", "/v1/me").status, 503);
    postgres.Script("resume");
    EXPECT_TRUE(Within(30, [&] { return player.Call("GET", "/v1/health").status == 200; }));
    EXPECT_EQ(player.Call("GET", "/v1/me").status, 200);
    // A snapshot, because the count from before the outage would already satisfy a fixed
    // threshold. Ten more answers show that the load's own client is served again too.
    const int servedBefore = served;
    EXPECT_TRUE(Within(20, [&] { return served > servedBefore + 10; }));
    // Must come before the join, since the load loop ends only on this flag.
    running = false;
    load.join();
    EXPECT_GT(unavailable, 0);
    // Every answer the load got was a 200 or a 503, also while the database was going down and
    // coming back.
    EXPECT_EQ(odd, 0);
}

TEST(ServerSqliteFault, AFullDiskGives503AndLosesNothing) {
    // 4 << 20 bytes is 4 MiB, small enough to fill quickly. Where such a disk cannot be mounted
    // the test is skipped, not failed.
    test::SmallDisk disk(4 << 20);
    if (!disk.Mounted()) {
        GTEST_SKIP() << disk.Why();
    }
    // The log lives on another disk, so that only the database runs out of room.
    test::TempDir logs;
    const std::string db = (disk.Path() / "board.db").string();
    test::ServerProcess server(db, (logs.Path() / "server.log").string(), {"--no-rate-limits"});
    test::ApiClient player(server.Port());
    player.SignUp();
    ASSERT_EQ(player.Call("PUT", "/v1/me/name", R"({"name":"Before"})").status, 200);
    ASSERT_TRUE(disk.FillLeaving(0));
    int status = 0;
    // The WAL may still hold room for a few pages: write until the disk refuses.
    for (int i = 0; i < 2000 && status != 503; ++i) {
        // Each sign-up is a write that needs no credentials. Up to 2000 of them from one address
        // are why the rate limits are off.
        status = test::ApiClient(server.Port()).Call("POST", "/v1/accounts").status;
        ASSERT_TRUE(status == 201 || status == 503) << status;
    }
    EXPECT_EQ(status, 503);
    // Reading still works with the disk full, and the name stored earlier is unchanged.
    EXPECT_EQ(player.Call("GET", "/v1/me").body["name"], "Before");
    disk.Empty();
    // Once there is room again, the same process must accept writes.
    EXPECT_EQ(player.Call("PUT", "/v1/me/name", R"({"name":"After"})").status, 200);
    // The server is stopped first, so the file is examined after its last write.
    EXPECT_EQ(server.Signal(SIGTERM), 0);

    sqlite3* check = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &check), SQLITE_OK);
    std::string verdict;
    // The callback runs once per result row and appends it. A sound database gives the single row
    // "ok"; reported problems would make the text differ. Returning 0 lets the query go on.
    sqlite3_exec(
        check, "PRAGMA integrity_check",
        [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) += values[0];
            return 0;
        },
        &verdict, nullptr);
    sqlite3_close(check);
    EXPECT_EQ(verdict, "ok");
}

TEST(ServerSlowClient, AClientThatStallsLosesItsConnection) {
    test::TempDir dir;
    test::ServerProcess server((dir.Path() / "board.db").string(), (dir.Path() / "server.log").string());
    // A plain socket is used because the request has to stop halfway.
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(server.Port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // The blank line that ends HTTP headers is left out, so the server keeps waiting for the rest.
    const std::string partial = "POST /v1/accounts HTTP/1.1\r\nHost: x\r\n";
    ASSERT_EQ(send(socket, partial.data(), partial.size(), 0), static_cast<ssize_t>(partial.size()));
    // Within its 5 s read timeout (well before 20 s) the server gives up on the request: a 400, or the
    // connection closed.
    pollfd answered{socket, POLLIN, 0};
    // poll also reports a closed connection as readable, so 1 covers both outcomes, while 0 would
    // mean 20 s without either.
    ASSERT_EQ(poll(&answered, 1, 20000), 1);
    char buffer[512] = {};
    // One byte less than the buffer is read, so the zeroed last byte ends the text for the
    // comparison below. A result of 0 is an orderly close and a negative one an error such as a
    // reset.
    const ssize_t n = recv(socket, buffer, sizeof buffer - 1, 0);
    EXPECT_TRUE(n <= 0 || std::string(buffer).starts_with("HTTP/1.1 400")) << buffer;
    close(socket);
    // Meanwhile and afterwards the server serves others.
    EXPECT_EQ(test::ApiClient(server.Port()).Call("GET", "/v1/health").status, 200);
}

}  // namespace
