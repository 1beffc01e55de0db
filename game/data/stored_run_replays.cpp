/*
 * Packs the last and best replays into one value, and turns it back. The flag byte decides whether
 * the best replay follows or is copied from the last one when reading.
 */
#include "game/data/stored_run_replays.h"

#include <cstddef>

namespace rr {
namespace {

constexpr size_t kHeaderBytes = 5;

}  // namespace

std::vector<uint8_t> StoredRunReplays::Pack() const {
    // Two empty replays also count as equal. With last {7, 8} and best {9} the bytes are 0, 2, 0,
    // 0, 0, 7, 8, 9; with both {7, 8} they are 1, 2, 0, 0, 0, 7, 8.
    const bool bestIsLast = best == last;
    std::vector<uint8_t> bytes;
    bytes.reserve(kHeaderBytes + last.size() + (bestIsLast ? 0 : best.size()));
    bytes.push_back(bestIsLast ? 1 : 0);
    const auto length = static_cast<uint32_t>(last.size());
    for (int i = 0; i < 4; ++i) {
        bytes.push_back(static_cast<uint8_t>(length >> (8 * i)));
    }
    bytes.insert(bytes.end(), last.begin(), last.end());
    if (!bestIsLast) {
        bytes.insert(bytes.end(), best.begin(), best.end());
    }
    return bytes;
}

StoredRunReplays StoredRunReplays::Unpack(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < kHeaderBytes || bytes[0] > 1) {
        return {};
    }
    uint32_t length = 0;
    for (int i = 0; i < 4; ++i) {
        length |= static_cast<uint32_t>(bytes[1 + i]) << (8 * i);
    }
    // The size check above keeps this subtraction from wrapping. When the flag is 1, nothing may
    // follow the last replay, so the length must match exactly.
    if (length > bytes.size() - kHeaderBytes || (bytes[0] == 1 && length != bytes.size() - kHeaderBytes)) {
        return {};
    }
    StoredRunReplays replays;
    const auto lastBegin = bytes.begin() + kHeaderBytes;
    replays.last.assign(lastBegin, lastBegin + length);
    replays.best = bytes[0] == 1 ? replays.last : std::vector<uint8_t>(lastBegin + length, bytes.end());
    return replays;
}

}  // namespace rr
