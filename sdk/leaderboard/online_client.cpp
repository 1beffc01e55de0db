/*
 * Turns leaderboard calls into HTTP requests and brings each answer back to the callback that
 * waits for it. Send gives a request an id, parks the callback in waiting_ and hands the request
 * to the worker; Pump later takes the finished answers, finds each callback by its id and runs it.
 * The callbacks update the shared state: credentials_, signedIn_, displayName_ and polls_, the
 * posted runs still without a verdict. Pump has to be called regularly, since without it no
 * callback runs and no verdict is asked for.
 */
#include "sdk/leaderboard/online_client.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace sdk {
namespace {

// Status 0 means no answer came, so only the transport's text is there to show. Otherwise the
// result is the status with the server's code, such as "HTTP 401 unauthorized", or plain "HTTP
// 502" when the body gives no code.
std::string WhyNot(const HttpAnswer& answer) {
    if (answer.status == 0) {
        return answer.failure;
    }
    const ErrorAnswer error = ParseError(answer.body);
    return "HTTP " + std::to_string(answer.status) + (error.code.empty() ? "" : " " + error.code);
}

}  // namespace

OnlineClient::OnlineClient(std::string serverUrl, std::string credentialsPath)
    : serverUrl_(std::move(serverUrl)), credentials_(std::move(credentialsPath)) {
    while (!serverUrl_.empty() && serverUrl_.back() == '/') {
        serverUrl_.pop_back();
    }
    // The result is not needed: a failed load leaves no account, and SignIn then makes one.
    credentials_.Load();
}

OnlineClient::~OnlineClient() = default;

// The Authorization header is built at the moment of sending, so a request sent right after
// SetAccount already carries the new account.
void OnlineClient::Send(const std::string& method, const std::string& path, const std::string& body,
                        Done<HttpAnswer> done) {
    const uint64_t id = nextId_++;
    waiting_.emplace(id, std::move(done));
    worker_.Send(id, {method, serverUrl_ + path, credentials_.Authorization(), body});
}

// Can only sign the player out; signedIn_ becomes true in AskMe alone. The log line is written
// when the state changes, not for every failed call after that.
void OnlineClient::Observe(const HttpAnswer& answer) {
    if (answer.status == 0 || answer.status == 401) {
        if (signedIn_) {
            eng::Log::Info("leaderboard server " + serverUrl_ + ": signed out (" + WhyNot(answer) + ")");
        }
        signedIn_ = false;
    }
}

void OnlineClient::Pump(int64_t nowMicros) {
    now_ = nowMicros;
    for (HttpWorker::Finished& finished : worker_.TakeFinished()) {
        const auto it = waiting_.find(finished.id);
        if (it == waiting_.end()) {
            continue;
        }
        // The callback is moved out and its entry erased before it runs, because it may call Send,
        // which adds to waiting_, and Busy should no longer count it.
        Done<HttpAnswer> done = std::move(it->second);
        waiting_.erase(it);
        done(std::move(finished.answer));
    }
    // Asks after posted runs; a decided one leaves the list inside its answer.
    const auto polls = polls_;
    // The loop runs over a copy because giving up erases from polls_; the copy also keeps the poll
    // alive while its decided runs.
    for (const std::shared_ptr<Poll>& poll : polls) {
        // A poll added by an answer above gets its times in this same Pump. First seen at
        // 10,000,000, it is asked about from 10,500,000 on and given up at 70,000,000.
        if (poll->giveUp == 0) {
            poll->giveUp = now_ + kVerdictPatienceMicros;
            poll->due = now_ + kVerdictPollMicros;
        }
        // The answers were delivered first, so a verdict that came in with this Pump wins over the
        // deadline.
        if (now_ >= poll->giveUp) {
            std::erase(polls_, poll);
            PostOutcome outcome;
            outcome.state = PostState::Verifying;
            outcome.post = poll->post;
            outcome.message = "the server had not decided in time";
            poll->decided(std::move(outcome));
            continue;
        }
        // One question at a time for a poll: asking stays true until the answer is delivered.
        if (!poll->asking && now_ >= poll->due) {
            AskVerdict(poll);
        }
    }
}

