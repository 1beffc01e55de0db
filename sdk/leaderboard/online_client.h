#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/leaderboard/http_worker.h"
#include "sdk/leaderboard/online_answers.h"
#include "sdk/leaderboard/online_credentials.h"

namespace sdk {

// The game's side of the leaderboard server's API (docs/online-api.md): the device account, tickets,
// posted runs and the boards. Every call returns at once; its `done` runs on the main thread inside a
// later Pump, never inside the call. A call that gets no answer (the server down or unreachable, a
// timeout) reports failure and marks the player signed out until SignIn succeeds again; nothing is queued
// or retried, except the asking after a posted run's verdict, which PostRun does itself.
class OnlineClient {
  public:
    template <typename T>
    using Done = std::function<void(T)>;

    // How often, and for how long, a posted run's verdict is asked for.
    static constexpr int64_t kVerdictPollMicros = 500'000;
    static constexpr int64_t kVerdictPatienceMicros = 60'000'000;

    // `serverUrl` like "http://localhost:8080" (no trailing slash needed); `credentialsPath` the file the
    // device account is kept in (see OnlineCredentials).
    OnlineClient(std::string serverUrl, std::string credentialsPath);
    ~OnlineClient();
    OnlineClient(const OnlineClient&) = delete;
    OnlineClient& operator=(const OnlineClient&) = delete;

    const std::string& ServerUrl() const { return serverUrl_; }
    // Delivers the answers that have come (main thread, once a frame); `nowMicros` is the engine clock's
    // UTC time, which paces the verdict polls.
    void Pump(int64_t nowMicros);
    // Calls whose `done` has not run yet.
    bool Busy() const { return !waiting_.empty() || !polls_.empty(); }

    // True once the server has answered a signed call with the kept account, until a call gets no answer
    // or is refused as unauthorized.
    bool SignedIn() const { return signedIn_; }
    // The account's display name as the server last told it (empty before).
    const std::string& DisplayName() const { return displayName_; }

    // Uses the kept device account, or makes one (POST /v1/accounts) and keeps it; then asks GET /v1/me.
    // An account the server no longer knows is replaced by a new one. done(signed in).
    void SignIn(Done<bool> done);
    // A ticket for a run played online (POST /v1/tickets); kept beside the account, so that a run played
    // on its road finds it again by its seed (TicketForSeed), also after the game restarts.
    void TakeTicket(Done<std::optional<RunTicket>> done);
    std::optional<std::string> TicketForSeed(uint64_t roadSeed) const;

    // Posts a run with its replay (POST /v1/runs), then asks after it (GET /v1/runs/<post>) every
    // kVerdictPollMicros until it is accepted or refused, or kVerdictPatienceMicros have passed (then the
    // outcome is Verifying). `stored` (may be empty) runs as soon as the server has answered the post
    // itself: true when the server has stored it (it is then kept however the server ends), false for a
    // refusal or no answer. `ticket` empty for a run played offline (the server refuses it: no_ticket).
    void PostRun(const std::string& ticket, int64_t metres, const std::vector<uint8_t>& replay,
                 Done<bool> stored, Done<PostOutcome> decided);

    // A page of a board: `board` "all" or "daily" (today's UTC day).
    void FetchBoard(const std::string& board, int limit, int offset, Done<std::optional<BoardPage>> done);
    // The player's own entry with the players just above and below (signed).
    void FetchOwn(const std::string& board, Done<std::optional<OwnStanding>> done);
    // Sets the display name (PUT /v1/me/name); see NameOutcome for what the server said.
    void SetName(const std::string& name, Done<NameOutcome> done);

    // Any other call of the API, signed with the account when there is one: `path` begins with "/v1/".
    // For calls this class does not wrap yet (e.g. a board's leader's replay).
    void Call(const std::string& method, const std::string& path, const std::string& body,
              Done<HttpAnswer> done);

  private:
    struct Poll {
        std::string post;
        int64_t due = 0;     // when to ask next (0: as soon as Pump sees it)
        int64_t giveUp = 0;  // set at the first Pump that sees it
        Done<PostOutcome> decided;
        bool asking = false;
    };

    void Send(const std::string& method, const std::string& path, const std::string& body,
              Done<HttpAnswer> done);
    // A signed call's answer: no answer or 401 signs the player out.
    void Observe(const HttpAnswer& answer);
    void MakeAccount(Done<bool> done);
    void AskMe(Done<bool> done, bool madeNow);
    void AskVerdict(const std::shared_ptr<Poll>& asked);

    std::string serverUrl_;
    OnlineCredentials credentials_;
    HttpWorker worker_;
    uint64_t nextId_ = 1;
    std::map<uint64_t, Done<HttpAnswer>> waiting_;
    std::vector<std::shared_ptr<Poll>> polls_;
    bool signedIn_ = false;
    std::string displayName_;
    int64_t now_ = 0;
};

}  // namespace sdk
