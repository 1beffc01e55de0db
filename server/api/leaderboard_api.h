#pragma once

#include <memory>
#include <optional>
#include <string>

#include "server/api/api_limits.h"
#include "server/api/api_types.h"
#include "server/core/token_bucket.h"
#include "server/core/utc_clock.h"
#include "server/store/store_pool.h"
#include "server/verify/run_verifier.h"
#include "server/verify/verification_queue.h"

namespace srv {

// The /v1 API (docs/online-api.md) over a store: accounts, run tickets, posted runs and the boards.
// Handle may be called from many threads at once; posted runs are re-simulated on the verification
// threads, never on the caller's.
class LeaderboardApi {
  public:
    struct Setup {
        StorePool* store;
        RunVerifier* verifier;
        const UtcClock* clock;
        ApiLimits limits;
        int verifyThreads = 2;
        size_t verifyQueue = 1000;
    };
    explicit LeaderboardApi(const Setup& setup);
    // Finishes the verifications under way, then returns.
    ~LeaderboardApi();

    ApiResponse Handle(const ApiRequest& request);
    // Queues the posts a previous run of the server acknowledged but had not verified; returns how many.
    size_t ResumePendingPosts();

  private:
    ApiResponse Route(const ApiRequest& request);
    std::optional<ApiResponse> Limit(RateLimiter& limiter, const std::string& key);
    // The caller's account id, or the 401 answer.
    std::variant<std::string, ApiResponse> Authenticate(const ApiRequest& request);

    ApiResponse Health();
    ApiResponse CreateAccount(const ApiRequest& request);
    ApiResponse Me(const std::string& accountId);
    ApiResponse SetName(const std::string& accountId, const ApiRequest& request);
    // An endless road's ticket, or with {"road": "daily"} one for the server's day's daily road.
    ApiResponse IssueTicket(const std::string& accountId, const ApiRequest& request);
    ApiResponse PostRun(const std::string& accountId, const ApiRequest& request);
    ApiResponse RunStatus(const std::string& accountId, const std::string& postId);
    ApiResponse BoardPage(const std::string& which, const ApiRequest& request);
    ApiResponse OwnPlace(const std::string& accountId, const std::string& which, const ApiRequest& request);
    // The best run on a day's road (?day=, today's by default), with its replay and ghost track.
    ApiResponse RoadLeader(const ApiRequest& request);

    // "all", "day:…" or "road:…" for the board named in a path and its ?day= (today's by default), or
    // the 400.
    std::variant<std::string, ApiResponse> BoardKey(const std::string& which,
                                                    const ApiRequest& request) const;
    void Verify(const std::string& postId, const std::string& replayBase64);

    Setup setup_;
    RateLimiter byAddress_;
    RateLimiter byAccount_;
    RateLimiter newAccounts_;
    std::unique_ptr<VerificationQueue> queue_;
};

}  // namespace srv
