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
