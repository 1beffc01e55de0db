/*
 * Answers the leaderboard's HTTP calls and judges posted runs. Handle applies the address limit
 * and passes the request to Route, which serves the public paths at once and authenticates the
 * caller for the others. PostRun stores a run as verifying and puts it in the queue; the queue
 * calls Verify, which resimulates the replay and writes the verdict to the store, where RunStatus
 * and the boards read it. The request side and the judging side meet only through the queue and
 * the store, which is reached through With.
 */
#include "server/api/leaderboard_api.h"

#include <charconv>

#include "engine/core/log.h"
#include "game/daily/daily_day.h"
#include "server/api/credentials.h"
#include "server/api/post_json.h"
#include "server/core/display_name.h"
#include "server/core/secrets.h"
#include "server/verify/run_judge.h"

namespace srv {
namespace {

using nlohmann::json;

json EntryJson(const BoardEntry& entry) {
    return {{"rank", entry.rank}, {"name", entry.name}, {"metres", entry.metres}};
}

// A whole number in `low`..`high` from a query parameter, `fallback` when the parameter is absent.
std::optional<int> QueryNumber(const ApiRequest& request, const char* name, int fallback, int low, int high) {
    auto it = request.query.find(name);
    if (it == request.query.end()) {
        return fallback;
    }
    int value = 0;
    const std::string& text = it->second;
    // The whole text has to be the number: "5x" stops early, "+5" and an empty text do not parse,
    // and a value too large for int gives an error. Out-of-range values are refused, not clamped.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

ApiResponse ErrorResponse(int status, const std::string& code, const std::string& message) {
    return {status, {{"error", code}, {"message", message}}};
}

// The queue's callback captures this, so the object must stay at one address and outlive the
// queue.
LeaderboardApi::LeaderboardApi(const Setup& setup)
    : setup_(setup),
      byAddress_(setup.limits.addressPerSecond, setup.limits.addressBurst),
      byAccount_(setup.limits.accountPerSecond, setup.limits.accountBurst),
      newAccounts_(setup.limits.newAccountsPerSecond, setup.limits.newAccountsBurst),
      queue_(std::make_unique<VerificationQueue>(
          setup.verifyThreads, setup.verifyQueue,
          [this](const std::string& postId, const std::string& replay) { Verify(postId, replay); })) {}

// The queue goes first, while the other members still exist, because a judgement running during
// its destruction uses setup_.
LeaderboardApi::~LeaderboardApi() {
    queue_.reset();
}

// Puts the posts that the store still holds as undecided back in the queue, as after a restart.
// The result is the number found, not the number judged.
size_t LeaderboardApi::ResumePendingPosts() {
    auto pending = setup_.store->With([](BoardStore& store) { return store.PendingPosts(); });
    for (auto& post : pending) {
        queue_->Enqueue(post.id, std::move(post.replayBase64));
    }
    return pending.size();
}

// The address limit comes before everything else, so a refused request costs no store access.
// Handlers need no handling of their own for an unreachable store: StoreUnavailable thrown
// anywhere below Route becomes a 503 here.
ApiResponse LeaderboardApi::Handle(const ApiRequest& request) {
    if (auto refused = Limit(byAddress_, "address " + request.address)) {
        return *refused;
    }
    try {
        return Route(request);
    } catch (const StoreUnavailable& error) {
        eng::Log::Warning(std::string("store unavailable: ") + error.what());
        return ErrorResponse(503, "store_unavailable", "the board cannot be reached now; try again later");
    }
}

std::optional<ApiResponse> LeaderboardApi::Limit(RateLimiter& limiter, const std::string& key) {
    // The limiter is recognised by its address to find its rate. Any limiter other than the first
    // two is taken for newAccounts_, so a fourth bucket needs its own case here.
    const bool off = &limiter == &byAddress_   ? setup_.limits.addressPerSecond <= 0
                     : &limiter == &byAccount_ ? setup_.limits.accountPerSecond <= 0
                                               : setup_.limits.newAccountsPerSecond <= 0;
    const UtcMicros now = setup_.clock->Now();
    // A bucket that is off is tested first, so Take is not called for it.
    if (off || limiter.Take(key, now)) {
        return std::nullopt;
    }
    ApiResponse refused = ErrorResponse(429, "rate_limited", "too many requests; wait and try again");
    refused.retryAfterSeconds = limiter.SecondsUntilToken(key, now);  // at least 1: Take found no token
    return refused;
}

// Gives the account id, or the response to send instead. The account's bucket is charged only
// after the secret has matched, so requests with a wrong secret do not use up the owner's tokens.
std::variant<std::string, ApiResponse> LeaderboardApi::Authenticate(const ApiRequest& request) {
    auto credentials = ParseAuthorization(request.authorization);
    if (!credentials) {
        return ErrorResponse(401, "unauthorized", "send Authorization: Bearer <account id>.<secret>");
    }
    auto stored =
        setup_.store->With([&](BoardStore& store) { return store.TokenHashOf(credentials->accountId); });
    // A missing account is compared too, so that both refusals take the same time.
    const std::string expected = stored.value_or(std::string(64, '0'));
    // The comparison stands to the left of `!stored` so that it also runs for a missing account;
    // `!stored` then refuses that account whatever the comparison gave.
    if (!ConstantTimeEqual(Sha256Hex(credentials->secret), expected) || !stored) {
        return ErrorResponse(401, "unauthorized", "the account or its secret is not known");
    }
    if (auto refused = Limit(byAccount_, "account " + credentials->accountId)) {
        return *refused;
    }
    return credentials->accountId;
}

// Order matters: the paths above the `known` test are served without credentials, and everything
// below it needs them. A known path is authenticated before its method is looked at, so DELETE on
// /v1/me gets 401 without credentials and 405 with them.
ApiResponse LeaderboardApi::Route(const ApiRequest& request) {
    const std::string& path = request.path;
    const std::string& method = request.method;
    if (path == "/v1/health" && method == "GET") {
        return Health();
    }
    if (path == "/v1/accounts" && method == "POST") {
        return CreateAccount(request);
    }
    for (const char* which : {"all", "daily", "road"}) {
        if (path == std::string("/v1/boards/") + which && method == "GET") {
            return BoardPage(which, request);
        }
    }
    if (path == "/v1/boards/road/leader" && method == "GET") {
        return RoadLeader(request);
    }
    // A new signed path has to be added to this list as well as to the dispatch below, or it ends
    // in the 404.
    const bool known = path == "/v1/me" || path == "/v1/me/name" || path == "/v1/tickets" ||
                       path == "/v1/runs" || path.starts_with("/v1/runs/") || path == "/v1/boards/all/me" ||
                       path == "/v1/boards/daily/me" || path == "/v1/boards/road/me";
    if (!known) {
        return ErrorResponse(404, "not_found", "no such path: see docs/online-api.md");
    }
    auto caller = Authenticate(request);
    if (auto* refused = std::get_if<ApiResponse>(&caller)) {
        return *refused;
    }
    const std::string& account = std::get<std::string>(caller);
    if (path == "/v1/me" && method == "GET") {
        return Me(account);
    }
    if (path == "/v1/me/name" && method == "PUT") {
        return SetName(account, request);
    }
    if (path == "/v1/tickets" && method == "POST") {
        return IssueTicket(account, request);
    }
    if (path == "/v1/runs" && method == "POST") {
        return PostRun(account, request);
    }
    if (path.starts_with("/v1/runs/") && method == "GET") {
        // "/v1/runs/" has 9 characters, so the rest is the post id, which RunStatus checks for its
        // form.
        return RunStatus(account, path.substr(9));
    }
    if (path.ends_with("/me") && method == "GET") {
        // "/v1/boards/" has 11 characters and "/me" has 3, together the 14 taken off:
        // "/v1/boards/all/me" is 17 long, which leaves the 3 characters "all". Only the three
        // board paths in `known` get this far with GET, since /v1/me was served above.
        return OwnPlace(account, path.substr(11, path.size() - 14), request);
    }
    return ErrorResponse(405, "method_not_allowed", method + " is not offered on " + path);
}

// Goes to the store on purpose: if that throws StoreUnavailable, Handle turns the health answer
// into a 503.
ApiResponse LeaderboardApi::Health() {
    setup_.store->With([](BoardStore& store) { store.Ping(); });
    return {200, {{"status", "ok"}, {"verifying", queue_->Waiting()}}};
}

ApiResponse LeaderboardApi::CreateAccount(const ApiRequest& request) {
    // A second, tighter limit on top of the one in Handle. With the default values an address can
    // make 5 accounts at once and then one every 5 seconds, since 1 / 0.2 = 5.
    if (auto refused = Limit(newAccounts_, "address " + request.address)) {
        return *refused;
    }
    const Credentials credentials = NewCredentials();
    const std::string name = DefaultDisplayName(credentials.accountId);
    // The store gets only the hash, so this answer is the one time the secret can be told to the
    // client.
    setup_.store->With([&](BoardStore& store) {
        store.CreateAccount(credentials.accountId, Sha256Hex(credentials.secret), name, setup_.clock->Now());
    });
    return {201, {{"id", credentials.accountId}, {"secret", credentials.secret}, {"name", name}}};
}

ApiResponse LeaderboardApi::Me(const std::string& accountId) {
    auto name = setup_.store->With([&](BoardStore& store) { return store.NameOf(accountId); });
    return {200, {{"id", accountId}, {"name", name.value_or("")}}};
}

ApiResponse LeaderboardApi::SetName(const std::string& accountId, const ApiRequest& request) {
    const json body = json::parse(request.body, nullptr, false);
    // The order of the tests matters: indexing a const json object with a key it lacks is
    // undefined, so contains comes before body["name"].
    if (body.is_discarded() || !body.is_object() || !body.contains("name") || !body["name"].is_string()) {
        return ErrorResponse(400, "bad_request", "send {\"name\": \"...\"}");
    }
    const std::string name = body["name"].get<std::string>();
    if (auto problem = DisplayNameProblem(name)) {
        return ErrorResponse(400, "bad_name", *problem);
    }
    setup_.store->With([&](BoardStore& store) { store.SetName(accountId, name); });
    return {200, {{"name", name}}};
}

// Issues one of two kinds of ticket. An empty body or {} gives an endless one with a random road
// seed; {"road": "daily"} gives one bound to a day, with dailyDay set and roadSeed left at 0.
// Verify later picks the way to accept the run by whether dailyDay is set.
ApiResponse LeaderboardApi::IssueTicket(const std::string& accountId, const ApiRequest& request) {
    bool daily = false;
    std::string session;
    if (!request.body.empty()) {
        const json body = json::parse(request.body, nullptr, false);
        const bool endless = body.is_object() && body.empty();
        // Counting the keys refuses unknown ones: one key must be the road, and two must be the
        // road and a session given as text. {"road": "daily", "x": 1} therefore gets a 400.
        daily = body.is_object() && body.contains("road") && body["road"] == "daily" &&
                (body.size() == 1 ||
                 (body.size() == 2 && body.contains("session") && body["session"].is_string()));
        if (!endless && !daily) {
            return ErrorResponse(
                400, "bad_request",
                "a ticket's body is empty, {} or {\"road\": \"daily\"[, \"session\": ticket]}");
        }
        if (daily && body.contains("session")) {
            session = body["session"];
        }
    }
    RunTicket ticket{RandomHex(16), accountId, 0, setup_.clock->Now(), ""};
    if (daily) {
        // The server's day, whatever the client's clock says: the road and the board of this post.
        ticket.dailyDay = DayNumber(ticket.issued);
        if (!session.empty()) {
            // A replay holds its whole session: its game time is measured from the session's first ticket.
            auto first = setup_.store->With([&](BoardStore& store) { return store.TicketOf(session); });
            // A ticket that does not exist and one of another account get the same answer, so the
            // caller cannot tell which it was.
            if (!first || first->accountId != accountId) {
                return ErrorResponse(422, "unknown_ticket",
                                     "the session's ticket was not issued to this account");
            }
            // Only the issue time is taken over from the first ticket; dailyDay was set above and
            // stays the day of this request.
            ticket.issued = first->issued;
        }
        setup_.store->With([&](BoardStore& store) { store.AddTicket(ticket); });
        return {201,
                {{"ticket", ticket.id},
                 {"road", "daily"},
                 {"day", UtcDay(ticket.issued)},
                 {"issued", ticket.issued}}};
    }
    // 16 hex digits fill 64 bits exactly, so the largest, ffffffffffffffff, still fits and stoull
    // cannot overflow.
    ticket.roadSeed = std::stoull(RandomHex(8), nullptr, 16);
    setup_.store->With([&](BoardStore& store) { store.AddTicket(ticket); });
    // The seed goes out as text: a browser's numbers hold only 53 bits.
    return {
        201,
        {{"ticket", ticket.id}, {"roadSeed", std::to_string(ticket.roadSeed)}, {"issued", ticket.issued}}};
}

// Checks the body and the ticket, stores the post and queues it for judging. It does not look at
// whether the ticket has been used; that is settled in Verify, when the run is accepted.
ApiResponse LeaderboardApi::PostRun(const std::string& accountId, const ApiRequest& request) {
    auto parsed = ParsePostBody(request.body);
    if (auto* refused = std::get_if<ApiResponse>(&parsed)) {
        return *refused;
    }
    const PostBody& body = std::get<PostBody>(parsed);
    if (body.ticket.empty()) {
        return ErrorResponse(422, "no_ticket",
                             "a run played offline has no ticket; it stays on the player's own board");
    }
    auto ticket = setup_.store->With([&](BoardStore& store) { return store.TicketOf(body.ticket); });
    if (!ticket || ticket->accountId != accountId) {
        return ErrorResponse(422, "unknown_ticket", "the run's ticket was not issued to this account");
    }
    PostRecord post;
    post.id = RandomHex(16);
    post.accountId = accountId;
    post.replayHash = Sha256Hex(body.replay);
    post.ticketId = body.ticket;
    // This is only the client's claim. The metres that reach a board come from the resimulation in
    // Verify.
    post.claimedMetres = body.metres;
    post.received = setup_.clock->Now();
    post.replayBase64 = body.replayBase64;
    // AddPost may return a record stored earlier for the same replay instead of this one. From
    // here on `stored` counts, not `post`: its account, state and id can all differ from what was
    // just filled in.
    const PostRecord stored = setup_.store->With([&](BoardStore& store) { return store.AddPost(post); });
    if (stored.accountId != accountId) {
        return ErrorResponse(409, "replay_taken", "this replay was posted by another account");
    }
    // When the queue takes no more, the post is already in the store as verifying. Posting the
    // same run again comes back to this line and tries to queue it once more.
    if (stored.state == PostState::Verifying && !queue_->Enqueue(stored.id, body.replayBase64)) {
        return ErrorResponse(503, "busy", "too many runs are waiting to be verified; post again later");
    }
    if (stored.state == PostState::Verifying) {
        // Answered as stored: the queue may already have judged it, which a later status call tells.
        return {202, {{"post", stored.id}, {"status", "verifying"}}};
    }
    // The replay was posted before and is already decided, so the caller gets that verdict at once
    // with a 200 instead of a 202.
    return RunStatus(accountId, stored.id);
}

ApiResponse LeaderboardApi::RunStatus(const std::string& accountId, const std::string& postId) {
    if (!IsHexId(postId, 32)) {
        return ErrorResponse(400, "bad_request", "a post id is 32 hex digits");
    }
    auto post = setup_.store->With([&](BoardStore& store) { return store.PostOf(postId); });
    // Another account's post looks the same as a missing one, so ids cannot be used to learn about
    // other players' runs.
    if (!post || post->accountId != accountId) {
        return ErrorResponse(404, "not_found", "no such post of this account");
    }
    json body = {{"post", post->id}};
    switch (post->state) {
        case PostState::Verifying:
            body["status"] = "verifying";
            break;
        case PostState::Accepted:
            body["status"] = "accepted";
            body["metres"] = post->metres;
            break;
        case PostState::Refused:
            body["status"] = "refused";
            body["refusal"] = post->refusal;
            body["message"] = post->message;
            break;
    }
    return {200, body};
}

// Turns the board's name in the path into the key used by the store. "all" ignores the day
// parameter; the others take it, or the server's current UTC day when it is absent. Anything but
// "all" and "road" is treated as "daily", so callers must pass one of the three names that Route
// lets through.
std::variant<std::string, ApiResponse> LeaderboardApi::BoardKey(const std::string& which,
                                                                const ApiRequest& request) const {
    if (which == "all") {
        return AllTimeBoard();
    }
    auto day = request.query.find("day");
    const std::string utcDay = day == request.query.end() ? UtcDay(setup_.clock->Now()) : day->second;
    if (!IsUtcDay(utcDay)) {
        return ErrorResponse(400, "bad_request", "day is a UTC date such as 2027-01-04");
    }
    return which == "road" ? DailyRoadBoard(utcDay) : DailyBoard(utcDay);
}

// Works with a day number, not a board key, because LeaderOf asks by number. The number is empty
// only when the given day text could not be read. The same number is turned back into text for the
// board's name in the answer.
ApiResponse LeaderboardApi::RoadLeader(const ApiRequest& request) {
    auto day = request.query.find("day");
    const std::optional<int64_t> number =
        day == request.query.end() ? std::optional(DayNumber(setup_.clock->Now())) : DayNumberOf(day->second);
    if (!number) {
        return ErrorResponse(400, "bad_request", "day is a UTC date such as 2027-01-04");
    }
    auto leader = setup_.store->With([&](BoardStore& store) { return store.LeaderOf(*number); });
    if (!leader) {
        return ErrorResponse(404, "no_leader", "nobody has a run on that day's road yet");
    }
    return {200,
            {{"board", DailyRoadBoard(rr::daily::DayText(*number))},
             {"entry", EntryJson(leader->entry)},
             {"replay", leader->replayBase64},
             {"ghost", leader->ghostBase64.empty() ? json(nullptr) : json(leader->ghostBase64)}}};
}

ApiResponse LeaderboardApi::BoardPage(const std::string& which, const ApiRequest& request) {
    auto board = BoardKey(which, request);
    if (auto* refused = std::get_if<ApiResponse>(&board)) {
        return *refused;
    }
    // Without parameters this gives the first 10 entries. limit=0 and limit=101 are both refused
    // with a 400, not brought into range.
    const auto limit = QueryNumber(request, "limit", 10, 1, ApiLimits::kMaxPageSize);
    const auto offset = QueryNumber(request, "offset", 0, 0, ApiLimits::kMaxOffset);
    if (!limit || !offset) {
        return ErrorResponse(400, "bad_request", "limit is 1..100 and offset 0..100000");
    }
    const std::string& key = std::get<std::string>(board);
    auto entries = setup_.store->With([&](BoardStore& store) { return store.Top(key, *offset, *limit); });
    json list = json::array();
    for (const auto& entry : entries) {
        list.push_back(EntryJson(entry));
    }
    return {200, {{"board", key}, {"offset", *offset}, {"entries", list}}};
}

ApiResponse LeaderboardApi::OwnPlace(const std::string& accountId, const std::string& which,
                                     const ApiRequest& request) {
    auto board = BoardKey(which, request);
    if (auto* refused = std::get_if<ApiResponse>(&board)) {
        return *refused;
    }
    const std::string& key = std::get<std::string>(board);
    json body = {{"board", key}, {"entry", nullptr}, {"neighbours", json::array()}};
    // Entry and neighbours are read inside one With call. A player without a run on this board
    // still gets a 200, with a null entry and an empty list.
    setup_.store->With([&](BoardStore& store) {
        if (auto own = store.EntryOf(key, accountId)) {
            body["entry"] = EntryJson(*own);
            for (const auto& entry : store.Neighbours(key, accountId, ApiLimits::kNeighbours)) {
                body["neighbours"].push_back(EntryJson(entry));
            }
        }
    });
    return {200, body};
}

// Runs from the queue, outside Handle, so it has to catch its own exceptions. A refusal can come
// from three places in turn: the verifier, JudgeRun, or a ticket that is already used. All of them
// end in the one RefusePost at the bottom.
void LeaderboardApi::Verify(const std::string& postId, const std::string& replayBase64) {
    try {
        // Text that does not decode becomes an empty replay, which leaves the decision to the
        // verifier.
        const std::string replay = DecodeBase64(replayBase64).value_or("");
        // The resimulation is done before With is entered, so the store is not held while it runs.
        const Verification verification = setup_.verifier->Verify(replay);
        std::optional<Refusal> refusal;
        if (auto* refused = std::get_if<Refusal>(&verification)) {
            refusal = *refused;
        }
        setup_.store->With([&](BoardStore& store) {
            auto post = store.PostOf(postId);
            auto ticket = post ? store.TicketOf(post->ticketId) : std::nullopt;
            // Without the post or its ticket there is nothing to judge against, so no verdict is
            // written.
            if (!post || !ticket) {
                return;
            }
            if (!refusal) {
                // This get is reached only when the verifier returned no refusal; on a variant
                // holding a Refusal it would throw.
                refusal = JudgeRun(std::get<Resimulated>(verification), *post, *ticket);
            }
            if (!refusal) {
                const Resimulated& run = std::get<Resimulated>(verification);
                // A run on an endless ticket goes to the board of the day it was received, not
                // judged: received at 23:59 UTC and judged at 00:01, it still counts for the
                // earlier day. A daily run is stored with its ghost, which RoadLeader can then
                // send out.
                const bool accepted =
                    ticket->dailyDay
                        ? store.AcceptDailyPost(postId, run.metres, EncodeBase64(run.ghost),
                                                setup_.clock->Now())
                        : store.AcceptPost(postId, run.metres, UtcDay(post->received), setup_.clock->Now());
                // The accept call itself reports whether the ticket was still free, so of two runs
                // posted with one ticket the later one judged is refused here.
                if (!accepted) {
                    refusal = Refusal{"ticket_used", "the run's ticket was already used by another run"};
                }
            }
            if (refusal) {
                store.RefusePost(postId, refusal->code, refusal->message);
            }
        });
    } catch (const std::exception& error) {
        // The store or the game failed, not the run: the post stays stored as verifying, and posting it
        // again, or restarting the server, verifies it.
        eng::Log::Warning("post " + postId + " left verifying: " + error.what());
    }
}

}  // namespace srv
