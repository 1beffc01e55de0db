#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/core/clock.h"
#include "engine/save/save_store.h"
#include "game/data/my_data_manager.h"
#include "game/replay/replay_codec.h"
#include "server/core/secrets.h"
#include "support/server_client.h"
#include "support/server_process.h"
#include "support/store_kind.h"

namespace {

using nlohmann::json;
using test::StoreKind;

// The whole way: the game plays a run on the road of a server's ticket and keeps its replay; the server
// re-simulates it with the game and counts it, and refuses copies of it that were tampered with.
class ServerGameTest : public ::testing::TestWithParam<StoreKind> {
  protected:
    // Plays one headless bot run from `seed` and returns its replay, as the profile keeps it.
    std::string PlayRun(uint64_t seed) {
        const std::string profile = (dir_.Path() / "profile.db").string();
        const std::string replay = (dir_.Path() / "last.replay").string();
        const std::string game = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") + RR_GAME_BINARY;
        const std::string play = game + " --headless --quiet --autoplay 1 --seed " + std::to_string(seed) +
                                 " --profile " + profile + " > /dev/null";
        const std::string dump = game + " --profile " + profile + " --dump-replay last > " + replay;
        EXPECT_EQ(std::system(play.c_str()), 0) << play;
        EXPECT_EQ(std::system(dump.c_str()), 0) << dump;
        std::ifstream file(replay, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }
    static rr::replay::Replay Decode(const std::string& bytes) {
        auto decoded =
            rr::replay::DecodeReplay(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        return std::get<rr::replay::Replay>(decoded);
    }
    static std::string Encode(const rr::replay::Replay& replay) {
        const auto bytes = rr::replay::EncodeReplay(replay);
        return std::string(bytes.begin(), bytes.end());
    }
    static test::Answer Post(test::ApiClient& player, const std::string& ticket, int64_t metres,
                             const std::string& replay) {
        auto posted = player.Call(
            "POST", "/v1/runs",
            json{{"ticket", ticket}, {"metres", metres}, {"replay", srv::EncodeBase64(replay)}}.dump());
        return posted.status == 202 ? player.AwaitVerdict(posted.body["post"]) : posted;
    }

    test::TempDir dir_;
};

TEST_P(ServerGameTest, AGenuineRunCountsAndTamperedCopiesAreRefused) {
    test::ServerProcess server(test::FreshStore(GetParam(), dir_), (dir_.Path() / "server.log").string());
    test::ApiClient player(server.Port());
    player.SignUp();
    auto ticket = player.Call("POST", "/v1/tickets");
    const auto ticketed = std::chrono::steady_clock::now();
    const std::string genuine = PlayRun(std::stoull(ticket.body["roadSeed"].get<std::string>()));
    const rr::replay::Replay run = Decode(genuine);
    ASSERT_GT(run.claim.metres, 0);

    rr::replay::Replay claimedMore = run;
    claimedMore.claim.metres += 1;
    rr::replay::Replay fewerTaps = run;
    fewerTaps.inputs.resize(fewerTaps.inputs.size() / 2);
    rr::replay::Replay otherVersion = run;
    otherVersion.gameVersion = "0.0-elsewhere";
    rr::replay::Replay otherScene = run;
    otherScene.sceneHash ^= 1;
    const struct {
        const char* what;
        int64_t posted;
        std::string replay;
        const char* refusal;
    } forged[] = {
        {"a claim raised inside the replay", run.claim.metres + 1, Encode(claimedMore), "changed_result"},
        {"taps taken out", run.claim.metres, Encode(fewerTaps), "changed_result"},
        {"another game version", run.claim.metres, Encode(otherVersion), "unknown_version"},
        {"other scene data", run.claim.metres, Encode(otherScene), "changed_scene"},
    };
    // (A posted distance other than the replay's own claim is refused as well:
    // server_verdict_test.cpp. Posting the genuine bytes so would make them a refused post for good.)
    for (const auto& f : forged) {
        auto verdict = Post(player, ticket.body["ticket"], f.posted, f.replay);
        EXPECT_EQ(verdict.body["status"], "refused") << f.what;
        EXPECT_EQ(verdict.body["refusal"], f.refusal) << f.what << ": " << verdict.body.dump();
    }

    // The bot played faster than real time: the run may be posted once as much real time has passed as
    // it took game time, less the 2 s tolerance.
    uint64_t ticks = 0;
    for (uint32_t step : run.stepTicks) {
        ticks += step;
    }
    const auto gameTime = std::chrono::duration<double>(static_cast<double>(ticks) / run.ticksPerSecond);
    std::this_thread::sleep_until(ticketed + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                 gameTime - std::chrono::milliseconds(1500)));
    auto verdict = Post(player, ticket.body["ticket"], run.claim.metres, genuine);
    EXPECT_EQ(verdict.body["status"], "accepted") << verdict.body.dump();
    EXPECT_EQ(verdict.body["metres"], run.claim.metres);
    auto place = player.Call("GET", "/v1/boards/all/me");
    EXPECT_EQ(place.body["entry"]["rank"], 1);
    EXPECT_EQ(place.body["entry"]["metres"], run.claim.metres);
}

// A daily run of all eight shells, 0.4 s apart, with the game's clock moved by `clockHours` first; its
// replay, its day as the game printed it and the ghost track its profile kept.
struct DailyPlay {
    std::string replay;
    std::string day;
    std::vector<uint8_t> ghost;
    double gameSeconds = 0;
};
DailyPlay PlayDaily(const test::TempDir& dir, const std::string& name, int clockHours) {
    const std::string profile = (dir.Path() / (name + ".db")).string();
    const std::string script = (dir.Path() / (name + ".txt")).string();
    {
        std::ofstream out(script);
        out << "wait 1\n";
        if (clockHours != 0) {
            out << "clock +" << clockHours << "\n";
        }
        out << "click btnDaily\nuntil daily_road 5\nwait 0.5\n";
        for (int tap = 0; tap < 8; ++tap) {
            out << "tap\nwait 0.4\n";
        }
        out << "until run_over 60\nwait 1\npress btnCollect\nuntil collect 5\nquit\n";
    }
    const std::string events = (dir.Path() / (name + ".events")).string();
    const std::string replay = (dir.Path() / (name + ".rrpl")).string();
    const std::string game = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") + RR_GAME_BINARY;
    const std::string play =
        game + " --headless --seed 3 --profile " + profile + " --script " + script + " > " + events;
    const std::string dump = game + " --profile " + profile + " --dump-replay last > " + replay;
    EXPECT_EQ(std::system(play.c_str()), 0) << play;
    EXPECT_EQ(std::system(dump.c_str()), 0) << dump;
    DailyPlay played;
    std::ifstream file(replay, std::ios::binary);
    played.replay = std::string(std::istreambuf_iterator<char>(file), {});
    std::ifstream lines(events);
    for (std::string line; std::getline(lines, line);) {
        const json event = json::parse(line, nullptr, false);
        if (event.is_object() && event.value("event", "") == "daily_road") {
            played.day = event["day"];
        }
    }
    eng::SystemClock clock;
    eng::SaveStore store(clock);
    EXPECT_TRUE(store.Open(profile).Usable());
    played.ghost =
        store.Load<std::vector<uint8_t>>(rr::MyDataManager::kDailyBestGhostKey).value_or(played.ghost);
    const auto decoded = rr::replay::DecodeReplay(
        std::span(reinterpret_cast<const uint8_t*>(played.replay.data()), played.replay.size()));
    if (const auto* run = std::get_if<rr::replay::Replay>(&decoded)) {
        uint64_t ticks = 0;
        for (uint32_t step : run->stepTicks) {
            ticks += step;
        }
        played.gameSeconds = static_cast<double>(ticks) / run->ticksPerSecond;
    }
    return played;
}

// The daily road the whole way: the game plays the day's road, the server re-simulates the run, ranks it
// on the day's road board and serves it as the leader with the very ghost the game recorded; a run played
// with the game's clock moved to the next day is refused, so it opens no other day's board.
TEST_P(ServerGameTest, ADailyRunIsRankedAndServedAsTheLeadersGhostAndAMovedClockOpensNoOtherDay) {
    test::ServerProcess server(test::FreshStore(GetParam(), dir_), (dir_.Path() / "server.log").string());
    test::ApiClient player(server.Port());
    player.SignUp();
    auto ticket = player.Call("POST", "/v1/tickets", R"({"road":"daily"})");
    auto movedTicket = player.Call("POST", "/v1/tickets", R"({"road":"daily"})");
    ASSERT_EQ(ticket.status, 201) << ticket.body.dump();
    const auto ticketed = std::chrono::steady_clock::now();
    const DailyPlay run = PlayDaily(dir_, "today", 0);
    const DailyPlay moved = PlayDaily(dir_, "moved", 24);
    if (run.day != ticket.body["day"] || movedTicket.body["day"] != ticket.body["day"]) {
        GTEST_SKIP() << "the game and the server straddled UTC midnight";
    }
    ASSERT_NE(moved.day, run.day);
    ASSERT_GT(run.ghost.size(), 4u);
    const int64_t metres = Decode(run.replay).claim.metres;
    ASSERT_GT(metres, 0);
    // Posted once as much real time has passed as the run took game time, less the tolerance.
    std::this_thread::sleep_until(
        ticketed + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                       std::chrono::duration<double>(std::max(run.gameSeconds, moved.gameSeconds) - 1.5)));
    auto verdict = Post(player, ticket.body["ticket"], metres, run.replay);
    ASSERT_EQ(verdict.body["status"], "accepted") << verdict.body.dump();
    auto refused = Post(player, movedTicket.body["ticket"], Decode(moved.replay).claim.metres, moved.replay);
    EXPECT_EQ(refused.body["refusal"], "other_day") << refused.body.dump();

    auto place = player.Call("GET", "/v1/boards/road/me");
    EXPECT_EQ(place.body["entry"]["rank"], 1);
    EXPECT_EQ(place.body["entry"]["metres"], metres);
    EXPECT_TRUE(player.Call("GET", "/v1/boards/road?day=" + moved.day).body["entries"].empty());
    EXPECT_TRUE(player.Call("GET", "/v1/boards/all/me").body["entry"].is_null());
    auto leader = player.Call("GET", "/v1/boards/road/leader");
    ASSERT_EQ(leader.status, 200) << leader.body.dump();
    EXPECT_EQ(leader.body["replay"], srv::EncodeBase64(run.replay));
    ASSERT_TRUE(leader.body["ghost"].is_string());
    const auto ghost = srv::DecodeBase64(leader.body["ghost"].get<std::string>());
    ASSERT_TRUE(ghost);
    EXPECT_EQ(std::vector<uint8_t>(ghost->begin(), ghost->end()), run.ghost);
}

INSTANTIATE_TEST_SUITE_P(Stores, ServerGameTest, ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres),
                         [](const auto& info) { return test::StoreKindName(info.param); });

}  // namespace
