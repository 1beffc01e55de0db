#pragma once

#include <cstdint>
#include <string>

namespace rr::daily {

// The daily road's day: whole UTC days since 1970-01-01 (negative before it), and what it is built from.
int64_t UtcDay(int64_t utcMicros);
// The seed of a day's road: the same for every player on that UTC date, unrelated from one day to the next
// (docs/daily-road.md).
uint64_t DailySeed(int64_t day);
// The day as YYYY-MM-DD.
std::string DayText(int64_t day);

}  // namespace rr::daily
