/*
 * Coin arithmetic whose float results are clamped before they are cast, since casting an
 * out-of-range float to an integer is undefined.
 */
#include "game/data/coin_math.h"

#include <cmath>
#include <limits>

namespace rr {

int64_t TruncateCoins(float value) {
    constexpr float kMax = 9.2233720368547758e18f;  // 2^63, the first float past INT64_MAX
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= kMax) {
        return std::numeric_limits<int64_t>::max();
    }
    if (value <= -kMax) {
        return std::numeric_limits<int64_t>::min();
    }
    return static_cast<int64_t>(value);
}

int64_t MultiplyCoins(int64_t coins, float factor) {
    // A float holds 24 significant bits, so larger balances may be rounded first: 16,777,217 coins
    // become 16,777,216.
    return TruncateCoins(static_cast<float>(coins) * factor);
}

int64_t AddBonusCoins(float x, float factor) {
    const float bonus = x * factor;
    return TruncateCoins(x + bonus);
}

int64_t AddCoinsSaturating(int64_t a, int64_t b) {
    int64_t sum;
    if (__builtin_add_overflow(a, b, &sum)) {
        // Overflow needs operands of equal sign, so the sign of b alone tells which limit was
        // passed.
        return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    }
    return sum;
}

}  // namespace rr
