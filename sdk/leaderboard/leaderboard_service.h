#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/leaderboard/leaderboard_store.h"
#include "sdk/leaderboard/name_editor.h"
#include "sdk/leaderboard/online_client.h"

namespace eng {
class Engine;
class Node;
}  // namespace eng

namespace sdk {

// What proves a reported score to a server: the replay of the run that reached it and the seed of its
// road, which names the ticket it was played on.
struct RunRecord {
    std::vector<uint8_t> replay;
    uint64_t roadSeed = 0;
};

// The leaderboard service, an engine service: the player's sign-in state (which the game only reads),
// reported scores kept in an SQLite file, and the board shown over the game as a UI layer. Without a
// server nothing leaves the machine. With one (UseServer) the player is signed in while the server
// answers with the device account, reports with a run's replay are posted to it, and the board shows the
// server's top rows and the player's own rank. Everything the game sees runs on the main thread;
// completions of reports are delivered in a later frame, never inside the call that made the report.
class LeaderboardService {
  public:
    using ReportDone = std::function<void(bool success)>;
    static constexpr int kBoardRows = 10;
    // Name of the board's root node and of its close control (a script presses it by that name).
    static constexpr const char* kBoardNodeName = "LeaderboardBoard";
    static constexpr const char* kCloseControlName = "LeaderboardClose";
    // The server's board's button that opens the name editor.
    static constexpr const char* kRenameControlName = "LeaderboardRename";

    explicit LeaderboardService(eng::Engine& engine);
    ~LeaderboardService();
    LeaderboardService(const LeaderboardService&) = delete;
    LeaderboardService& operator=(const LeaderboardService&) = delete;

    // How often a signed-out player is signed in again while a server is used.
    static constexpr int64_t kSignInRetryMicros = 10'000'000;

    // Signed in unless told otherwise (the app's --signed-out, a script's "signin off"); with a server
    // also only while the server has signed the player in.
    bool IsSignedIn() const { return signedIn_ && (!online_ || online_->SignedIn()); }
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

    // Uses the leaderboard server at `url` from now on, its device account kept in `credentialsPath`;
    // signing in starts at once and is tried again every kSignInRetryMicros while it fails.
    void UseServer(std::string url, std::string credentialsPath);
    // The server's client, or nullptr without a server (for calls the service does not make itself).
    OnlineClient* Online() { return online_.get(); }
    // The server's board the game's one leaderboard is shown and posted on.
    static constexpr const char* kServerBoard = "all";
    // Signs in and takes a ticket for the session's runs; done(nothing) without a server, signed out or
    // when the server does not answer. The app waits for it (bounded, pumping PumpServer) before it
    // builds the play scene, whose road then comes from the ticket's seed.
    void StartOnlineSession(std::function<void(std::optional<RunTicket>)> done);
    // Delivers the server's answers and the reports made so far now, between frames (the frame's hook
    // does it otherwise).
    void PumpServer();
    // Reports waiting to be delivered or server calls under way.
    bool ServerBusy() const;

    // Shows the board of `leaderboardId` over the game until the player taps it. Signed out, nothing is
    // shown (one log line). With a server the board says it is loading until the server answers, and that
    // it is offline when it does not.
    void ShowLeaderboard(std::string_view leaderboardId);

    // Stores `score` on the board when it beats the player's stored one, and with a server posts `run`
    // (a report without a replay is not posted). `done` hears, in a later frame, whether the report was
    // taken: false while signed out or when the store cannot be written; with a server, whether the
    // server has stored the post.
    void ReportScore(std::string_view leaderboardId, int64_t score, ReportDone done, RunRecord run = {});

    // The board on screen, or nullptr.
    enum class BoardState {
        Local,    // the scores kept on this machine
        Loading,  // a server's board, asked for
        Online,   // a server's board, as it answered
        Offline,  // a server's board that could not be had
    };
    struct Board {
        std::string leaderboardId;
        BoardState state = BoardState::Local;
        std::vector<LeaderboardEntry> top;    // best first
        std::optional<LeaderboardEntry> own;  // the player's entry, when the player has a score
        eng::Node* node = nullptr;
    };
    const Board* Showing() const { return showing_ ? &*showing_ : nullptr; }
    void CloseBoard();

    // The name editor, opened from a server's board: typing, saving the name on the server, and back to
    // the board (at once with Cancel, once the server took the name with Save; a refused name stays in
    // the editor with the server's reason).
    void OpenNameEditor();
    const NameEditorView* NameEditing() const { return editing_ ? &*editing_ : nullptr; }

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
        RunRecord run;
    };
    // Delivers the reports of earlier frames (a hook before the frame's updates), or all of them when
    // called between frames.
    void Pump(bool allReports);
    LeaderboardStore* OpenStore();
    void FillBoard(Board& board);
    void ShowBoard(Board board);
    void AskServerForBoard();
    void PostToServer(PendingReport& report);
    void KeepSignedIn(int64_t nowMicros);
    void ShowEditor();
    void HideEditor();
    void SaveName();
    void LeaveEditor();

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
    std::unique_ptr<OnlineClient> online_;
    bool signingIn_ = false;
    int64_t nextSignIn_ = 0;
    std::optional<NameEditorView> editing_;
    eng::Node* editorNode_ = nullptr;
    std::string editedBoard_;  // the board the editor goes back to
    uint64_t boardAsk_ = 0;    // counts the server boards asked for; an answer to an older one is dropped
};

}  // namespace sdk
