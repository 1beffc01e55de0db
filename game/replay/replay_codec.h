#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "game/replay/replay.h"

namespace rr::replay {

// Limits a decoded replay keeps to: anything past them is refused before memory is reserved for it.
inline constexpr size_t kMaxReplayBytes = 4u << 20;
inline constexpr uint32_t kMaxFrames = 1u << 20;  // about 4.8 hours at 60 frames a second
inline constexpr uint32_t kMaxInputs = 1u << 20;

// Why bytes are not a replay: what is wrong and at which byte offset.
struct DecodeError {
    std::string message;
    size_t offset = 0;
};

std::vector<uint8_t> EncodeReplay(const Replay& replay);
// Never throws, never reads past `bytes`, never reserves more than the bytes can hold.
std::variant<Replay, DecodeError> DecodeReplay(std::span<const uint8_t> bytes);

}  // namespace rr::replay