void OnlineClient::SignIn(Done<bool> done) {
    if (credentials_.HasAccount()) {
        AskMe(std::move(done), false);
    } else {
        MakeAccount(std::move(done));
    }
}

void OnlineClient::MakeAccount(Done<bool> done) {
    Send("POST", "/v1/accounts", "", [this, done = std::move(done)](HttpAnswer answer) {
        const auto account = answer.status == 201 ? ParseAccount(answer.body) : std::nullopt;
        if (!account) {
            eng::Log::Info("leaderboard server " + serverUrl_ + ": no account could be made (" +
                           WhyNot(answer) + ")");
            signedIn_ = false;
            done(false);
            return;
        }
        // SetAccount takes the account into memory before it writes the file, so AskMe below is
        // signed with it even when the write failed.
        std::string problem;
        if (!credentials_.SetAccount(account->id, account->secret, problem)) {
            eng::Log::Warning("leaderboard: the account cannot be kept (" + problem +
                              "); it is used for this session only");
        }
        AskMe(done, true);
    });
}

// madeNow stops a loop: a 401 for a kept account leads to MakeAccount, which comes back here with
// madeNow true, so a second 401 is reported as a failed sign-in.
void OnlineClient::AskMe(Done<bool> done, bool madeNow) {
    Send("GET", "/v1/me", "", [this, done = std::move(done), madeNow](HttpAnswer answer) {
        if (answer.status == 401 && !madeNow) {
            // The server no longer knows the kept account (its board was started afresh).
            eng::Log::Info("leaderboard server " + serverUrl_ +
                           ": the kept account is unknown, a new one is made");
            MakeAccount(done);
            return;
        }
        Observe(answer);
        const auto name = answer.status == 200 ? ParseMeName(answer.body) : std::nullopt;
        // A 200 without a readable name also counts as not signed in.
        signedIn_ = name.has_value();
        if (name) {
            displayName_ = *name;
        } else if (answer.status != 0) {
            eng::Log::Info("leaderboard server " + serverUrl_ + ": sign-in refused (" + WhyNot(answer) + ")");
        }
        done(signedIn_);
    });
}

void OnlineClient::TakeTicket(Done<std::optional<RunTicket>> done) {
    Send("POST", "/v1/tickets", "", [this, done = std::move(done)](HttpAnswer answer) {
        Observe(answer);
        auto ticket = answer.status == 201 ? ParseTicket(answer.body) : std::nullopt;
        // Keeping the ticket is separate from delivering it: AddTicket has it in memory even when
        // the write fails, and done gets it either way.
        if (ticket) {
            std::string problem;
            if (!credentials_.AddTicket(ticket->roadSeed, ticket->ticket, problem)) {
                eng::Log::Warning("leaderboard: the ticket cannot be kept (" + problem + ")");
            }
        }
        done(std::move(ticket));
    });
}

std::optional<std::string> OnlineClient::TicketForSeed(uint64_t roadSeed) const {
    return credentials_.TicketFor(roadSeed);
}

// The answer leads one of two ways: any state but Verifying goes straight to decided, while
// Verifying adds a poll that Pump and AskVerdict bring to its end. `stored`, when given, runs
// before either. `decided` is called without a test, so it must hold a function.
void OnlineClient::PostRun(const std::string& ticket, int64_t metres, const std::vector<uint8_t>& replay,
                           Done<bool> stored, Done<PostOutcome> decided) {
    const nlohmann::json body = {{"ticket", ticket}, {"metres", metres}, {"replay", EncodeBase64(replay)}};
    Send("POST", "/v1/runs", body.dump(),
         [this, stored = std::move(stored), decided = std::move(decided)](HttpAnswer answer) {
             Observe(answer);
             PostOutcome outcome = ParsePostAnswer(answer.status, answer.body);
             if (outcome.state == PostState::Failed && answer.status == 0) {
                 outcome.message = answer.failure;
             }
             const bool kept = outcome.state != PostState::Failed && outcome.state != PostState::Refused;
             if (stored) {
                 stored(kept);
             }
             if (outcome.state != PostState::Verifying) {
                 decided(std::move(outcome));
                 return;
             }
             auto poll = std::make_shared<Poll>();
             poll->post = outcome.post;
             poll->decided = decided;
             polls_.push_back(std::move(poll));
         });
}

