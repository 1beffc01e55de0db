#pragma once

#include <cstdint>

namespace rr {

// Coin and price arithmetic: the product is taken in single precision and truncated toward zero to a
// 64-bit integer. Products beyond the 64-bit range saturate instead of overflowing.
int64_t TruncateCoins(float value);
int64_t MultiplyCoins(int64_t coins, float factor);
// x + x * factor, with the sum formed in single precision before truncation.
int64_t AddBonusCoins(float x, float factor);
// a + b, saturating at the 64-bit limits.
int64_t AddCoinsSaturating(int64_t a, int64_t b);

}  // namespace rr
