#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/render_system.h"
#include "engine/scene/engine.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_label.h"
#include "sdk/leaderboard/leaderboard_board.h"

namespace sdk {
namespace {

TEST(BoardMetresText, IsWholeUpToSevenDigitsThenThreeDigitsAndTheSizeOfTheRest) {
    constexpr int64_t kMost = std::numeric_limits<int64_t>::max();
    constexpr int64_t kLeast = std::numeric_limits<int64_t>::min();
    const struct {
        int64_t metres;
        const char* text;
    } cases[] = {
        {0, "0 m"},
        {4210, "4210 m"},
        {9'999'999, "9999999 m"},
        {10'000'000, "10.0M m"},
        {12'345'678, "12.3M m"},
        {99'999'999, "99.9M m"},
        {100'000'000, "100M m"},
        {999'999'999, "999M m"},
        {1'000'000'000, "1.00B m"},
        {1'009'999'999, "1.00B m"},
        {1'010'000'000, "1.01B m"},
        {123'456'789'012, "123B m"},
        {999'999'999'999, "999B m"},
        {1'000'000'000'000, "1.00T m"},
        {999'999'999'999'999, "999T m"},
        {1'000'000'000'000'000, "1.00Q m"},
        {999'999'999'999'999'999, "999Q m"},
        {1'000'000'000'000'000'000, "1.00Qi m"},
        {kMost, "9.22Qi m"},
        {-9'999'999, "-9999999 m"},
        {-10'000'000, "-10.0M m"},
        {kLeast, "-9.22Qi m"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BoardMetresText(c.metres), c.text) << c.metres;
    }
}

// The design's row bands at a half-size capture: the panel's top at (1920 - 1480) / 2, rows from 230 below
// it, 100 apart and 90 tall.
constexpr int kWidth = 540, kHeight = 960;
int RowTop(int row) {
    return (220 + 230 + 100 * row) / 2;
}
int RowBottom(int row) {
    return (220 + 230 + 90 + 100 * row) / 2;
}

// The row plate spans 880 of the panel's 940 design units, centred on the 1080 wide screen; outside it
// lies the dark shade.
constexpr int kPlateLeft = (1080 - 880) / 2 / 2, kPlateRight = (1080 + 880) / 2 / 2;

struct Ink {
    int left = kWidth, right = -1, top = kHeight, bottom = -1;
};

// Where the dark ink of `row` lies in the board's picture when only its `shown` column is drawn.
Ink InkOf(const LeaderboardService::Board& board, int row, const std::string& shown) {
    eng::Engine engine;
    eng::RenderSystem& render = engine.Service<eng::RenderSystem>();
    EXPECT_TRUE(render.OpenHeadless(kWidth, kHeight));
    std::unique_ptr<eng::Node> root = BuildLeaderboardBoard(board, "You", [] {});
    for (const LeaderboardEntry& entry : board.top) {
        eng::Node* rowNode = root->Find("LeaderboardClose/Panel/Row" + std::to_string(entry.rank));
        EXPECT_NE(rowNode, nullptr);
        for (const char* column : {"Rank", "Player", "Metres"}) {
            rowNode->FindChild(column)->SetActive(column == shown);
        }
    }
    engine.AddRoot(std::move(root));
    engine.Tick(0.1);
    const eng::Image picture = render.Capture();
    Ink ink;
    for (int y = RowTop(row); y <= RowBottom(row); ++y) {
        for (int x = kPlateLeft; x < kPlateRight; ++x) {
            if (picture.At(x, y).r < 0.6f) {
                ink = {std::min(ink.left, x), std::max(ink.right, x), std::min(ink.top, y),
                       std::max(ink.bottom, y)};
            }
        }
    }
    return ink;
}

// The longest names and scores a row can hold keep their columns apart, inside the row's plate, and the
// scores at their full size: the player's own row with the largest score there is, under the name "You",
// and the longest name beside the longest score still shown whole.
TEST(LeaderboardBoardTest, LongNumbersAndNamesKeepTheirColumnsApart) {
    LeaderboardService::Board board;
    board.state = LeaderboardService::BoardState::Online;
    board.top.push_back({1, "You", std::numeric_limits<int64_t>::max()});
    board.top.push_back({2, "WWWWWWWWWWWWWWWW", 9'999'999});
    board.top.push_back({3, "Me", std::numeric_limits<int64_t>::min()});
    board.top.push_back({4, "Me", -9'999'999});
    board.own = board.top[0];
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        const Ink name = InkOf(board, row, "Player");
        const Ink metres = InkOf(board, row, "Metres");
        ASSERT_GE(name.right, 0);
        ASSERT_GE(metres.right, 0);
        EXPECT_GE(metres.left - name.right, 8) << "a gap between the name and the metres";
        EXPECT_GT(name.left, kPlateLeft + 8);
        EXPECT_LT(metres.right, kPlateRight - 8);
        if (row < 2) {
            // Digits of a 50 unit bold text stand about 36 units tall: 18 rows here.
            EXPECT_GE(metres.bottom - metres.top + 1, 17) << "the metres are drawn at their full size";
        }
    }
}

// A text is laid out at its full size when it fits its column, and shrinks no further than it must: the
// longest name and a negative whole score shrink, to sizes no smaller than their minimums.
TEST(LeaderboardBoardTest, OnlyATextTooLongForItsColumnShrinks) {
    LeaderboardService::Board board;
    board.top.push_back({1, "You", std::numeric_limits<int64_t>::max()});
    board.top.push_back({2, "WWWWWWWWWWWWWWWW", 9'999'999});
    board.top.push_back({3, "Me", -9'999'999});
    eng::Engine engine;
    eng::RenderSystem& render = engine.Service<eng::RenderSystem>();
    ASSERT_TRUE(render.OpenHeadless(kWidth, kHeight));
    eng::Node& root = engine.AddRoot(BuildLeaderboardBoard(board, "You", [] {}));
    engine.Tick(0.1);
    const struct {
        const char* label;
        float least, most;
    } cases[] = {
        {"Row1/Player", 50, 50}, {"Row1/Metres", 50, 50},    {"Row2/Metres", 50, 50},
        {"Row2/Player", 22, 49}, {"Row3/Metres", 40, 49.5f},
    };
    for (const auto& c : cases) {
        const eng::UILabel* label =
            root.Find(std::string("LeaderboardClose/Panel/") + c.label)->GetComponent<eng::UILabel>();
        ASSERT_NE(label, nullptr) << c.label;
        EXPECT_GE(label->ShownFontSize(), c.least) << c.label;
        EXPECT_LE(label->ShownFontSize(), c.most) << c.label;
    }
}

// The title band spans the panel's width, centred on it: at a half-size capture, 470 px wide about x = 270,
// from the panel's top at 110 px down to 195 px.
TEST(LeaderboardBoardTest, TheTitleBandSpansThePanelCentred) {
    eng::Engine engine;
    eng::RenderSystem& render = engine.Service<eng::RenderSystem>();
    ASSERT_TRUE(render.OpenHeadless(kWidth, kHeight));
    engine.AddRoot(BuildLeaderboardBoard({}, "You", [] {}));
    engine.Tick(0.1);
    const eng::Image picture = render.Capture();
    const auto orange = [](const eng::Color& c) {
        return std::abs(c.r - 0.949f) < 0.02f && std::abs(c.g - 0.549f) < 0.02f &&
               std::abs(c.b - 0.157f) < 0.02f;
    };
    // A row between the rounded corners (the white letters lie inside the band).
    const int y = 150;
    int left = kWidth, right = -1;
    for (int x = 0; x < kWidth; ++x) {
        if (orange(picture.At(x, y))) {
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    EXPECT_NEAR(left, 270 - 235, 1.5);
    EXPECT_NEAR(right, 270 + 235 - 1, 1.5);
    int top = kHeight, bottom = -1;
    for (int row = 0; row < kHeight; ++row) {
        if (orange(picture.At(60, row))) {
            top = std::min(top, row);
            bottom = std::max(bottom, row);
        }
    }
    EXPECT_NEAR(top, 110, 1.5);
    EXPECT_NEAR(bottom, 195 - 1, 1.5);
}

}  // namespace
}  // namespace sdk
