#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace rr {

// The player's best daily run of one day, with its replay, as one stored value.
//
// Layout: the day (8 bytes little-endian, two's complement), the metres (8 bytes), then the replay. The
// run's ghost track (game/daily/ghost_track.h) is stored under a key of its own beside it.
struct StoredDailyBest {
    int64_t day = 0;
    int64_t metres = 0;
    std::vector<uint8_t> replay;
    std::vector<uint8_t> ghost;

    std::vector<uint8_t> Pack() const;
    // Nothing when the bytes are too short to hold a day and its metres.
    static std::optional<StoredDailyBest> Unpack(const std::vector<uint8_t>& bytes);
};

}  // namespace rr
