/*
 * Limits requests per key without a timer: a bucket's tokens are worked out on demand from the
 * time since it was last updated. Both public calls hold the one mutex for their whole length, and
 * the private helpers rely on that.
 */
#include "server/core/token_bucket.h"

#include <algorithm>
#include <cmath>

namespace srv {

double RateLimiter::Refilled(const Bucket& bucket, UtcMicros now) const {
    const double seconds = static_cast<double>(std::max<UtcMicros>(0, now - bucket.at)) / 1e6;
    return std::min(burst_, bucket.tokens + seconds * perSecond_);
}

bool RateLimiter::Take(const std::string& key, UtcMicros now) {
    std::lock_guard lock(mutex_);
    ForgetFullBuckets(now);
    // A new key starts with a full burst, stamped now, so the refill below adds nothing to it.
    auto [it, added] = buckets_.try_emplace(key, Bucket{burst_, now});
    Bucket& bucket = it->second;
    bucket.tokens = Refilled(bucket, now);
    bucket.at = std::max(bucket.at, now);  // a clock stepping back must not earn tokens later
    if (bucket.tokens < 1.0) {
        return false;
    }
    bucket.tokens -= 1.0;
    return true;
}

int RateLimiter::SecondsUntilToken(const std::string& key, UtcMicros now) {
    std::lock_guard lock(mutex_);
    auto it = buckets_.find(key);
    if (it == buckets_.end()) {
        return 0;
    }
    const double missing = 1.0 - Refilled(it->second, now);
    // Rounded up so that waiting this long is enough: with 0.25 tokens and 0.5 a second, 0.75 /
    // 0.5 = 1.5 s becomes 2.
    return missing <= 0 ? 0 : static_cast<int>(std::ceil(missing / perSecond_));
}

void RateLimiter::ForgetFullBuckets(UtcMicros now) {
    const UtcMicros fullAfter = static_cast<UtcMicros>(burst_ / perSecond_ * 1e6);
    if (now - lastSweep_ < fullAfter) {
        return;
    }
    lastSweep_ = now;
    // A bucket left alone for burst / rate seconds is full again (burst 10 at 2 a second: 5 s), so
    // a fresh one made later is equal to it.
    std::erase_if(buckets_, [&](const auto& item) { return now - item.second.at >= fullAfter; });
}

}  // namespace srv
