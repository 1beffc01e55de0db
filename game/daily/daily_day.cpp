#include "game/daily/daily_day.h"

#include <chrono>
#include <cstdio>

namespace rr::daily {

int64_t UtcDay(int64_t utcMicros) {
    constexpr int64_t kMicrosPerDay = 86'400'000'000;
    const int64_t day = utcMicros / kMicrosPerDay;
    return utcMicros % kMicrosPerDay < 0 ? day - 1 : day;
}

uint64_t DailySeed(int64_t day) {
    // splitmix64's finaliser over the day, offset by a constant of our own so that day 0 is not seed 0.
    uint64_t z = static_cast<uint64_t>(day) + 0x52524441494C5952ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::string DayText(int64_t day) {
    using namespace std::chrono;
    const year_month_day date{sys_days{days{day}}};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

}  // namespace rr::daily
