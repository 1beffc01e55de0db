/*
 * Carries reported scores from the game to the store file and shows the resulting board over the
 * scene. ReportScore only queues; the pump hooked before the frame's updates writes the reports of
 * earlier frames, calls their completions and rebuilds a visible board after a successful write.
 * The store is opened lazily through OpenStore. A closed board is hidden at once, and its node
 * waits in closing_ for the end of the next pump.
 */
#include "sdk/leaderboard/leaderboard_service.h"

#include "engine/core/log.h"
#include "engine/scene/engine.h"
#include "sdk/leaderboard/leaderboard_board.h"

namespace sdk {

LeaderboardService::LeaderboardService(eng::Engine& engine) : engine_(engine) {
    hook_ = engine_.AddHook(eng::FramePhase::BeforeUpdate, [this] { Pump(); });
}

// The hook's lambda holds `this`, so it must be gone before the members are; the engine therefore
// has to outlive the service.
LeaderboardService::~LeaderboardService() {
    engine_.RemoveHook(hook_);
}

void LeaderboardService::SetStorePath(std::string path) {
    storePath_ = std::move(path);
    if (store_.IsOpen() && store_.Path() != storePath_) {
        OpenStore();
    }
}

LeaderboardStore* LeaderboardService::OpenStore() {
    // A path changed since the last open fails this test and leads to a reopen. So does a failed
    // open, which leaves the store closed: the next call tries again.
    if (store_.IsOpen() && store_.Path() == storePath_) {
        return &store_;
    }
    if (storePath_.empty()) {
        eng::Log::Error("leaderboard service: no store file is set, scores cannot be kept");
        return nullptr;
    }
    const eng::SaveOpenResult result = store_.Open(storePath_, engine_.GetClock().Now());
    if (!result.Usable()) {
        eng::Log::Error("leaderboard store " + storePath_ + " cannot be opened: " + result.reason);
        return nullptr;
    }
    return &store_;
}

eng::SaveOpenResult LeaderboardService::OpenStoreNow(std::chrono::milliseconds patience) {
    if (store_.IsOpen() && store_.Path() == storePath_) {
        return {eng::SaveOpenStatus::Opened, {}, {}};
    }
    if (storePath_.empty()) {
        return {eng::SaveOpenStatus::Failed, {}, "no store file is set"};
    }
    return store_.Open(storePath_, engine_.GetClock().Now(), patience);
}

std::vector<LeaderboardEntry> LeaderboardService::Top(std::string_view leaderboardId, int limit) {
    LeaderboardStore* store = OpenStore();
    return store ? store->Top(leaderboardId, limit) : std::vector<LeaderboardEntry>{};
}

std::optional<LeaderboardEntry> LeaderboardService::OwnEntry(std::string_view leaderboardId) {
    LeaderboardStore* store = OpenStore();
    return store ? store->EntryOf(leaderboardId, playerName_) : std::nullopt;
}

void LeaderboardService::FillBoard(Board& board) {
    board.top = Top(board.leaderboardId);
    board.own = OwnEntry(board.leaderboardId);
}

void LeaderboardService::ShowLeaderboard(std::string_view leaderboardId) {
    if (!signedIn_) {
        eng::Log::Info("leaderboard service: not signed in, the board \"" + std::string(leaderboardId) +
                       "\" is not shown");
        return;
    }
    // Hands the old node to closing_ first; assigning showing_ below would otherwise drop the
    // service's pointer to it.
    CloseBoard();
    Board board;
    board.leaderboardId = std::string(leaderboardId);
    FillBoard(board);
    eng::Node& node = engine_.AddRoot(BuildLeaderboardBoard(board, playerName_, [this] { CloseBoard(); }));
    // The board belongs to the service, not to the scene under it.
    node.SetKeepOnLoad(true);
    board.node = &node;
    showing_ = std::move(board);
}

void LeaderboardService::CloseBoard() {
    if (!showing_) {
        return;
    }
    // Closing usually comes from the board's own click, which may run outside a frame, where a destroy
    // would take the node away under the click: hide it now, destroy it in the next pump.
    showing_->node->SetActive(false);
    closing_.push_back(showing_->node);
    showing_.reset();
}

void LeaderboardService::ReportScore(std::string_view leaderboardId, int64_t score, ReportDone done) {
    pending_.push_back({std::string(leaderboardId), score, std::move(done), engine_.GetTime().frameCount});
}

void LeaderboardService::Pump() {
    const int64_t frame = engine_.GetTime().frameCount;
    delivering_.clear();
    std::erase_if(pending_, [&](PendingReport& report) {
        // A report made in frame 100 stays through a pump of frame 100 and goes out in that of
        // frame 101.
        if (report.frame >= frame) {
            return false;
        }
        delivering_.push_back(std::move(report));
        return true;
    });
    bool changed = false;
    // A completion may call ReportScore, which appends to pending_, so the walk goes over a
    // separate list.
    for (PendingReport& report : delivering_) {
        bool stored = false;
        // Sign-in counts at delivery, not at the time of the report.
        if (signedIn_) {
            LeaderboardStore* store = OpenStore();
            stored = store && store->Submit(report.leaderboardId, playerName_, report.score);
            changed = changed || stored;
        }
        if (report.done) {
            report.done(stored);
        }
    }
    delivering_.clear();
    if (changed && showing_) {
        // Copied because ShowLeaderboard takes a view and resets showing_, which owns the string,
        // before it has finished with the id.
        const std::string id = showing_->leaderboardId;
        ShowLeaderboard(id);
    }
    for (eng::Node* board : closing_) {
        engine_.Destroy(*board);
    }
    closing_.clear();
}

}  // namespace sdk
