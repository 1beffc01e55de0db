#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/leaderboard/leaderboard_store.h"

namespace eng {
class Engine;
class Node;
}  // namespace eng

namespace sdk {

// The local leaderboard service, an engine service: the player's sign-in state (its own setting, which
// the game only reads), reported scores kept in an SQLite file, and the board shown over the game as a UI
// layer. Nothing leaves the machine. Everything runs on the main thread; completions of reports are
// delivered in a later frame, never inside the call that made the report.
class LeaderboardService {
  public:
    using ReportDone = std::function<void(bool success)>;
    static constexpr int kBoardRows = 10;
    // Name of the board's root node and of its close control (a script presses it by that name).
    static constexpr const char* kBoardNodeName = "LeaderboardBoard";
    static constexpr const char* kCloseControlName = "LeaderboardClose";

    explicit LeaderboardService(eng::Engine& engine);
    ~LeaderboardService();
    LeaderboardService(const LeaderboardService&) = delete;
    LeaderboardService& operator=(const LeaderboardService&) = delete;

    // Signed in unless told otherwise (the app's --signed-out, a script's "signin off").
    bool IsSignedIn() const { return signedIn_; }
    void SetSignedIn(bool signedIn) { signedIn_ = signedIn; }
    const std::string& PlayerName() const { return playerName_; }
    void SetPlayerName(std::string name) { playerName_ = std::move(name); }

    // The file the scores are kept in, opened on first use. A path set while one is open takes effect at
    // once.
    void SetStorePath(std::string path);
    const std::string& StorePath() const { return storePath_; }
    // Opens the store file now, waiting up to `patience` for one that is busy or locked, so that a game
    // can refuse to start on a board it cannot read; otherwise the file is opened on first use.
    eng::SaveOpenResult OpenStoreNow(std::chrono::milliseconds patience);

    // Shows the board of `leaderboardId` over the game until the player taps it. Signed out, nothing is
    // shown (one log line).
    void ShowLeaderboard(std::string_view leaderboardId);
    // Stores `score` on the board when it beats the player's stored one. `done` hears, in a later frame,
    // whether the report was taken: false while signed out or when the store cannot be written.
    void ReportScore(std::string_view leaderboardId, int64_t score, ReportDone done);

    // The board on screen, or nullptr.
    struct Board {
        std::string leaderboardId;
        std::vector<LeaderboardEntry> top;    // best first
        std::optional<LeaderboardEntry> own;  // the player's entry, when the player has a score
        eng::Node* node = nullptr;
    };
    const Board* Showing() const { return showing_ ? &*showing_ : nullptr; }
    void CloseBoard();

    bool HasPendingReports() const { return !pending_.empty(); }
    // The stored entries of a board, best first (empty when the store cannot be opened).
    std::vector<LeaderboardEntry> Top(std::string_view leaderboardId, int limit = kBoardRows);
    std::optional<LeaderboardEntry> OwnEntry(std::string_view leaderboardId);

  private:
    struct PendingReport {
        std::string leaderboardId;
        int64_t score;
        ReportDone done;
        int64_t frame;
    };
    // Delivers the reports of earlier frames (a hook before the frame's updates).
    void Pump();
    LeaderboardStore* OpenStore();
    void FillBoard(Board& board);

    eng::Engine& engine_;
    bool signedIn_ = true;
    std::string playerName_ = "You";
    std::string storePath_;
    LeaderboardStore store_;
    std::vector<PendingReport> pending_;
    std::vector<PendingReport> delivering_;
    std::optional<Board> showing_;
    std::vector<eng::Node*> closing_;  // closed boards, hidden until the next pump destroys them
    int hook_ = -1;
};

}  // namespace sdk
