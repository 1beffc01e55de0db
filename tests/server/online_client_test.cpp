/*
 * Tests the game's online client against a real server process: signing in, tickets, posted runs,
 * names and boards. The client answers through callbacks while it is pumped, so PumpUntil and
 * Await turn each request into a step that a test can wait for. A run needs a sign-in, a ticket
 * and a replay with that ticket's seed, and is answered twice: whether it was stored, and what was
 * decided. The database, log and credentials lie in one directory per test, so a second server or
 * client can be started on what the first one left.
 */
#include "sdk/leaderboard/online_client.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "game/replay/replay_codec.h"
#include "support/established.h"
#include "support/server_client.h"
#include "support/server_process.h"
#include "support/store_kind.h"

namespace {

using sdk::PostState;

// The client takes its time from whoever pumps it, in microseconds; the verdict test uses this to
// move it on by a minute without waiting.
int64_t NowMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Pumps the client until `done` holds or `seconds` have passed.
template <typename Condition>
bool PumpUntil(sdk::OnlineClient& client, Condition done, int seconds = 30) {
    // Measured on the steady clock, so a change of the system's time cannot stretch or cut the
    // wait. `done` is tested before the first pump, and a condition that already holds pumps
    // nothing.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        client.Pump(NowMicros());
    }
    return true;
}

// Makes `call` on `client` and waits for its answer.
template <typename T, typename Call>
T Await(sdk::OnlineClient& client, Call call) {
    // Being empty means "no answer yet", which keeps that apart from an answer that is itself
    // false or an empty optional.
    std::optional<T> answer;
    call([&](T value) { answer = std::move(value); });
    EXPECT_TRUE(PumpUntil(client, [&] { return answer.has_value(); }));
    // After a timeout this returns false or an empty optional, which a test may well expect; the
    // check above is what makes the missing answer a failure.
    return answer.value_or(T{});
}

std::vector<uint8_t> Replay(uint64_t seed, int64_t metres) {
    rr::replay::Replay replay;
    replay.gameVersion = "test";
    replay.setup.seed = seed;
    replay.ticksPerSecond = 60;
    replay.stepTicks.assign(6, 1);
    replay.claim.metres = metres;
    replay.claim.frames = 6;
    return rr::replay::EncodeReplay(replay);
}

