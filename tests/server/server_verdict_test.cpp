/*
 * Starts a server process over a new store, posts hand-built replays to it over HTTP and checks
 * the verdicts, refusal reasons and board entries that come back. The usual path is sign-up,
 * ticket, a replay built for that ticket's seed or day, a post, then a wait for the verdict. No
 * game is played, so a replay needs only the fields the server itself weighs: road, claim, tick
 * counts and version. The order matters within a test, since an accepted run uses up its ticket
 * and stays on the boards for later checks.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <optional>

#include "game/daily/daily_day.h"
#include "game/replay/replay_codec.h"
#include "server/core/secrets.h"
#include "support/server_client.h"
#include "support/server_process.h"
#include "support/store_kind.h"

namespace {

using nlohmann::json;
using test::StoreKind;

// The server's own judgement of a run the game has re-simulated: the game executable is replaced by one
// whose verdict is fixed (exit 0: the taps reach the claim; exit 5: they do not), so that what is tested
// here is what the server adds: tickets, roads, time, duplicates and the boards.
class ServerVerdictTest : public ::testing::TestWithParam<StoreKind> {
  protected:
    // Only prepares the store. The server is not started here because each test picks the stub's
    // exit code first; until StartWithGameVerdict has run, server_ is null and asking it for its
    // port would dereference nothing.
    void SetUp() override { db_ = test::FreshStore(GetParam(), dir_); }

    // Must come first in a test. It writes a one-line shell script that ignores its arguments and
    // exits with `exitCode`, then hands its path to the server as the game to run. The code is
    // part of the file name, so 0 gives "game-0" and 5 gives "game-5".
    void StartWithGameVerdict(int exitCode) {
        const std::string game = (dir_.Path() / ("game-" + std::to_string(exitCode))).string();
        // The stream is a temporary, so the script is flushed and closed at the end of this
        // statement, before the server could run it.
        std::ofstream(game) << "#!/bin/sh\nexit " << exitCode << "\n";
        // A file made by ofstream has no execute permission, and without it the script could not
        // be started as a program.
        chmod(game.c_str(), 0755);
        server_ = std::make_unique<test::ServerProcess>(
            db_, (dir_.Path() / "server.log").string(),
            std::vector<std::string>{"--game", game, "--no-rate-limits"});
    }

    // Builds an encoded endless-road replay with no taps in it, which is enough because the stub
    // never reads them. Each frame lasts one tick at 60 ticks per second, so `frames` sets the
    // game time: 6 is 0.1 s, 60 is 1 s and 600 is 10 s. `salt` changes the bytes while road,
    // length and distance stay the same.
    static std::string Replay(uint64_t seed, int frames, int64_t metres, int salt = 0) {
        rr::replay::Replay replay;
        replay.gameVersion = "test";
        replay.setup.seed = seed;
        replay.ticksPerSecond = 60;
        replay.stepTicks.assign(static_cast<size_t>(frames), 1);
        replay.claim.metres = metres;
        replay.claim.frames = static_cast<uint32_t>(frames);
        replay.claim.coins = salt;  // a different replay of the same run
        const auto bytes = rr::replay::EncodeReplay(replay);
        return std::string(bytes.begin(), bytes.end());
    }

    struct Ticket {
        std::string id;
        uint64_t seed;
    };
    // For endless tickets only: a daily ticket carries no roadSeed, and reading one here would
    // throw. The seed arrives as a JSON string and is parsed into the full 64 bits.
    static Ticket NewTicket(test::ApiClient& player) {
        auto answer = player.Call("POST", "/v1/tickets");
        return {answer.body["ticket"], std::stoull(answer.body["roadSeed"].get<std::string>())};
    }
    // Hides the two ways the server can answer. A 202 means the verdict is still to come, so the
    // post's id is used to wait for it; any other status is returned as it is. Callers can read
    // `status` and `refusal` from the body without knowing which happened.
    static test::Answer Post(test::ApiClient& player, const std::string& ticket, int64_t metres,
                             const std::string& replay) {
        auto posted = player.Call(
            "POST", "/v1/runs",
            json{{"ticket", ticket}, {"metres", metres}, {"replay", srv::EncodeBase64(replay)}}.dump());
        return posted.status == 202 ? player.AwaitVerdict(posted.body["post"]) : posted;
    }
    // Plays one run of `metres` that the server accepts.
    static void Scores(test::ApiClient& player, int64_t metres) {
        // A new ticket for every call, because a ticket counts for one run; this lets the same
        // player score twice.
        const Ticket ticket = NewTicket(player);
        auto verdict = Post(player, ticket.id, metres, Replay(ticket.seed, 6, metres));
        // A failed ASSERT leaves only this helper, not the test that called it, which goes on with
        // the run missing from the boards.
        ASSERT_EQ(verdict.body["status"], "accepted") << verdict.body.dump();
    }

    // Members are destroyed in reverse order, so the server object goes before the directory that
    // holds its log, the stub game and whatever FreshStore put there.
    test::TempDir dir_;
    std::string db_;
    std::unique_ptr<test::ServerProcess> server_;
};

TEST_P(ServerVerdictTest, ARunOnItsTicketsRoadInRealTimeCounts) {
    StartWithGameVerdict(0);
    test::ApiClient player(server_->Port());
    player.SignUp();
    const Ticket ticket = NewTicket(player);
    auto verdict = Post(player, ticket.id, 321, Replay(ticket.seed, 60, 321));  // 1 s of game time
    EXPECT_EQ(verdict.body["status"], "accepted") << verdict.body.dump();
    EXPECT_EQ(verdict.body["metres"], 321);
    auto place = player.Call("GET", "/v1/boards/all/me");
    EXPECT_EQ(place.body["entry"]["rank"], 1);
    EXPECT_EQ(place.body["entry"]["metres"], 321);
    // A run on an ordinary ticket also appears on the "daily" board, which is not the "road" board
    // that daily-road runs count on.
    EXPECT_EQ(player.Call("GET", "/v1/boards/daily").body["entries"].size(), 1u);
}

TEST_P(ServerVerdictTest, ForgedRunsAreRefusedWithTheirReason) {
    StartWithGameVerdict(0);
    test::ApiClient player(server_->Port());
    player.SignUp();
    const struct {
        const char* what;
        int64_t posted;
        int64_t claimed;
        int roadOffset;
        int frames;
        const char* refusal;
    } cases[] = {
        {"a posted distance above the replay's", 500, 400, 0, 6, "changed_result"},
        {"another road than the ticket's", 400, 400, 1, 6, "picked_road"},
        // Posted at once after the ticket: 2 s of game time are allowed, 10 s are not.
        {"more game time than real time", 400, 400, 0, 600, "slowed_time"},
    };
    // The stub approves every case, so each refusal comes from the server's own checks. Each case
    // changes one thing and leaves the rest valid: 500 posted against 400 claimed, the ticket's
    // seed plus 1, or 600 frames at 60 ticks per second, which is 10 s. Each also has its own
    // ticket, so no case depends on the one before.
    for (const auto& c : cases) {
        const Ticket ticket = NewTicket(player);
        auto verdict =
            Post(player, ticket.id, c.posted, Replay(ticket.seed + c.roadOffset, c.frames, c.claimed));
        EXPECT_EQ(verdict.body["status"], "refused") << c.what;
        EXPECT_EQ(verdict.body["refusal"], c.refusal) << c.what << ": " << verdict.body.dump();
    }
    // Being refused is not enough: none of the three may have left an entry behind.
    EXPECT_TRUE(player.Call("GET", "/v1/boards/all").body["entries"].empty());
}

TEST_P(ServerVerdictTest, TapsThatDoNotReachTheClaimAreRefused) {
    StartWithGameVerdict(5);
    test::ApiClient player(server_->Port());
    player.SignUp();
    const Ticket ticket = NewTicket(player);
    // Seed, distance and game time all match the ticket, so the stub's exit code 5 is the only
    // ground for refusal.
    auto verdict = Post(player, ticket.id, 400, Replay(ticket.seed, 6, 400));
    EXPECT_EQ(verdict.body["status"], "refused");
    EXPECT_EQ(verdict.body["refusal"], "changed_result");
}

TEST_P(ServerVerdictTest, ATicketCountsForOneRunAndTheSameReplayCountsOnce) {
    StartWithGameVerdict(0);
    test::ApiClient player(server_->Port());
    player.SignUp();
    const Ticket ticket = NewTicket(player);
    const std::string replay = Replay(ticket.seed, 6, 100);
    EXPECT_EQ(Post(player, ticket.id, 100, replay).body["status"], "accepted");
    // Byte for byte the same post, as when a client repeats one whose answer it lost: it is
    // answered with the accepted verdict, not with ticket_used.
    auto twice = Post(player, ticket.id, 100, replay);
    EXPECT_EQ(twice.status, 200);
    EXPECT_EQ(twice.body["status"], "accepted");
    // Another replay on the used ticket. Its 900 m would beat the 100 m on the board, so the last
    // check would show it if it had counted.
    auto other = Post(player, ticket.id, 900, Replay(ticket.seed, 6, 900, 1));
    EXPECT_EQ(other.body["refusal"], "ticket_used");
    EXPECT_EQ(player.Call("GET", "/v1/boards/all").body["entries"][0]["metres"], 100);
}

TEST_P(ServerVerdictTest, APlayerSeesTheirRankNameAndTheFiveAroundThem) {
    StartWithGameVerdict(0);
    std::vector<std::unique_ptr<test::ApiClient>> players;
    for (int i = 0; i < 12; ++i) {
        players.push_back(std::make_unique<test::ApiClient>(server_->Port()));
        players.back()->SignUp();
        players.back()->Call("PUT", "/v1/me/name", json{{"name", "P" + std::to_string(i)}}.dump());
        // Player i runs 1000 - 10i metres, so distances fall from 1000 to 890 and player i holds
        // rank i + 1.
        Scores(*players.back(), 1000 - i * 10);
    }
    Scores(*players[0], 500);  // lower than its best: changes nothing
    auto place = players[7]->Call("GET", "/v1/boards/all/me");
    // P7 ran 1000 - 70 = 930 m behind seven others, hence rank 8. The extra parentheses keep the
    // macro from splitting its arguments at the commas inside the braces.
    EXPECT_EQ(place.body["entry"], (json{{"rank", 8}, {"name", "P7"}, {"metres", 930}}));
    std::vector<std::string> around;
    for (const auto& entry : place.body["neighbours"]) {
        around.push_back(entry["name"].get<std::string>() + "#" + std::to_string(entry["rank"].get<int>()));
    }
    // Five above, ranks 3 to 7, but only four below, since the board ends at rank 12. The player's
    // own entry is not among the neighbours.
    EXPECT_EQ(around, (std::vector<std::string>{"P2#3", "P3#4", "P4#5", "P5#6", "P6#7", "P8#9", "P9#10",
                                                "P10#11", "P11#12"}));
    auto top = players[0]->Call("GET", "/v1/boards/all?limit=10");
    ASSERT_EQ(top.body["entries"].size(), 10u);
    EXPECT_EQ(top.body["entries"][0], (json{{"rank", 1}, {"name", "P0"}, {"metres", 1000}}));
    EXPECT_EQ(top.body["entries"][9]["name"], "P9");
    // Twelve entries with ten skipped leave two, although five were asked for.
    EXPECT_EQ(players[0]->Call("GET", "/v1/boards/all?offset=10&limit=5").body["entries"].size(), 2u);
}

// A daily replay of `day`'s road (days since 1970-01-01), or an endless one without a day.
std::string DailyReplay(std::optional<int64_t> day, int64_t metres) {
    // The seed is fixed because a daily ticket gives none to copy; the replays are told apart by
    // their day. Without a day, hasDailyDay is false and dailyDay is just filled with 0.
    rr::replay::Replay replay;
    replay.gameVersion = "test";
    replay.setup.seed = 5;
    replay.setup.hasDailyDay = day.has_value();
    replay.setup.dailyDay = day.value_or(0);
    replay.ticksPerSecond = 60;
    replay.stepTicks.assign(6, 1);
    replay.claim.metres = metres;
    replay.claim.frames = 6;
    const auto bytes = rr::replay::EncodeReplay(replay);
    return std::string(bytes.begin(), bytes.end());
}

// A daily road's ticket carries the server's day; a run on it counts on that day's road board, and only
// when it played that day's road; the board's leader is served with its replay.
TEST_P(ServerVerdictTest, ADailyRunCountsOnTheServersDayOnlyOnThatDaysRoad) {
    StartWithGameVerdict(0);
    test::ApiClient player(server_->Port());
    player.SignUp();
    // The server reads its own clock somewhere between these two readings. If both fall on the
    // same UTC day, that must be the ticket's day; if not, the expected day is unknown and the
    // test is skipped rather than failed.
    const auto before = std::chrono::system_clock::now();
    auto answer = player.Call("POST", "/v1/tickets", R"({"road":"daily"})");
    const auto after = std::chrono::system_clock::now();
    ASSERT_EQ(answer.status, 201) << answer.body.dump();
    EXPECT_EQ(answer.body["road"], "daily");
    EXPECT_FALSE(answer.body.contains("roadSeed"));
    const auto dayOf = [](std::chrono::system_clock::time_point at) {
        return std::chrono::floor<std::chrono::days>(at).time_since_epoch().count();
    };
    if (dayOf(before) != dayOf(after)) {
        GTEST_SKIP() << "the ticket straddled UTC midnight";
    }
    const int64_t day = dayOf(before);
    EXPECT_EQ(answer.body["day"], rr::daily::DayText(day));
    const std::string ticket = answer.body["ticket"];
    EXPECT_EQ(player.Call("GET", "/v1/boards/road/leader").body["error"], "no_leader");

    const struct {
        const char* what;
        std::optional<int64_t> day;
        const char* refusal;
    } refused[] = {
        {"the next day's road, a clock moved on", day + 1, "other_day"},
        {"the day before's", day - 1, "other_day"},
        {"the endless road", std::nullopt, "picked_road"},
    };
    // All three go on the one ticket that the genuine run uses afterwards, so its acceptance also
    // shows that a refused run does not use a ticket up. Posting the genuine run first would spoil
    // the reasons expected here.
    for (const auto& r : refused) {
        auto verdict = Post(player, ticket, 77, DailyReplay(r.day, 77));
        EXPECT_EQ(verdict.body["refusal"], r.refusal) << r.what << ": " << verdict.body.dump();
    }
    const std::string genuine = DailyReplay(day, 77);
    auto verdict = Post(player, ticket, 77, genuine);
    ASSERT_EQ(verdict.body["status"], "accepted") << verdict.body.dump();

    const std::string board = "road:" + rr::daily::DayText(day);
    auto top = player.Call("GET", "/v1/boards/road");
    EXPECT_EQ(top.body["board"], board);
    ASSERT_EQ(top.body["entries"].size(), 1u);
    EXPECT_EQ(top.body["entries"][0]["metres"], 77);
    EXPECT_EQ(player.Call("GET", "/v1/boards/road?day=" + rr::daily::DayText(day)).body["entries"].size(),
              1u);
    EXPECT_EQ(player.Call("GET", "/v1/boards/road/me").body["entry"]["rank"], 1);
    // Daily-road runs stay off the "all" and "daily" boards, which hold runs on ordinary tickets.
    EXPECT_TRUE(player.Call("GET", "/v1/boards/all").body["entries"].empty());
    EXPECT_TRUE(player.Call("GET", "/v1/boards/daily").body["entries"].empty());
    auto leader = player.Call("GET", "/v1/boards/road/leader?day=" + rr::daily::DayText(day));
    ASSERT_EQ(leader.status, 200) << leader.body.dump();
    EXPECT_EQ(leader.body["board"], board);
    EXPECT_EQ(leader.body["entry"]["metres"], 77);
    // The leader's replay comes back as exactly the bytes that were posted, not as a re-encoded
    // copy.
    EXPECT_EQ(leader.body["replay"], srv::EncodeBase64(genuine));
    EXPECT_TRUE(leader.body["ghost"].is_null());  // this game wrote none
    EXPECT_EQ(player.Call("GET", "/v1/boards/road/leader?day=" + rr::daily::DayText(day - 1)).status, 404);
}

TEST_P(ServerVerdictTest, ATicketsBodyAndALeadersDayAreChecked) {
    StartWithGameVerdict(0);
    test::ApiClient player(server_->Port());
    player.SignUp();
    const struct {
        const char* body;
        int status;
    } tickets[] = {
        {"", 201},
        {"{}", 201},
        {R"({"road":"daily"})", 201},
        {R"({"road":"endless"})", 400},
        {R"({"road":"daily","seed":1})", 400},
        {R"({"road":1})", 400},
        {"[]", 400},
        {"daily", 400},
    };
    // An empty body and {} both ask for an endless road, yet naming "endless" is refused, as are
    // an extra key, a value of the wrong type, a non-object and text that is not JSON.
    for (const auto& t : tickets) {
        auto answer = player.Call("POST", "/v1/tickets", t.body);
        EXPECT_EQ(answer.status, t.status) << t.body << ": " << answer.body.dump();
        // A seed is expected only when the ticket was granted and its body does not mention
        // "daily": present for {}, absent for the daily road and for every 400.
        EXPECT_EQ(answer.body.contains("roadSeed"),
                  t.status == 201 && std::string(t.body).find("daily") == std::string::npos)
            << t.body;
    }
    // A date missing from the calendar (2027 is no leap year), a two-digit year, a real date that
    // is still refused, and a valid date with a trailing character.
    for (const char* day : {"2027-02-29", "27-01-03", "1999-12-31", "2027-01-04x"}) {
        EXPECT_EQ(player.Call("GET", std::string("/v1/boards/road/leader?day=") + day).status, 400) << day;
        EXPECT_EQ(player.Call("GET", std::string("/v1/boards/road?day=") + day).status, 400) << day;
    }
    // A well-formed day that has no leader is 404, distinct from the 400 of a malformed one.
    EXPECT_EQ(player.Call("GET", "/v1/boards/road/leader?day=2027-01-04").status, 404);

    // A later daily ticket of the same session keeps the session's first ticket's time, for the game time
    // of a replay that holds the whole session; only the player's own session counts.
    auto first = player.Call("POST", "/v1/tickets");
    auto later =
        player.Call("POST", "/v1/tickets", json{{"road", "daily"}, {"session", first.body["ticket"]}}.dump());
    ASSERT_EQ(later.status, 201) << later.body.dump();
    EXPECT_EQ(later.body["issued"], first.body["issued"]);
    EXPECT_NE(later.body["ticket"], first.body["ticket"]);
    test::ApiClient other(server_->Port());
    other.SignUp();
    // The session ticket exists but belongs to the first player, and the answer is the one for an
    // unknown ticket.
    EXPECT_EQ(
        other.Call("POST", "/v1/tickets", json{{"road", "daily"}, {"session", first.body["ticket"]}}.dump())
            .body["error"],
        "unknown_ticket");
    EXPECT_EQ(player.Call("POST", "/v1/tickets", R"({"road":"daily","session":7})").status, 400);
    // A string that names no ticket is 422, while a session of the wrong JSON type, as above, is
    // 400.
    EXPECT_EQ(player.Call("POST", "/v1/tickets", R"({"road":"daily","session":"nothing"})").status, 422);
}

// Runs every test above once per store. The lambda's text becomes part of the test name, so
// StoreKindName must give a different, identifier-like name for each kind.
INSTANTIATE_TEST_SUITE_P(Stores, ServerVerdictTest, ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres),
                         [](const auto& info) { return test::StoreKindName(info.param); });

}  // namespace
