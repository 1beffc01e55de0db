#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace rr::replay {

// 64-bit FNV-1a: the replay's event hash and its checksum. Not a defence against forgery, only against
// damage; a server that must trust a replay re-simulates it.
inline constexpr uint64_t kFnvOffset = 0xcbf29ce484222325ull;

inline uint64_t FnvAdd(uint64_t hash, std::span<const uint8_t> bytes) {
    for (uint8_t byte : bytes) {
        hash = (hash ^ byte) * 0x100000001b3ull;
    }
    return hash;
}

inline uint64_t FnvAdd(uint64_t hash, std::string_view text) {
    return FnvAdd(hash, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

}  // namespace rr::replay