void OnlineClient::AskVerdict(const std::shared_ptr<Poll>& asked) {
    asked->asking = true;
    // The request holds only a weak reference: if Pump gives up first, the poll is gone and the
    // late answer is dropped, so decided does not run twice.
    std::weak_ptr<Poll> weak = asked;
    Send("GET", "/v1/runs/" + asked->post, "", [this, weak](HttpAnswer answer) {
        const std::shared_ptr<Poll> poll = weak.lock();
        if (!poll) {
            return;
        }
        poll->asking = false;
        Observe(answer);
        PostOutcome outcome = ParsePostAnswer(answer.status, answer.body);
        if (outcome.state == PostState::Verifying || outcome.state == PostState::Failed) {
            // Asked again later: a busy or restarting server has the post stored.
            const int64_t wait =
                std::max<int64_t>(kVerdictPollMicros, answer.retryAfterSeconds * 1'000'000LL);
            // A Retry-After of 3 seconds puts the next question 3,000,000 microseconds away, and 0
            // leaves the usual 500,000. giveUp does not move, so a long wait can end in Pump's
            // time-out instead.
            poll->due = now_ + wait;
            return;
        }
        // The locked pointer keeps the poll alive after it leaves the list, so its decided can
        // still be called.
        std::erase(polls_, poll);
        poll->decided(std::move(outcome));
    });
}

void OnlineClient::FetchBoard(const std::string& board, int limit, int offset,
                              Done<std::optional<BoardPage>> done) {
    const std::string path =
        "/v1/boards/" + board + "?limit=" + std::to_string(limit) + "&offset=" + std::to_string(offset);
    // This answer does not go through Observe, so a page that fails to come leaves signedIn_ as it
    // was.
    Send("GET", path, "", [done = std::move(done)](HttpAnswer answer) {
        done(answer.status == 200 ? ParseBoardPage(answer.body) : std::nullopt);
    });
}

void OnlineClient::FetchOwn(const std::string& board, Done<std::optional<OwnStanding>> done) {
    Send("GET", "/v1/boards/" + board + "/me", "", [this, done = std::move(done)](HttpAnswer answer) {
        Observe(answer);
        done(answer.status == 200 ? ParseOwnStanding(answer.body) : std::nullopt);
    });
}

void OnlineClient::SetName(const std::string& name, Done<NameOutcome> done) {
    const nlohmann::json body = {{"name", name}};
    Send("PUT", "/v1/me/name", body.dump(), [this, done = std::move(done)](HttpAnswer answer) {
        Observe(answer);
        NameOutcome outcome;
        if (answer.status == 200) {
            if (auto stored = ParseMeName(answer.body)) {
                outcome.set = true;
                outcome.name = *stored;
                displayName_ = *stored;
            }
        }
        // The reason is picked in order: the transport's text when no answer came, then the
        // server's message, then status and code. A 200 without a readable name ends here too,
        // with displayName_ unchanged.
        if (!outcome.set) {
            const ErrorAnswer error = ParseError(answer.body);
            outcome.problem = answer.status == 0      ? answer.failure
                              : error.message.empty() ? WhyNot(answer)
                                                      : error.message;
        }
        done(std::move(outcome));
    });
}

void OnlineClient::Call(const std::string& method, const std::string& path, const std::string& body,
                        Done<HttpAnswer> done) {
    Send(method, path, body, [this, done = std::move(done)](HttpAnswer answer) {
        Observe(answer);
        done(std::move(answer));
    });
}

}  // namespace sdk
