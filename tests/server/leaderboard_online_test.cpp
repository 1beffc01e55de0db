/*
 * Drives the leaderboard service, its board and its name editor against a real server process, one
 * engine frame at a time. A test starts a request and then calls TickUntil, which runs frames
 * until the awaited callback or state has come. For a report to count, the player must be signed
 * in, SessionSeed must have taken a ticket, and the replay must carry that ticket's seed. Other
 * players are played by a plain API client, and the texts on the panels are read from the scene's
 * nodes.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "engine/scene/engine.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_system.h"
#include "game/replay/replay_codec.h"
#include "sdk/leaderboard/leaderboard_service.h"
#include "server/core/secrets.h"
#include "support/server_client.h"
#include "support/server_process.h"
#include "support/temp_dir.h"

namespace {

using nlohmann::json;
using sdk::LeaderboardService;
using State = LeaderboardService::BoardState;

constexpr const char* kBoard = "rr_best_distance";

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

// The leaderboard service with a real server (re-simulation stood in by a program answering "reproduced"):
// signing in, reports, the board's states and the name editor, through the engine's frames.
class LeaderboardOnlineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::string game = (dir.Path() / "game-0").string();
        // The unnamed stream is destroyed at the end of this statement, so the script is written
        // out and closed before the server can run it.
        std::ofstream(game) << "#!/bin/sh\nexit 0\n";
        // A file made by ofstream is not executable, and the server has to run this one.
        chmod(game.c_str(), 0755);
        server = std::make_unique<test::ServerProcess>(
            (dir.Path() / "board.db").string(), (dir.Path() / "server.log").string(),
            std::vector<std::string>{"--game", game, "--no-rate-limits"});
        // Both files lie in the test's own directory, so no score or account is carried over from
        // another test.
        service.SetStorePath((dir.Path() / "leaderboard.db").string());
        service.UseServer("http://127.0.0.1:" + std::to_string(server->Port()),
                          (dir.Path() / "online-account.json").string());
    }
    // Runs frames until `done` holds or 30 s have passed.
    template <typename Condition>
    bool TickUntil(Condition done) {
        // The limit is real time, while the engine is told 0.016 s for each frame, however long it
        // took. The sleep leaves the server time to answer.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            engine.Tick(0.016);
        }
        return true;
    }
    // Stays empty if the callback never comes, and then equals neither true nor false, so silence
    // cannot pass for a refusal.
    std::optional<bool> Report(int64_t metres, sdk::RunRecord run) {
        std::optional<bool> result;
        service.ReportScore(
            kBoard, metres, [&](bool ok) { result = ok; }, std::move(run));
        EXPECT_TRUE(TickUntil([&] { return result.has_value(); }));
        return result;
    }
    uint64_t SessionSeed() {
        // The outer optional tells whether the callback has come, the inner one whether it brought
        // a ticket.
        std::optional<std::optional<sdk::RunTicket>> ticket;
        service.StartOnlineSession([&](std::optional<sdk::RunTicket> t) { ticket = std::move(t); });
        EXPECT_TRUE(TickUntil([&] { return ticket.has_value(); }));
        EXPECT_TRUE(ticket && *ticket);
        // On failure the 0 merely avoids reading an empty optional; the checks above have already
        // failed the test.
        return ticket && *ticket ? (*ticket)->roadSeed : 0;
    }
    // Another player with one accepted run of `metres`.
    void OtherPlayerScores(int64_t metres) {
        test::ApiClient player(server->Port());
        player.SignUp();
        auto ticket = player.Call("POST", "/v1/tickets");
        // The seed is sent as text, and stoull reads the full unsigned 64-bit range. Many JSON
        // readers hold numbers as doubles, which are exact only up to 2^53.
        const uint64_t seed = std::stoull(ticket.body["roadSeed"].get<std::string>());
        const auto bytes = Replay(seed, metres);
        auto posted = player.Call("POST", "/v1/runs",
                                  json{{"ticket", ticket.body["ticket"]},
                                       {"metres", metres},
                                       {"replay", srv::EncodeBase64(std::string(bytes.begin(), bytes.end()))}}
                                      .dump());
        // Waits for the verdict, so the run is accepted before the next player starts.
        ASSERT_EQ(player.AwaitVerdict(posted.body["post"]).body["status"], "accepted");
    }
    // A missing node reads as "(none)", which lets a test check that a text has gone as well as
    // what it says.
    std::string Text(const std::string& path) const {
        const eng::Node* node = engine.Find(path);
        return node ? node->GetComponent<eng::UILabel>()->Text() : "(none)";
    }
    std::string PanelText(const std::string& name) const {
        return Text(std::string(LeaderboardService::kBoardNodeName) + "/" +
                    LeaderboardService::kCloseControlName + "/Panel/" + name);
    }
    // Takes as rows those children of the panel that have a "Rank" child of their own, in the
    // panel's order; other children, such as the "PlayingAs" label, are passed over.
    std::vector<std::string> Ranks() const {
        std::vector<std::string> ranks;
        const eng::Node* panel = engine.Find(std::string(LeaderboardService::kBoardNodeName) + "/" +
                                             LeaderboardService::kCloseControlName + "/Panel");
        for (const auto& child : panel->Children()) {
            if (const eng::Node* cell = child->FindChild("Rank")) {
                ranks.push_back(cell->GetComponent<eng::UILabel>()->Text());
            }
        }
        return ranks;
    }
    // The assertion ends this helper at the first press that does not click, but the calling test
    // goes on.
    void Press(const std::string& control, int times = 1) {
        for (int i = 0; i < times; ++i) {
            ASSERT_EQ(ui.Press(control), eng::PressResult::Clicked) << control;
        }
    }

    // Declared first and so destroyed last, after the server and the engine that work with files
    // in it.
    test::TempDir dir;
    std::unique_ptr<test::ServerProcess> server;
    eng::Engine engine;
    // This and the next member refer to services inside `engine`, which must therefore be declared
    // before them.
    eng::UISystem& ui = engine.Service<eng::UISystem>();
    LeaderboardService& service = engine.Service<LeaderboardService>();
};

TEST_F(LeaderboardOnlineTest, ThePlayerIsSignedInOnlyWhileTheServerAnswers) {
    EXPECT_FALSE(service.IsSignedIn());  // before the server has answered
    ASSERT_TRUE(TickUntil([&] { return service.IsSignedIn(); }));
    service.SetSignedIn(false);  // the player's own setting still counts
    EXPECT_FALSE(service.IsSignedIn());
    service.SetSignedIn(true);
    // Taken while the server still answers, as the reports after the kill need the seed of a real
    // ticket.
    const uint64_t seed = SessionSeed();

    server->Kill();
    // The failed report also signs the player out, which is why the board below does not open and
    // the next report is refused.
    EXPECT_EQ(Report(77, {Replay(seed, 77), seed}), false);
    EXPECT_FALSE(service.IsSignedIn());
    service.ShowLeaderboard(kBoard);
    EXPECT_EQ(service.Showing(), nullptr);
    EXPECT_EQ(Report(78, {Replay(seed, 78), seed}), false);  // signed out: nothing is sent
}

TEST_F(LeaderboardOnlineTest, AReportIsTakenOnlyWhenTheServerStoredItsRun) {
    ASSERT_TRUE(TickUntil([&] { return service.IsSignedIn(); }));
    const uint64_t seed = SessionSeed();
    EXPECT_EQ(Report(321, {}), false);  // no replay: nothing a server could count
    EXPECT_EQ(Report(321, {Replay(seed + 1, 321), seed + 1}), false);  // a road without a ticket
    EXPECT_EQ(Report(321, {Replay(seed, 321), seed}), true);
    test::ApiClient reader(server->Port());
    // A true report means that the run is stored, not yet that it is accepted, so the board is
    // asked again until the entry appears or the time is up.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    json board;
    while ((board = reader.Call("GET", "/v1/boards/all").body)["entries"].empty() &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_EQ(board["entries"].size(), 1u) << board.dump();
    EXPECT_EQ(board["entries"][0]["metres"], 321);
}

TEST_F(LeaderboardOnlineTest, TheBoardSaysItIsLoadingThenShowsTheTopTenAndTheOwnRankOrThatItIsOffline) {
    // Eleven players at 100 to 110 m put the own run of 50 m at rank 12, outside the top ten.
    for (int64_t metres = 100; metres <= 110; ++metres) {
        OtherPlayerScores(metres);
    }
    ASSERT_TRUE(TickUntil([&] { return service.IsSignedIn(); }));
    const uint64_t seed = SessionSeed();
    ASSERT_EQ(Report(50, {Replay(seed, 50), seed}), true);
    // The report came back once the run was stored; waiting until nothing is under way lets the
    // verdict arrive before the board is fetched.
    ASSERT_TRUE(TickUntil([&] { return !service.ServerBusy(); }));

    service.ShowLeaderboard(kBoard);
    ASSERT_NE(service.Showing(), nullptr);
    // No frame has run since the board was opened, so it must still be loading.
    EXPECT_EQ(service.Showing()->state, State::Loading);
    EXPECT_EQ(PanelText("Empty"), "Loading the board...");
    ASSERT_TRUE(TickUntil([&] { return service.Showing() && service.Showing()->state == State::Online; }));
    // The ten best and then the own row; rank 11 is not shown.
    EXPECT_EQ(Ranks(), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "12"}));
    ASSERT_TRUE(service.Showing()->own);
    EXPECT_EQ(service.Showing()->own->rank, 12);
    EXPECT_EQ(service.Showing()->own->score, 50);
    EXPECT_EQ(PanelText("Row12/Metres"), "50 m");
    EXPECT_EQ(PanelText("Row1/Metres"), "110 m");
    EXPECT_EQ(PanelText("PlayingAs"), "Playing as " + service.Online()->DisplayName());
    EXPECT_EQ(PanelText("Empty"), "(none)");

    server->Kill();
    service.CloseBoard();
    // The service has not yet noticed the kill and still counts the player as signed in, so the
    // board opens and finds out by its own fetch. In the sign-in test a report fails first, and
    // there the board does not open.
    service.ShowLeaderboard(kBoard);
    ASSERT_TRUE(TickUntil([&] { return service.Showing() && service.Showing()->state == State::Offline; }));
    EXPECT_EQ(PanelText("Empty"), "Offline: the board cannot be reached");
    // A name cannot be saved without the server, so the offline board has no rename control.
    EXPECT_EQ(ui.Press(LeaderboardService::kRenameControlName), eng::PressResult::NotFound);
}

TEST_F(LeaderboardOnlineTest, TheNameEditorTypesUpTo16AndKeepsARefusedNameWithTheServersReason) {
    ASSERT_TRUE(TickUntil([&] { return service.IsSignedIn(); }));
    service.ShowLeaderboard(kBoard);
    ASSERT_TRUE(TickUntil([&] { return service.Showing() && service.Showing()->state == State::Online; }));
    Press(LeaderboardService::kRenameControlName);
    engine.Tick(0.016);
    ASSERT_NE(service.NameEditing(), nullptr);
    EXPECT_EQ(service.NameEditing()->draft, service.Online()->DisplayName());
    EXPECT_EQ(service.Showing(), nullptr);
    // Deleting from an empty draft changes nothing, yet the key still counts as clicked, as Press
    // demands.
    Press("NameKey_Delete", 20);  // more than the name holds
    EXPECT_EQ(service.NameEditing()->draft, "");
    // The seventeenth letter is dropped.
    Press("NameKey_A", 17);
    EXPECT_EQ(service.NameEditing()->draft, std::string(16, 'A'));
    Press("NameKey_Delete", 14);
    Press("NameKey_Space", 2);
    // The editor limits only the length. Outer and double spaces can be typed, and it is the
    // server that turns them down below.
    EXPECT_EQ(service.NameEditing()->draft, "AA  ");

    Press("NameSave");
    EXPECT_TRUE(service.NameEditing()->saving);
    EXPECT_EQ(service.NameEditing()->message, "Saving...");
    Press("NameKey_B");  // waits for the server's answer
    EXPECT_EQ(service.NameEditing()->draft, "AA  ");
    ASSERT_TRUE(TickUntil([&] { return !service.NameEditing()->saving; }));
    // The refused draft is kept for correction instead of going back to the old name.
    EXPECT_EQ(service.NameEditing()->draft, "AA  ");
    EXPECT_NE(service.NameEditing()->message.find("space"), std::string::npos)
        << service.NameEditing()->message;
    EXPECT_EQ(Text(std::string(sdk::kNameEditorNodeName) + "/NameShade/Panel/Message"),
              service.NameEditing()->message);

    // Takes off the two spaces, so the draft goes from "AA  " to "AA" and then "AA2".
    Press("NameKey_Delete", 2);
    Press("NameKey_2");
    Press("NameSave");
    // A saved name closes the editor and brings back the board, which is loaded again and so shows
    // the new name.
    ASSERT_TRUE(TickUntil([&] {
        return service.NameEditing() == nullptr && service.Showing() &&
               service.Showing()->state == State::Online;
    }));
    EXPECT_EQ(service.Online()->DisplayName(), "AA2");
    EXPECT_EQ(PanelText("PlayingAs"), "Playing as AA2");

    Press(LeaderboardService::kRenameControlName);
    Press("NameKey_Z");
    Press("NameCancel");
    // Cancelling closes the editor at once, without waiting for the server, and the typed Z is
    // lost.
    EXPECT_EQ(service.NameEditing(), nullptr);
    ASSERT_TRUE(TickUntil([&] { return service.Showing() && service.Showing()->state == State::Online; }));
    EXPECT_EQ(service.Online()->DisplayName(), "AA2");
}

}  // namespace
