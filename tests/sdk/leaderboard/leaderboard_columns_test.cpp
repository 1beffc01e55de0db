// The leaderboard's rows as laid out in design space: the rank column begins as far inside its row as the
// metres column ends, both columns sit on the row's middle line, and the rows are evenly spaced.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/render_system.h"
#include "engine/scene/engine.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_system.h"
#include "sdk/leaderboard/leaderboard_board.h"

namespace sdk {
namespace {

struct DesignBox {
    float left, top, right, bottom;
    float MiddleY() const { return (top + bottom) / 2; }
};

DesignBox BoxOf(eng::Engine& engine, const eng::UIRect& rect) {
    const eng::Mat4 frame = engine.Service<eng::UISystem>().DesignMatrix(rect.GetNode());
    const eng::UIBox box = rect.LocalBox();
    const glm::vec4 min = frame * glm::vec4(box.min.x, box.min.y, 0, 1);
    const glm::vec4 max = frame * glm::vec4(box.max.x, box.max.y, 0, 1);
    return {min.x, min.y, max.x, max.y};
}

TEST(LeaderboardColumnsTest, EveryRowKeepsTheSameMarginAtBothEndsAndItsTextOnItsMiddleLine) {
    eng::Engine engine;
    ASSERT_TRUE(engine.Service<eng::RenderSystem>().OpenHeadless(270, 480));
    LeaderboardService::Board board;
    board.leaderboardId = "rr_best_distance";
    board.top = {{1, "Ada", 98765}, {2, "Bo", 4321}, {3, "Cy", 7}};
    board.own = LeaderboardEntry{57, "You", 120};
    engine.AddRoot(BuildLeaderboardBoard(board, "You", [] {}));
    engine.Tick(0.1);

    std::vector<DesignBox> plates;
    for (const char* name : {"Row1", "Row2", "Row3", "Row57"}) {
        SCOPED_TRACE(name);
        const eng::Node* row = engine.Find(std::string(LeaderboardService::kBoardNodeName) + "/" +
                                           LeaderboardService::kCloseControlName + "/Panel/" + name);
        ASSERT_NE(row, nullptr);
        const auto* rank = row->FindChild("Rank");
        const auto* metres = row->FindChild("Metres");
        const auto* player = row->FindChild("Player");
        ASSERT_TRUE(rank && metres && player);
        const DesignBox plate = BoxOf(engine, *row->GetComponent<eng::UISprite>());
        const DesignBox rankBox = BoxOf(engine, *rank->GetComponent<eng::UILabel>());
        const DesignBox metresBox = BoxOf(engine, *metres->GetComponent<eng::UILabel>());
        EXPECT_GT(rankBox.left - plate.left, 0);
        EXPECT_NEAR(plate.right - metresBox.right, rankBox.left - plate.left, 1e-3f);
        EXPECT_NEAR(rankBox.MiddleY(), plate.MiddleY(), 1e-3f);
        EXPECT_NEAR(metresBox.MiddleY(), plate.MiddleY(), 1e-3f);
        // The player's name starts after the rank and stays inside the row.
        const DesignBox playerBox = BoxOf(engine, *player->GetComponent<eng::UILabel>());
        EXPECT_GT(playerBox.left, rankBox.left);
        EXPECT_LT(playerBox.right, plate.right);
        EXPECT_NEAR(playerBox.MiddleY(), plate.MiddleY(), 1e-3f);
        plates.push_back(plate);
    }
    // The listed rows are evenly spaced with a gap between them; the player's own row comes after them.
    const float gap = plates[1].top - plates[0].bottom;
    EXPECT_GT(gap, 0);
    EXPECT_NEAR(plates[2].top - plates[1].bottom, gap, 1e-3f);
    EXPECT_GT(plates[3].top, plates[2].bottom + gap);
}

}  // namespace
}  // namespace sdk
