#pragma once

#include <mutex>
#include <string>
#include <unordered_map>

#include "server/core/utc_clock.h"

namespace srv {

// Token buckets by key (an address, an account): each holds up to `burst` tokens, refilled at
// `perSecond`; a request takes one token or is refused. Keys idle long enough to be full again are
// forgotten, so the map stays as small as the set of recent clients.
class RateLimiter {
  public:
    RateLimiter(double perSecond, double burst) : perSecond_(perSecond), burst_(burst) {}

    // True when `key` had a token at `now` (and it is taken).
    bool Take(const std::string& key, UtcMicros now);
    // Seconds until `key` has a token again (0 when it has one).
    int SecondsUntilToken(const std::string& key, UtcMicros now);

  private:
    struct Bucket {
        double tokens;
        UtcMicros at;
    };
    double Refilled(const Bucket& bucket, UtcMicros now) const;
    void ForgetFullBuckets(UtcMicros now);

    double perSecond_;
    double burst_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
    UtcMicros lastSweep_ = 0;
};

}  // namespace srv
