#pragma once

#include <cstddef>

namespace srv {

// Every limit the API documents (docs/online-api.md), in one place.
struct ApiLimits {
    static constexpr size_t kMaxRequestBytes = 128 * 1024;  // a larger body is refused unread: 413
    static constexpr size_t kMaxReplayBytes = 64 * 1024;    // a decoded replay larger than this: 400
    static constexpr int kMaxPageSize = 100;                // limit=1..100 on board pages
    static constexpr int kMaxOffset = 100000;               // offset=0..100000
    static constexpr int kNeighbours = 5;                   // entries above and below the player's
    static constexpr long kMaxClaimedMetres = 100000000;    // metres=0..100000000

    // Token buckets; 0 turns a bucket off (the load benchmark, which sends everything from one address).
    double addressPerSecond = 20;
    double addressBurst = 60;
    double accountPerSecond = 10;
    double accountBurst = 30;
    double newAccountsPerSecond = 0.2;  // accounts made from one address
    double newAccountsBurst = 5;
};

}  // namespace srv
