#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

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

INSTANTIATE_TEST_SUITE_P(Stores, ServerGameTest, ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres),
                         [](const auto& info) { return test::StoreKindName(info.param); });

}  // namespace
