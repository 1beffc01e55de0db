/*
 * Packs a daily best into a 16-byte header followed by the replay, and reads it back. The replay
 * has no stored length: it is whatever follows the header. The ghost is left out of the bytes, so
 * an unpacked value has an empty one.
 */
#include "game/data/stored_daily_best.h"

namespace rr {
namespace {

constexpr size_t kHeaderBytes = 16;

void PutWord(std::vector<uint8_t>& out, int64_t value) {
    // Shifting the unsigned form gives the same bytes on any machine: 258 becomes 2, 1 and six
    // zeros, -1 eight bytes of 255.
    const auto bits = static_cast<uint64_t>(value);
    for (int i = 0; i < 8; ++i) {
        out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
    }
}

// Needs eight bytes from `at` on; Unpack checks the size first.
int64_t GetWord(const std::vector<uint8_t>& in, size_t at) {
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) {
        bits |= static_cast<uint64_t>(in[at + static_cast<size_t>(i)]) << (8 * i);
    }
    return static_cast<int64_t>(bits);
}

}  // namespace

std::vector<uint8_t> StoredDailyBest::Pack() const {
    std::vector<uint8_t> bytes;
    bytes.reserve(kHeaderBytes + replay.size());
    PutWord(bytes, day);
    PutWord(bytes, metres);
    bytes.insert(bytes.end(), replay.begin(), replay.end());
    return bytes;
}

std::optional<StoredDailyBest> StoredDailyBest::Unpack(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < kHeaderBytes) {
        return std::nullopt;
    }
    StoredDailyBest best{GetWord(bytes, 0), GetWord(bytes, 8), {}, {}};
    best.replay.assign(bytes.begin() + kHeaderBytes, bytes.end());
    return best;
}

}  // namespace rr
