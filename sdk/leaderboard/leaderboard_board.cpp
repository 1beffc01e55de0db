#include "sdk/leaderboard/leaderboard_board.h"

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
    const float textY = (kRowHeight - 10) / 2;
    AddText(row, "Rank", {{120, kRowHeight}, {0, 0}, {0, 0.5f}, {24, textY}}, std::to_string(entry.rank), 50,
            kInk, eng::TextAnchor::MiddleLeft, true);
    AddText(row, "Player", {{460, kRowHeight}, {0, 0}, {0, 0.5f}, {150, textY}}, entry.player, 50, kInk,
            eng::TextAnchor::MiddleLeft, own);
    AddText(row, "Metres", {{300, kRowHeight}, {1, 0}, {1, 0.5f}, {-24, textY}}, MetresText(entry.score), 50,
            kInk, eng::TextAnchor::MiddleRight, true);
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
        case LeaderboardService::BoardState::Local:
            break;
    }
    return "No scores can be shown";
}

std::string MetresText(int64_t metres) {
    return std::to_string(metres) + " m";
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
    shadeNode.AddComponent<eng::UIButton>().AddOnClick(
        [onClose = std::move(onClose)](eng::UIButton&) { onClose(); });

    eng::Node& panel = AddPlate(shadeNode, "Panel", {{kPanelWidth, kPanelHeight}}, kPanel, 40).GetNode();
    eng::Node& band =
        AddPlate(panel, "TitleBand", {{kPanelWidth, 170}, {0.5f, 0}, {0.5f, 0}}, kTitleBand, 40).GetNode();
    AddText(band, "Title", {{kPanelWidth, 170}}, "LEADERBOARD", 84, kWhite, eng::TextAnchor::MiddleCenter,
            true);

    float y = kFirstRowY;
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
    if (board.own && !ownListed) {
        AddText(panel, "Gap", {{kPanelWidth, 60}, {0.5f, 0}, {0.5f, 0}, {0, y}}, ". . .", 44, kMuted,
                eng::TextAnchor::MiddleCenter);
        AddRow(panel, *board.own, y + 60, true, false);
    }
    if (board.top.empty()) {
        AddText(panel, "Empty", {{kPanelWidth, 100}, {0.5f, 0}, {0.5f, 0}, {0, kFirstRowY}},
                EmptyBoardText(board.state), 48, kMuted, eng::TextAnchor::MiddleCenter);
    }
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
