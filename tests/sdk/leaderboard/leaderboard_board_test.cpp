#include "sdk/leaderboard/leaderboard_board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/render_system.h"
#include "engine/scene/engine.h"

namespace sdk {
namespace {

// An empty board on a headless picture at a quarter of the design size: its two lines of muted text
// ("No scores can be shown", "Tap anywhere to close") are centred on the panel, which is centred on the
// screen.
TEST(LeaderboardBoardTest, TheMutedLinesOfAnEmptyBoardAreCentred) {
    eng::Engine engine;
    eng::RenderSystem& render = engine.Service<eng::RenderSystem>();
    ASSERT_TRUE(render.OpenHeadless(270, 480));
    LeaderboardService::Board board;
    board.leaderboardId = "rr_best_distance";
    engine.AddRoot(BuildLeaderboardBoard(board, "You", [] {}));
    engine.Tick(0.1);
    const eng::Image picture = render.Capture();
    const auto muted = [](const eng::Color& c) {
        return std::abs(c.r - 0.45f) < 0.08f && std::abs(c.g - 0.36f) < 0.08f &&
               std::abs(c.b - 0.31f) < 0.08f;
    };
    // The rows holding muted ink, grouped into lines, each with its leftmost and rightmost ink.
    struct Line {
        int top, bottom, left, right;
    };
    std::vector<Line> lines;
    for (int y = 0; y < 480; ++y) {
        int left = 270, right = -1;
        for (int x = 0; x < 270; ++x) {
            if (muted(picture.At(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        if (right < 0) {
            continue;
        }
        if (!lines.empty() && lines.back().bottom >= y - 2) {
            Line& line = lines.back();
            line = {line.top, y, std::min(line.left, left), std::max(line.right, right)};
        } else {
            lines.push_back({y, y, left, right});
        }
    }
    ASSERT_EQ(lines.size(), 2u);
    for (const Line& line : lines) {
        SCOPED_TRACE(line.top);
        EXPECT_GT(line.right - line.left, 60) << "a line of text";
        EXPECT_NEAR((line.left + line.right) / 2.0, 135, 2.0);
    }
}

}  // namespace
}  // namespace sdk

namespace sdk {
namespace {

// The picture's rows (of a 270x480 capture) whose middle pixel has the own row's colour.
std::vector<int> OwnRowLines(const LeaderboardService::Board& board) {
    eng::Engine engine;
    eng::RenderSystem& render = engine.Service<eng::RenderSystem>();
    EXPECT_TRUE(render.OpenHeadless(270, 480));
    engine.AddRoot(BuildLeaderboardBoard(board, "Me", [] {}));
    engine.Tick(0.1);
    const eng::Image picture = render.Capture();
    std::vector<int> lines;
    for (int y = 0; y < 480; ++y) {
        const eng::Color c = picture.At(60, y);
        if (std::abs(c.r - 1.0f) < 0.03f && std::abs(c.g - 0.784f) < 0.03f &&
            std::abs(c.b - 0.239f) < 0.03f) {
            lines.push_back(y);
        }
    }
    return lines;
}

// A server's board marks the player's row by its rank and name, not by its name alone (names need not be
// unique): rank 3 in the top rows, or rank 12 under them.
TEST(LeaderboardBoardTest, TheServersBoardHighlightsTheRowOfThePlayersOwnRank) {
    LeaderboardService::Board board;
    board.state = LeaderboardService::BoardState::Online;
    for (int rank = 1; rank <= 10; ++rank) {
        board.top.push_back({rank, "Me", 200 - rank});
    }
    board.own = LeaderboardEntry{3, "Me", 197};
    // Panel top at (1920 - 1480) / 2 = 220 design units, rows from 230 below it, 100 apart, 90 tall: the
    // third at 650..740, a quarter of that in the picture.
    std::vector<int> lines = OwnRowLines(board);
    ASSERT_FALSE(lines.empty());
    EXPECT_NEAR(lines.front(), 650 / 4.0, 1.5);
    EXPECT_NEAR(lines.back(), 740 / 4.0, 1.5);
    EXPECT_EQ(lines.size(), static_cast<size_t>(lines.back() - lines.front() + 1)) << "one band";

    board.own = LeaderboardEntry{12, "Me", 150};
    lines = OwnRowLines(board);
    ASSERT_FALSE(lines.empty());
    // Under the ten rows and the gap line: 220 + 230 + 1000 + 60.
    EXPECT_NEAR(lines.front(), 1510 / 4.0, 1.5);
    EXPECT_NEAR(lines.back(), 1600 / 4.0, 1.5);
}

}  // namespace
}  // namespace sdk
