/*
 * Runs the leaderboard service inside a real engine, frame by frame, and checks the scores it
 * keeps and the board it puts on screen. A score report is only settled in a later Tick, which
 * also calls its callback, so the tests tick before they read an outcome. Showing the board takes
 * effect at once, and its rows are read back from the node tree as text. Sign-in and a store file
 * are both needed for a report to succeed. Expected ranks count the six built-in rivals together
 * with the player.
 */
#include "sdk/leaderboard/leaderboard_service.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/render_system.h"
#include "engine/scene/engine.h"
#include "engine/ui/ui_box_collider.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_system.h"
#include "sdk/leaderboard/leaderboard_board.h"
#include "support/temp_dir.h"

namespace sdk {
namespace {

constexpr const char* kBoard = "rr_best_distance";

// Member order matters: the engine must exist before the two references taken from it, and it is
// destroyed before the log capture and the folder that holds its store file.
class LeaderboardServiceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        service.SetStorePath((dir.Path() / "leaderboard.db").string());
        engine.CreateRoot("Game");
    }
    // Takes design coordinates and converts them, since the input expects screen ones. Press and
    // release both happen before the single Tick, so the whole tap falls into one frame.
    void Tap(const eng::Vec2& design) {
        engine.GetInput().SetPointerPosition(ui.DesignToScreen(design));
        engine.GetInput().Press();
        engine.GetInput().Release();
        engine.Tick(0.1);
    }
    // Collects one column of the board from top to bottom. Panel children without a cell of that
    // name are skipped, so an index in the result is a row index. Call it only while the board is
    // up, because the panel is used as found.
    std::vector<std::string> RowTexts(const char* column) const {
        std::vector<std::string> texts;
        const eng::Node* panel = engine.Find(std::string(LeaderboardService::kBoardNodeName) + "/" +
                                             LeaderboardService::kCloseControlName + "/Panel");
        for (const auto& child : panel->Children()) {
            if (const eng::Node* cell = child->FindChild(column)) {
                texts.push_back(cell->GetComponent<eng::UILabel>()->Text());
            }
        }
        return texts;
    }

    test::TempDir dir;
    eng::LogCapture log;
    eng::Engine engine;
    eng::UISystem& ui = engine.Service<eng::UISystem>();
    LeaderboardService& service = engine.Service<LeaderboardService>();
};

TEST_F(LeaderboardServiceTest, AReportCompletesInALaterFrameOnTheMainThread) {
    std::vector<bool> results;
    std::optional<std::thread::id> deliveredOn;
    service.ReportScore(kBoard, 777, [&](bool ok) {
        results.push_back(ok);
        deliveredOn = std::this_thread::get_id();
    });
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(service.HasPendingReports());
    engine.Tick(0.02);
    // Comparing the whole vector also catches a callback that runs twice.
    ASSERT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(deliveredOn, std::this_thread::get_id());
    EXPECT_EQ(service.OwnEntry(kBoard)->score, 777);
}

TEST_F(LeaderboardServiceTest, AReportMadeDuringAFrameWaitsForTheNextOne) {
    // Reports from inside Update, in the first frame only. That report must stay pending for the
    // rest of its own frame: done is still 0 after the first Tick and becomes 1 in the second.
    class Reporter : public eng::Behaviour {
      public:
        LeaderboardService* service = nullptr;
        int done = 0;
        void Update() override {
            if (GetEngine()->GetTime().frameCount == 1) {
                service->ReportScore(kBoard, 5, [this](bool) { ++done; });
            }
        }
    };
    auto& reporter = engine.CreateRoot("Reporter").AddComponent<Reporter>();
    reporter.service = &service;
    engine.Tick(0.02);
    EXPECT_EQ(reporter.done, 0);
    engine.Tick(0.02);
    EXPECT_EQ(reporter.done, 1);
}

TEST_F(LeaderboardServiceTest, SignedOutAReportFailsAndTheBoardIsNotShown) {
    service.SetSignedIn(false);
    std::optional<bool> result;
    service.ReportScore(kBoard, 900, [&](bool ok) { result = ok; });
    engine.Tick(0.02);
    // An unset optional does not equal false, so this also proves that the callback was called.
    EXPECT_EQ(result, false);
    service.ShowLeaderboard(kBoard);
    EXPECT_EQ(service.Showing(), nullptr);
    EXPECT_EQ(engine.Find(LeaderboardService::kBoardNodeName), nullptr);
    service.SetSignedIn(true);
    // Signed in again, the player still has no entry: the failed report of 900 was dropped, not
    // kept for later.
    EXPECT_FALSE(service.OwnEntry(kBoard));
}

// Sign-in counts at delivery, not only when the report is made: this one was accepted while signed
// in and still fails.
TEST_F(LeaderboardServiceTest, SigningOutBeforeTheReportIsDeliveredFailsIt) {
    std::optional<bool> result;
    service.ReportScore(kBoard, 900, [&](bool ok) { result = ok; });
    service.SetSignedIn(false);
    engine.Tick(0.02);
    EXPECT_EQ(result, false);
}