// A file that cannot be opened reads as empty text.
std::string Read(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The game's client against a real server whose re-simulation is stood in by a program that answers
// "reproduced" (the real one: online_game_test.cpp), on an SQLite store.
class OnlineClientTest : public ::testing::Test {
  protected:
    // The database path decides what the server knows: the same path again is a restart with its
    // data, a new path a server that knows no accounts.
    std::unique_ptr<test::ServerProcess> StartServer(const std::string& db) {
        const std::string game = (dir_.Path() / "game-0").string();
        // The unnamed stream closes the script at the end of this statement, before it is made
        // executable and run.
        std::ofstream(game) << "#!/bin/sh\nexit 0\n";
        chmod(game.c_str(), 0755);
        return std::make_unique<test::ServerProcess>(db, Log(), std::vector<std::string>{"--game", game});
    }
    std::string Log() const { return (dir_.Path() / "server.log").string(); }
    // The same path on each call, so a later client in the same test finds the account and tickets
    // of an earlier one.
    std::string Credentials() const { return (dir_.Path() / "online-account.json").string(); }
    static std::string Url(int port) { return "http://127.0.0.1:" + std::to_string(port); }

    // The two answers to a post, each empty until its callback has come.
    struct Posted {
        std::optional<bool> stored;
        std::optional<sdk::PostOutcome> decided;
    };
    static Posted Post(sdk::OnlineClient& client, const std::string& ticket, int64_t metres,
                       const std::vector<uint8_t>& replay) {
        Posted posted;
        client.PostRun(
            ticket, metres, replay, [&](bool stored) { posted.stored = stored; },
            [&](sdk::PostOutcome outcome) { posted.decided = std::move(outcome); });
        // Waiting for the decision is enough for runs that were not stored too, as they are
        // decided as Failed or Refused.
        EXPECT_TRUE(PumpUntil(client, [&] { return posted.decided.has_value(); }));
        return posted;
    }

    test::TempDir dir_;
};

TEST_F(OnlineClientTest, TheDeviceAccountIsMadeOnceKeptForItsOwnerAndNeverLogged) {
    auto server = StartServer((dir_.Path() / "board.db").string());
    std::string id;
    {
        sdk::OnlineClient client(Url(server->Port()), Credentials());
        // Making a client does not sign it in, even when credentials are already kept.
        EXPECT_FALSE(client.SignedIn());
        EXPECT_TRUE(Await<bool>(client, [&](auto done) { client.SignIn(done); }));
        EXPECT_TRUE(client.SignedIn());
        // Searching backwards from position 0 can match only at the start, so this tests for the
        // prefix.
        EXPECT_EQ(client.DisplayName().rfind("Player ", 0), 0u) << client.DisplayName();
    }
    struct stat info {};
    ASSERT_EQ(stat(Credentials().c_str(), &info), 0);
    // The mask keeps the permission bits alone: the owner may read and write, nobody else has
    // access.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const auto kept = nlohmann::json::parse(Read(Credentials()));
    const std::string secret = kept["secret"];
    // An empty secret would be found in any log, and the last check of this test would then fail
    // for the wrong reason.
    ASSERT_FALSE(secret.empty());

    sdk::OnlineClient again(Url(server->Port()), Credentials());
    EXPECT_TRUE(Await<bool>(again, [&](auto done) { again.SignIn(done); }));
    EXPECT_EQ(nlohmann::json::parse(Read(Credentials()))["id"], kept["id"]);
    const std::string log = server->Log();
    // The first and the last match are at the same place unless the request was logged twice, so
    // the second client must have used the kept account.
    EXPECT_EQ(log.find("POST /v1/accounts"), log.rfind("POST /v1/accounts")) << log;  // made once
    EXPECT_EQ(log.find(secret), std::string::npos);
}

TEST_F(OnlineClientTest, AnAccountTheServerNoLongerKnowsIsReplaced) {
    std::string firstId;
    {
        // Server and client end with this block; only the files stay, with an account that exists
        // in old.db alone.
        auto server = StartServer((dir_.Path() / "old.db").string());
        sdk::OnlineClient client(Url(server->Port()), Credentials());
        ASSERT_TRUE(Await<bool>(client, [&](auto done) { client.SignIn(done); }));
        firstId = nlohmann::json::parse(Read(Credentials()))["id"];
    }
    auto fresh = StartServer((dir_.Path() / "new.db").string());
    sdk::OnlineClient client(Url(fresh->Port()), Credentials());
    EXPECT_TRUE(Await<bool>(client, [&](auto done) { client.SignIn(done); }));
    // The sign-in succeeds by making a new account, and the file now holds that one in place of
    // the unknown one.
    EXPECT_NE(nlohmann::json::parse(Read(Credentials()))["id"], firstId);
}

TEST_F(OnlineClientTest, WithoutAServerEveryCallFailsAndNothingIsKept) {
    int port = 0;
    {
        // Started only to learn a port on which nothing listens once the server is gone.
        auto gone = StartServer((dir_.Path() / "board.db").string());
        port = gone->Port();
    }
    sdk::OnlineClient client(Url(port), Credentials());
    EXPECT_FALSE(Await<bool>(client, [&](auto done) { client.SignIn(done); }));
    EXPECT_FALSE(client.SignedIn());
    // No account was made, so no file may be left that a later start would take for one.
    EXPECT_FALSE(std::filesystem::exists(Credentials()));
    EXPECT_FALSE((Await<std::optional<sdk::RunTicket>>(client, [&](auto done) { client.TakeTicket(done); })));
    EXPECT_FALSE((Await<std::optional<sdk::BoardPage>>(
        client, [&](auto done) { client.FetchBoard("all", 10, 0, done); })));
    const Posted posted = Post(client, "", 5, Replay(1, 5));
    EXPECT_EQ(posted.stored, false);
    ASSERT_TRUE(posted.decided);
    // Failed means that nobody judged the run; Refused is kept for an answer against it.
    EXPECT_EQ(posted.decided->state, PostState::Failed);
    EXPECT_FALSE(posted.decided->message.empty());
    EXPECT_FALSE(client.Busy());
}

TEST_F(OnlineClientTest, ARunOnItsTicketIsAcceptedRankedAndNamed) {
    auto server = StartServer((dir_.Path() / "board.db").string());
    sdk::OnlineClient client(Url(server->Port()), Credentials());
    ASSERT_TRUE(Await<bool>(client, [&](auto done) { client.SignIn(done); }));
    const auto ticket =
        Await<std::optional<sdk::RunTicket>>(client, [&](auto done) { client.TakeTicket(done); });
    ASSERT_TRUE(ticket);
    // The client remembers which ticket belongs to which road, so a finished run can find its
    // ticket by its seed.
    EXPECT_EQ(client.TicketForSeed(ticket->roadSeed), ticket->ticket);
    // Kept for the next start.
    EXPECT_EQ(sdk::OnlineClient(Url(server->Port()), Credentials()).TicketForSeed(ticket->roadSeed),
              ticket->ticket);

    // The next seed belongs to no ticket, and none is named. With the server running this is a
    // refusal with a reason, not a failure to reach it.
    const Posted offline = Post(client, "", 321, Replay(ticket->roadSeed + 1, 321));
    EXPECT_EQ(offline.stored, false);
    EXPECT_EQ(offline.decided->state, PostState::Refused);
    EXPECT_EQ(offline.decided->refusal, "no_ticket");

    const Posted posted = Post(client, ticket->ticket, 321, Replay(ticket->roadSeed, 321));
    EXPECT_EQ(posted.stored, true);
    ASSERT_EQ(posted.decided->state, PostState::Accepted) << posted.decided->message;
    EXPECT_EQ(posted.decided->metres, 321);

    const auto named = Await<sdk::NameOutcome>(client, [&](auto done) { client.SetName("Ann 2", done); });
    EXPECT_TRUE(named.set) << named.problem;
    EXPECT_EQ(client.DisplayName(), "Ann 2");
    // The two spaces in a row break the server's rule for names; the refusal must leave the
    // earlier name in place.
    const auto refused = Await<sdk::NameOutcome>(client, [&](auto done) { client.SetName("Ann  2", done); });
    EXPECT_FALSE(refused.set);
    EXPECT_FALSE(refused.problem.empty());
    EXPECT_EQ(client.DisplayName(), "Ann 2");

    const auto page = Await<std::optional<sdk::BoardPage>>(
        client, [&](auto done) { client.FetchBoard("all", 10, 0, done); });
    ASSERT_TRUE(page);
    ASSERT_EQ(page->entries.size(), 1u);
    // The run was posted before the name was set, so the board shows the account's present name
    // and not the one at the time of the run.
    EXPECT_EQ(page->entries[0].name, "Ann 2");
    EXPECT_EQ(page->entries[0].metres, 321);
    const auto own =
        Await<std::optional<sdk::OwnStanding>>(client, [&](auto done) { client.FetchOwn("all", done); });
    // `own` tells that the fetch worked, `entry` that the player has a place on the board.
    ASSERT_TRUE(own && own->entry);
    EXPECT_EQ(own->entry->rank, 1);
    EXPECT_EQ(own->entry->metres, 321);
    EXPECT_TRUE(client.SignedIn());
}

// The server is stopped with the post under way and killed: the client hears failure, never success;
// the same run posted again to the restarted server counts, once.
TEST_F(OnlineClientTest, AServerKilledMidPostIsHeardAsFailureAndTheRunCountsWhenPostedAgain) {
    const std::string db = (dir_.Path() / "board.db").string();
    auto server = StartServer(db);
    std::optional<sdk::RunTicket> ticket;
    std::vector<uint8_t> replay;
    {
        sdk::OnlineClient client(Url(server->Port()), Credentials());
        ASSERT_TRUE(Await<bool>(client, [&](auto done) { client.SignIn(done); }));
        ticket = Await<std::optional<sdk::RunTicket>>(client, [&](auto done) { client.TakeTicket(done); });
        ASSERT_TRUE(ticket);
        replay = Replay(ticket->roadSeed, 400);
        // A stopped process reads nothing, but the kernel still completes connections to its
        // listening socket. The post can thus get as far as an open connection and never an
        // answer.
        ASSERT_EQ(::kill(server->Pid(), SIGSTOP), 0);
        Posted posted;
        client.PostRun(
            ticket->ticket, 400, replay, [&](bool stored) { posted.stored = stored; },
            [&](sdk::PostOutcome outcome) { posted.decided = std::move(outcome); });
        // The kill has to wait for the connection; any earlier, this would only repeat the case of
        // a server that cannot be reached.
        ASSERT_TRUE(PumpUntil(client, [&] { return test::ConnectionEstablished(server->Port()); }));
        server->Kill();
        ASSERT_TRUE(PumpUntil(client, [&] { return posted.decided.has_value(); }));
        EXPECT_EQ(posted.stored, false);
        EXPECT_EQ(posted.decided->state, PostState::Failed);
        EXPECT_FALSE(client.SignedIn());
    }
    // The same database as before, so the account and the ticket are still known.
    auto restarted = StartServer(db);
    sdk::OnlineClient client(Url(restarted->Port()), Credentials());
    ASSERT_TRUE(Await<bool>(client, [&](auto done) { client.SignIn(done); }));
    ASSERT_EQ(client.TicketForSeed(ticket->roadSeed), ticket->ticket);
    // The second round sends the same replay on a ticket that is used by then. It must be answered
    // like the first, and the board must still hold one entry.
    for (int i = 0; i < 2; ++i) {
        const Posted posted = Post(client, ticket->ticket, 400, replay);
        EXPECT_EQ(posted.stored, true);
        EXPECT_EQ(posted.decided->state, PostState::Accepted) << posted.decided->message;
    }
    const auto page = Await<std::optional<sdk::BoardPage>>(
        client, [&](auto done) { client.FetchBoard("all", 10, 0, done); });
    ASSERT_TRUE(page);
    ASSERT_EQ(page->entries.size(), 1u);
    EXPECT_EQ(page->entries[0].metres, 400);
}

// A server that has not decided: the client asks after the post every 0.5 s and gives up after 60 s
// (the engine clock's time, here handed in), leaving the outcome Verifying.
TEST_F(OnlineClientTest, AVerdictIsAskedForEveryHalfSecondAndLeftVerifyingAfterAMinute) {
    // The stand-in decides only once the test lets it (bounded, so nothing is left running).
    const std::string release = (dir_.Path() / "release").string();
    const std::string game = (dir_.Path() / "game-wait").string();
    // The script looks for the release file 600 times with 0.05 s between, about 30 s in all, and
    // then ends with success by itself.
    std::ofstream(game) << "#!/bin/sh\nfor i in $(seq 600); do [ -e " << release
                        << " ] && exit 0; sleep 0.05; done\nexit 0\n";
    chmod(game.c_str(), 0755);
    test::ServerProcess server((dir_.Path() / "board.db").string(), Log(), {"--game", game});
    sdk::OnlineClient client(Url(server.Port()), Credentials());
    ASSERT_TRUE(Await<bool>(client, [&](auto done) { client.SignIn(done); }));
    const auto ticket =
        Await<std::optional<sdk::RunTicket>>(client, [&](auto done) { client.TakeTicket(done); });
    ASSERT_TRUE(ticket);

    // Until the run is stored, each pump is given exactly t0, so the times for asking and giving
    // up can be tested to the microsecond.
    const int64_t t0 = NowMicros();
    Posted posted;
    client.PostRun(
        ticket->ticket, 9, Replay(ticket->roadSeed, 9), [&](bool stored) { posted.stored = stored; },
        [&](sdk::PostOutcome outcome) { posted.decided = std::move(outcome); });
    // Holds the client's time at `now` while real time passes, so the server can answer without
    // the client's own waits moving on.
    const auto pumpAt = [&](int64_t now, auto done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            client.Pump(now);
        }
        return done();
    };
    // Counts the client's questions by their lines in the server's log; starting one further after
    // each match finds the next one.
    const auto asked = [&] {
        const std::string log = server.Log();
        int count = 0;
        for (size_t at = log.find("GET /v1/runs/"); at != std::string::npos;
             at = log.find("GET /v1/runs/", at + 1)) {
            ++count;
        }
        return count;
    };
    ASSERT_TRUE(pumpAt(t0, [&] { return posted.stored.has_value(); }));
    EXPECT_EQ(posted.stored, true);
    // A quarter of a second of real pumping, one microsecond before the first question is due,
    // gives one sent too early time to show up in the log.
    const auto quarterSecond = std::chrono::steady_clock::now() + std::chrono::milliseconds(250);
    pumpAt(t0 + sdk::OnlineClient::kVerdictPollMicros - 1,
           [&] { return std::chrono::steady_clock::now() > quarterSecond; });
    EXPECT_EQ(asked(), 0);
    EXPECT_TRUE(pumpAt(t0 + sdk::OnlineClient::kVerdictPollMicros, [&] { return asked() == 1; }));

    // The time jumps to one microsecond short of the limit. One more question is due by then, not
    // one for each half second skipped, and the outcome must still be open.
    pumpAt(t0 + sdk::OnlineClient::kVerdictPatienceMicros - 1, [&] { return asked() == 2; });
    EXPECT_FALSE(posted.decided);
    // One pump is enough, as giving up does not wait for the server.
    client.Pump(t0 + sdk::OnlineClient::kVerdictPatienceMicros);
    ASSERT_TRUE(posted.decided);
    EXPECT_EQ(posted.decided->state, PostState::Verifying);
    // The post's id is handed over even without a verdict, so the run can still be named later.
    EXPECT_FALSE(posted.decided->post.empty());
    // Creates the file and closes it at once, which lets the waiting script end.
    std::ofstream{release};
}

}  // namespace
