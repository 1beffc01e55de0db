/*
 * Builds the leaderboard's UI layer as a node tree and formats its scores as text.
 * BuildLeaderboardBoard makes a root, a shade under it that closes the board on a click, and a
 * panel under the shade. It then runs down the panel with a growing y, adding the rows through
 * AddRow, and pins the name line, the rename button and the hint to the bottom edge. The tree is a
 * snapshot of the board passed in, so changed data needs a new tree.
 */
#include "sdk/leaderboard/leaderboard_board.h"

#include <cstdint>

#include "engine/render/render_system.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_box_collider.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_sprite.h"
#include "sdk/leaderboard/board_widgets.h"

namespace sdk {
namespace {

using namespace board;

// Over the game's screens, under an advert.
constexpr int kBoardDepth = 900;
constexpr float kPanelWidth = 940;
constexpr float kPanelHeight = 1480;
constexpr float kRowHeight = 100;
constexpr float kFirstRowY = 230;
// The metres column, from the row's right end, and the player column, which ends a gap before it.
constexpr float kMetresWidth = 320;
constexpr float kMetresMargin = 24;
constexpr float kPlayerLeft = 150;
constexpr float kColumnGap = 20;
constexpr float kTextSize = 50;
// A text too long for its column shrinks, down to these sizes: the longest name the name editor takes
// ("WWWWWWWWWWWWWWWW") fits at the name's, and a negative whole score at the metres'.
constexpr float kMinNameSize = 22;
constexpr float kMinMetresSize = 40;

// Draws one row with its top edge at `y`, measured down from the panel's top. The plate is 10
// shorter than the row step, which leaves the gap between rows, and `own` wins over `shaded` for
// its colour.
void AddRow(eng::Node& panel, const LeaderboardEntry& entry, float y, bool own, bool shaded) {
    const float width = kPanelWidth - 60;
    eng::Node& row = panel.CreateChild("Row" + std::to_string(entry.rank));
    row.SetLocalPosition({0, y, 0});
    auto& plate = row.AddComponent<eng::UISprite>();
    plate.SetSize({width, kRowHeight - 10});
    plate.SetAnchor({0.5f, 0});
    plate.SetPivot({0.5f, 0});
    plate.SetColor(own ? kOwnRow : (shaded ? kRowEven : kPanel));
    plate.SetCornerRadius(18);
    // Half the plate's height, 90 / 2 = 45: with a vertical pivot of 0.5 the three texts centre on
    // it.
    const float textY = (kRowHeight - 10) / 2;
    AddText(row, "Rank", {{120, kRowHeight}, {0, 0}, {0, 0.5f}, {24, textY}}, std::to_string(entry.rank), 50,
            kInk, eng::TextAnchor::MiddleLeft, true);
    // What the other columns leave for the name: 880 - 24 - 320 - 20 - 150 = 366.
    const float playerWidth = width - kMetresMargin - kMetresWidth - kColumnGap - kPlayerLeft;
    eng::UILabel& player =
        AddText(row, "Player", {{playerWidth, kRowHeight}, {0, 0}, {0, 0.5f}, {kPlayerLeft, textY}},
                entry.player, kTextSize, kInk, eng::TextAnchor::MiddleLeft, own);
    player.SetShrinkToFit(true);
    player.SetMinFontSize(kMinNameSize);
    eng::UILabel& metres =
        AddText(row, "Metres", {{kMetresWidth, kRowHeight}, {1, 0}, {1, 0.5f}, {-kMetresMargin, textY}},
                BoardMetresText(entry.score), kTextSize, kInk, eng::TextAnchor::MiddleRight, true);
    metres.SetShrinkToFit(true);
    metres.SetMinFontSize(kMinMetresSize);
}

}  // namespace

std::string EmptyBoardText(LeaderboardService::BoardState state) {
    switch (state) {
        case LeaderboardService::BoardState::Loading:
            return "Loading the board...";
        case LeaderboardService::BoardState::Offline:
            return "Offline: the board cannot be reached";
        case LeaderboardService::BoardState::Online:
            return "No scores yet";
        // A local board gets the general text, because its rows are also empty when the store file
        // could not be opened, and "No scores yet" might then be untrue.
        case LeaderboardService::BoardState::Local:
            break;
    }
    return "No scores can be shown";
}

std::string MetresText(int64_t metres) {
    return std::to_string(metres) + " m";
}

std::string BoardMetresText(int64_t metres) {
    constexpr uint64_t kLongestWhole = 9'999'999;
    const bool negative = metres < 0;
    // Unsigned, so the most negative score has a magnitude too.
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(metres) : static_cast<uint64_t>(metres);
    if (magnitude <= kLongestWhole) {
        return MetresText(metres);
    }
    constexpr const char* kSuffixes[] = {"M", "B", "T", "Q", "Qi"};
    uint64_t unit = 1'000'000;
    size_t suffix = 0;
    // Finds the unit that leaves one to three digits before the point. The largest magnitude,
    // 2^63, stops at 10^18 with `whole` 9, which is the fifth suffix, so neither the table nor the
    // 64 bits run out.
    while (magnitude / unit >= 1000) {
        unit *= 1000;
        ++suffix;
    }
    const uint64_t whole = magnitude / unit;
    // Three digits in total: 12345678 has `whole` 12, so one decimal, a `step` of 100000 and the
    // digits 123, shown as "12.3M m". 1234567890 has `whole` 1, so two decimals and "1.23B m".
    const int decimals = whole >= 100 ? 0 : whole >= 10 ? 1 : 2;
    uint64_t step = unit;
    for (int i = 0; i < decimals; ++i) {
        step /= 10;
    }
    // Integer division does the cutting: 12999999 / 100000 is 129, so the text says 12.9 and not
    // 13.0.
    std::string digits = std::to_string(magnitude / step);
    if (decimals > 0) {
        digits.insert(digits.size() - static_cast<size_t>(decimals), ".");
    }
    return (negative ? "-" : "") + digits + kSuffixes[suffix] + " m";
}

std::unique_ptr<eng::Node> BuildLeaderboardBoard(const LeaderboardService::Board& board,
                                                 const std::string& playerName, std::function<void()> onClose,
                                                 std::function<void()> onRename) {
    auto root = std::make_unique<eng::Node>(LeaderboardService::kBoardNodeName);
    root->AddComponent<eng::UIRoot>().SetDepth(kBoardDepth);

    // Far beyond the portrait picture: a wide or tall window is shaded, and tapped to close, edge to edge.
    auto& shade =
        AddPlate(*root, LeaderboardService::kCloseControlName,
                 {{20 * eng::RenderSystem::kDesignWidth, 10 * eng::RenderSystem::kDesignHeight}}, kShade, 0);
    eng::Node& shadeNode = shade.GetNode();
    shadeNode.AddComponent<eng::UIBoxCollider>();
    // `onClose` is called without a test, so the caller must pass one. It runs inside this
    // button's own click and must not destroy the tree there and then.
    shadeNode.AddComponent<eng::UIButton>().AddOnClick(
        [onClose = std::move(onClose)](eng::UIButton&) { onClose(); });

    eng::Node& panel = AddPlate(shadeNode, "Panel", {{kPanelWidth, kPanelHeight}}, kPanel, 40).GetNode();
    eng::Node& band =
        AddPlate(panel, "TitleBand", {{kPanelWidth, 170}, {0.5f, 0}, {0.5f, 0}}, kTitleBand, 40).GetNode();
    AddText(band, "Title", {{kPanelWidth, 170}}, "LEADERBOARD", 84, kWhite, eng::TextAnchor::MiddleCenter,
            true);

    float y = kFirstRowY;
    // Stays false when no listed row is the player's, which is what adds the extra row after the
    // loop.
    bool ownListed = false;
    for (size_t i = 0; i < board.top.size(); ++i) {
        const LeaderboardEntry& entry = board.top[i];
        // A server's names need not be unique: its own entry says which rank is the player's.
        const bool own =
            board.state == LeaderboardService::BoardState::Local
                ? entry.player == playerName
                : board.own && board.own->rank == entry.rank && board.own->player == entry.player;
        ownListed = ownListed || own;
        AddRow(panel, entry, y, own, i % 2 == 0);
        y += kRowHeight;
    }
    // After ten rows `y` is 230 + 10 * 100 = 1230: the dots go there and the player's row 60
    // lower, at 1290.
    if (board.own && !ownListed) {
        AddText(panel, "Gap", {{kPanelWidth, 60}, {0.5f, 0}, {0.5f, 0}, {0, y}}, ". . .", 44, kMuted,
                eng::TextAnchor::MiddleCenter);
        AddRow(panel, *board.own, y + 60, true, false);
    }
    if (board.top.empty()) {
        AddText(panel, "Empty", {{kPanelWidth, 100}, {0.5f, 0}, {0.5f, 0}, {0, kFirstRowY}},
                EmptyBoardText(board.state), 48, kMuted, eng::TextAnchor::MiddleCenter);
    }
    // The offset below tests `onRename`, so this has to come before the button, which moves the
    // function away.
    if (board.state != LeaderboardService::BoardState::Local && !playerName.empty()) {
        AddText(panel, "PlayingAs",
                {{kPanelWidth, 70}, {0.5f, 1}, {0.5f, 1}, {0, onRename ? -240.0f : -110.0f}},
                "Playing as " + playerName, 42, kInk, eng::TextAnchor::MiddleCenter);
    }
    if (onRename) {
        AddButton(panel, LeaderboardService::kRenameControlName,
                  {{460, 100}, {0.5f, 1}, {0.5f, 1}, {0, -120}}, "CHANGE NAME", kOwnRow, std::move(onRename));
    }
    AddText(panel, "Hint", {{kPanelWidth, 80}, {0.5f, 1}, {0.5f, 1}, {0, -30}}, "Tap anywhere to close", 42,
            kMuted, eng::TextAnchor::MiddleCenter);
    return root;
}

}  // namespace sdk