TEST_F(LeaderboardServiceTest, WithNoStoreFileAReportFailsWithOneLine) {
    // A second engine brings its own service, which SetUp has not given a store path. The
    // fixture's log capture still sees its lines.
    eng::Engine other;
    LeaderboardService& unset = other.Service<LeaderboardService>();
    std::optional<bool> result;
    unset.ReportScore(kBoard, 1, [&](bool ok) { result = ok; });
    other.Tick(0.02);
    EXPECT_EQ(result, false);
    EXPECT_TRUE(log.Contains("no store file is set"));
}

TEST_F(LeaderboardServiceTest, TheBoardListsRankPlayerAndMetresBestFirst) {
    // The callback is optional; null is accepted. A score of 1000 puts the player fourth, behind
    // Juno's 1650 and ahead of Pip.
    service.ReportScore(kBoard, 1000, nullptr);
    engine.Tick(0.02);
    service.ShowLeaderboard(kBoard);
    ASSERT_NE(service.Showing(), nullptr);
    EXPECT_EQ(RowTexts("Rank"), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7"}));
    EXPECT_EQ(RowTexts("Player"),
              (std::vector<std::string>{"Mara", "Dex", "Juno", "You", "Pip", "Oskar", "Lumi"}));
    EXPECT_EQ(RowTexts("Metres").front(), "4210 m");
    EXPECT_EQ(RowTexts("Metres")[3], "1000 m");
}

TEST_F(LeaderboardServiceTest, APlayerBelowTheListedRowsIsAddedUnderThem) {
    // Fills the service's own file through a second store, with scores from 10000 up, so that
    // these rivals take all the listed rows.
    LeaderboardStore other;
    ASSERT_TRUE(other.Open(service.StorePath(), eng::LocalDateTime{0}).Usable());
    for (int i = 0; i < LeaderboardService::kBoardRows; ++i) {
        ASSERT_TRUE(other.Submit(kBoard, "Rival" + std::to_string(i), 10000 + i));
    }
    service.ReportScore(kBoard, 12, nullptr);
    engine.Tick(0.02);
    service.ShowLeaderboard(kBoard);
    const auto players = RowTexts("Player");
    ASSERT_EQ(players.size(), static_cast<size_t>(LeaderboardService::kBoardRows) + 1);
    EXPECT_EQ(players.back(), "You");
    // The added row shows the true rank, not its position on the board. Ahead of a score of 12 are
    // the ten new rivals and the six built-in ones, so the rank is 17 although the row is the
    // eleventh.
    EXPECT_EQ(RowTexts("Rank").back(), "17");
}

TEST_F(LeaderboardServiceTest, TheBoardTakesEveryTapAndATapClosesIt) {
    service.ShowLeaderboard(kBoard);
    engine.Tick(0.02);
    // Over the whole screen, so no control of the game below is hit and the game leaves taps alone.
    for (const eng::Vec2 at : {eng::Vec2{5, 5}, eng::Vec2{540, 960}, eng::Vec2{1075, 1915}}) {
        const eng::UIBoxCollider* hit = ui.Raycast(at);
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->GetNode().Name(), LeaderboardService::kCloseControlName);
    }
    Tap({540, 1800});
    // The service forgets the board as soon as it is closed; its node is looked for only after one
    // more frame.
    EXPECT_EQ(service.Showing(), nullptr);
    engine.Tick(0.02);
    EXPECT_EQ(engine.Find(LeaderboardService::kBoardNodeName), nullptr);
    EXPECT_EQ(ui.Raycast({100, 100}), nullptr);
}

TEST_F(LeaderboardServiceTest, AScriptClosesTheBoardByItsControlsName) {
    service.ShowLeaderboard(kBoard);
    engine.Tick(0.02);
    EXPECT_EQ(ui.Press(LeaderboardService::kCloseControlName), eng::PressResult::Clicked);
    EXPECT_EQ(service.Showing(), nullptr);
}

// The switch is only requested here and happens in the Tick, which removes the "Game" root but
// must leave the board's node. The open board then picks up a new report without being shown
// again: 2000 ranks third, behind 4210 and 2875 and ahead of 1650.
TEST_F(LeaderboardServiceTest, TheBoardOutlivesASceneSwitchAndFollowsNewReports) {
    service.ShowLeaderboard(kBoard);
    engine.RequestSceneSwitch([](eng::Engine&) {});
    engine.Tick(0.02);
    EXPECT_EQ(engine.Find("Game"), nullptr);
    ASSERT_NE(engine.Find(LeaderboardService::kBoardNodeName), nullptr);
    service.ReportScore(kBoard, 2000, nullptr);
    engine.Tick(0.02);
    ASSERT_NE(service.Showing(), nullptr);
    ASSERT_TRUE(service.Showing()->own);
    EXPECT_EQ(service.Showing()->own->rank, 3);
    EXPECT_EQ(RowTexts("Player")[2], "You");
}

// Digits are not grouped: 4210 has no thousands separator.
TEST(MetresText, IsTheWholeNumberAndItsUnit) {
    EXPECT_EQ(MetresText(0), "0 m");
    EXPECT_EQ(MetresText(4210), "4210 m");
}

}  // namespace
}  // namespace sdk
