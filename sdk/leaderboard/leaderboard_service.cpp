/*
 * Keeps reported scores in a local store, trades runs, boards and names with a server when one is
 * set, and shows the board and the name editor as UI layers. Pump drives it: the frame hook calls
 * it before updates, PumpServer between frames. It passes on the server's answers, signs in again,
 * delivers queued reports, then destroys closed layers. Answers arrive through callbacks, so those
 * that redraw a layer first check that it is still wanted. Layers are not edited in place: a
 * change hides the old one and builds another.
 */
#include "sdk/leaderboard/leaderboard_service.h"

#include "engine/core/log.h"
#include "engine/scene/engine.h"
#include "sdk/leaderboard/leaderboard_board.h"

namespace sdk {

LeaderboardService::LeaderboardService(eng::Engine& engine) : engine_(engine) {
    hook_ = engine_.AddHook(eng::FramePhase::BeforeUpdate, [this] { Pump(false); });
}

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
    // The path is compared too, so a store still open on an earlier path is not handed out after a
    // failed switch.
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

void LeaderboardService::UseServer(std::string url, std::string credentialsPath) {
    online_ = std::make_unique<OnlineClient>(std::move(url), std::move(credentialsPath));
    // A sign-in begun on the replaced client must not hold back KeepSignedIn, and a time of 0 lets
    // the next pump try straight away.
    signingIn_ = false;
    nextSignIn_ = 0;
}

void LeaderboardService::ShowLeaderboard(std::string_view leaderboardId) {
    // Tested before CloseBoard, so a board already on screen stays when the call is turned down.
    if (!IsSignedIn()) {
        eng::Log::Info("leaderboard service: not signed in, the board \"" + std::string(leaderboardId) +
                       "\" is not shown");
        return;
    }
    CloseBoard();
    Board board;
    board.leaderboardId = std::string(leaderboardId);
    if (online_) {
        // Shown before asking, because the answers are dropped unless a board is up.
        board.state = BoardState::Loading;
        ShowBoard(std::move(board));
        AskServerForBoard();
        return;
    }
    FillBoard(board);
    ShowBoard(std::move(board));
}

void LeaderboardService::ShowBoard(Board board) {
    const std::string& name = online_ ? online_->DisplayName() : playerName_;
    std::function<void()> rename;
    if (board.state == BoardState::Online) {
        rename = [this] { OpenNameEditor(); };
    }
    eng::Node& node = engine_.AddRoot(BuildLeaderboardBoard(
        board, name, [this] { CloseBoard(); }, std::move(rename)));
    // The board belongs to the service, not to the scene under it.
    node.SetKeepOnLoad(true);
    board.node = &node;
    showing_ = std::move(board);
}

// Sends two requests and waits for both. Their callbacks store their parts in the shared Answers
// and call `arrived`, which acts on the second call, in whichever order they come. Both callbacks
// have to run even on failure, with nothing in them: otherwise `left` would stop at 1 and the
// board would stay as it is.
void LeaderboardService::AskServerForBoard() {
    struct Answers {
        std::optional<BoardPage> top;
        std::optional<OwnStanding> own;
        int left = 2;
    };
    const uint64_t ask = ++boardAsk_;
    auto answers = std::make_shared<Answers>();
    const auto arrived = [this, ask, answers] {
        // The count comes first so that it drops on each call. The answers are ignored when the
        // board was closed meanwhile, or when a newer ask has raised `boardAsk_`.
        if (--answers->left > 0 || !showing_ || ask != boardAsk_) {
            return;
        }
        Board board;
        board.leaderboardId = showing_->leaderboardId;
        // The top rows decide: without them the board is Offline even if the own standing came,
        // while a missing own standing just leaves out the player's entry.
        board.state = answers->top ? BoardState::Online : BoardState::Offline;
        if (answers->top) {
            for (const BoardRow& row : answers->top->entries) {
                board.top.push_back({static_cast<int>(row.rank), row.name, row.metres});
            }
        }
        if (answers->top && answers->own && answers->own->entry) {
            const BoardRow& row = *answers->own->entry;
            board.own = LeaderboardEntry{static_cast<int>(row.rank), row.name, row.metres};
        }
        CloseBoard();
        ShowBoard(std::move(board));
    };
    online_->FetchBoard(kServerBoard, kBoardRows, 0, [answers, arrived](std::optional<BoardPage> page) {
        answers->top = std::move(page);
        arrived();
    });
    online_->FetchOwn(kServerBoard, [answers, arrived](std::optional<OwnStanding> own) {
        answers->own = std::move(own);
        arrived();
    });
}

void LeaderboardService::OpenNameEditor() {
    if (!online_ || !IsSignedIn()) {
        return;
    }
    // Read before CloseBoard, which clears `showing_`; without a board on screen the last edited
    // one is kept.
    editedBoard_ = showing_ ? showing_->leaderboardId : editedBoard_;
    CloseBoard();
    editing_ = NameEditorView{online_->DisplayName().substr(0, kMaxNameLength), "", false};
    ShowEditor();
}

// Rebuilds the whole layer from `editing_` after each accepted key or new message. The typing
// actions use `editing_` without a test, so it must hold a value while a layer is active;
// LeaveEditor therefore hides the layer before it resets the value.
void LeaderboardService::ShowEditor() {
    HideEditor();
    NameEditorActions actions;
    actions.type = [this](char c) {
        if (editing_->draft.size() < kMaxNameLength) {
            editing_->draft += c;
            editing_->message.clear();
            ShowEditor();
        }
    };
    actions.erase = [this] {
        if (!editing_->draft.empty()) {
            editing_->draft.pop_back();
            editing_->message.clear();
            ShowEditor();
        }
    };
    actions.save = [this] { SaveName(); };
    actions.cancel = [this] { LeaveEditor(); };
    eng::Node& node = engine_.AddRoot(BuildNameEditor(*editing_, std::move(actions)));
    node.SetKeepOnLoad(true);
    editorNode_ = &node;
}

void LeaderboardService::HideEditor() {
    // As with the board: a key's click rebuilds the editor under that click.
    if (editorNode_) {
        editorNode_->SetActive(false);
        closing_.push_back(editorNode_);
        editorNode_ = nullptr;
    }
}

void LeaderboardService::SaveName() {
    editing_->saving = true;
    editing_->message = "Saving...";
    ShowEditor();
    online_->SetName(editing_->draft, [this](NameOutcome outcome) {
        // Cancel may have closed the editor while the call was under way.
        if (!editing_) {
            return;
        }
        if (outcome.set) {
            LeaveEditor();
            return;
        }
        editing_->saving = false;
        editing_->message = outcome.problem;
        ShowEditor();
    });
}

// Goes back through ShowLeaderboard, so the server is asked again for its current rows; if the
// player is no longer signed in, no board comes up.
void LeaderboardService::LeaveEditor() {
    HideEditor();
    editing_.reset();
    ShowLeaderboard(editedBoard_);
}

void LeaderboardService::StartOnlineSession(std::function<void(std::optional<RunTicket>)> done) {
    if (!online_ || !signedIn_) {
        done(std::nullopt);
        return;
    }
    // Stops KeepSignedIn from starting a second sign-in while this one runs, since the caller
    // pumps during the wait.
    signingIn_ = true;
    online_->SignIn([this, done = std::move(done)](bool signedIn) {
        signingIn_ = false;
        if (!signedIn) {
            done(std::nullopt);
            return;
        }
        online_->TakeTicket(done);
    });
}

void LeaderboardService::PumpServer() {
    Pump(true);
}

bool LeaderboardService::ServerBusy() const {
    return online_ && (online_->Busy() || !pending_.empty());
}

void LeaderboardService::KeepSignedIn(int64_t nowMicros) {
    if (!online_ || !signedIn_ || online_->SignedIn() || signingIn_ || nowMicros < nextSignIn_) {
        return;
    }
    signingIn_ = true;
    // The wait counts from the start of an attempt: one at 5000000 allows the next from 15000000,
    // and then only once the callback has cleared `signingIn_`.
    nextSignIn_ = nowMicros + kSignInRetryMicros;
    online_->SignIn([this](bool) { signingIn_ = false; });
}

// Moves `done` out of the report, so the caller must not use it afterwards; Pump goes straight on
// to the next report for that reason. `done` hears whether the run is stored, while the verdict
// goes to the log and the board.
void LeaderboardService::PostToServer(PendingReport& report) {
    const std::string ticket = online_->TicketForSeed(report.run.roadSeed).value_or("");
    const int64_t metres = report.score;
    online_->PostRun(
        ticket, metres, report.run.replay,
        [done = std::move(report.done)](bool stored) {
            if (done) {
                done(stored);
            }
        },
        [this, metres](PostOutcome outcome) {
            switch (outcome.state) {
                case PostState::Accepted:
                    eng::Log::Info("leaderboard server: the run of " + MetresText(metres) + " is accepted");
                    online_->FetchOwn(kServerBoard, [](std::optional<OwnStanding> own) {
                        if (own && own->entry) {
                            eng::Log::Info("leaderboard server: rank " + std::to_string(own->entry->rank) +
                                           " with " + MetresText(own->entry->metres));
                        }
                    });
                    // An accepted run can change the ranks, so a server's board on screen is asked
                    // for again; a Local one shows the store and is left alone.
                    if (showing_ && showing_->state != BoardState::Local) {
                        AskServerForBoard();
                    }
                    break;
                case PostState::Refused:
                    eng::Log::Info("leaderboard server: the run of " + MetresText(metres) + " is refused (" +
                                   outcome.refusal + ": " + outcome.message + ")");
                    break;
                case PostState::Verifying:
                    eng::Log::Info("leaderboard server: the run of " + MetresText(metres) +
                                   " is stored, not yet verified");
                    break;
                case PostState::Failed:
                    eng::Log::Info("leaderboard server: the run of " + MetresText(metres) +
                                   " is not stored (" +
                                   (outcome.refusal.empty() ? "" : outcome.refusal + ": ") + outcome.message +
                                   "); it is posted again at the next start");
                    break;
            }
        });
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

void LeaderboardService::ReportScore(std::string_view leaderboardId, int64_t score, ReportDone done,
                                     RunRecord run) {
    pending_.push_back(
        {std::string(leaderboardId), score, std::move(done), engine_.GetTime().frameCount, std::move(run)});
}

void LeaderboardService::Pump(bool allReports) {
    if (online_) {
        const int64_t now = engine_.GetClock().NowUtcMicros();
        online_->Pump(now);
        // Follows the client's pump, so that it works from the sign-in state the latest answers
        // have left.
        KeepSignedIn(now);
    }
    const int64_t frame = engine_.GetTime().frameCount;
    delivering_.clear();
    // Reports are moved out before the first is delivered, because a `done` may call ReportScore
    // and grow `pending_`. One made in frame 7 stays while the count is 7 and goes out once it is
    // 8; `allReports` skips that wait.
    std::erase_if(pending_, [&](PendingReport& report) {
        if (report.frame >= frame && !allReports) {
            return false;
        }
        delivering_.push_back(std::move(report));
        return true;
    });
    bool changed = false;
    for (PendingReport& report : delivering_) {
        bool stored = false;
        // Signed out, the report is dropped and `done` hears false. With a server the score still
        // goes to the local store as well.
        if (IsSignedIn()) {
            LeaderboardStore* store = OpenStore();
            stored = store && store->Submit(report.leaderboardId, playerName_, report.score);
            changed = changed || stored;
            if (online_ && !report.run.replay.empty()) {
                PostToServer(report);
                continue;
            }
            // Only a run with its replay can reach a server.
            stored = stored && !online_;
        }
        if (report.done) {
            report.done(stored);
        }
    }
    delivering_.clear();
    if (changed && showing_ && showing_->state == BoardState::Local) {
        // A copy, as ShowLeaderboard closes the board, and with it the original string, before it
        // reads the id.
        const std::string id = showing_->leaderboardId;
        ShowLeaderboard(id);
    }
    // Comes last, so layers closed earlier in this pump, by an answer or by the refresh above, go
    // now too. The list holds editors as well as boards.
    for (eng::Node* board : closing_) {
        engine_.Destroy(*board);
    }
    closing_.clear();
}

}  // namespace sdk
