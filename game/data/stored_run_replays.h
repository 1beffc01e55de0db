#pragma once

#include <cstdint>
#include <vector>

namespace rr {

// The profile's two replays as one stored value: a disk with little room left takes one value's pages per
// checkpoint, and the best run, most often also the last one, is stored once.
//
// Layout: a byte (1: the best is the last), the last replay's length as 4 bytes little-endian, the last
// replay, then the best replay unless it is the last.
struct StoredRunReplays {
    std::vector<uint8_t> last;
    std::vector<uint8_t> best;

    std::vector<uint8_t> Pack() const;
    // Whatever does not follow the layout reads as no replays: the replays check themselves when played.
    static StoredRunReplays Unpack(const std::vector<uint8_t>& bytes);
};

}  // namespace rr
