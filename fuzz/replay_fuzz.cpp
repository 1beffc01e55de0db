// Any bytes as a replay file. Decoding must never crash, hang or reserve more than the bytes can hold; an
// error names what is wrong and an offset inside the input. The input is tried twice: as it is, and with
// its last eight bytes made the checksum of the rest, so that mutations reach the checks behind the
// checksum. A decoded replay encodes to bytes that decode to the same replay.
// Run: replay_fuzz -max_total_time=60 [corpus folder]
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "game/replay/fnv_hash.h"
#include "game/replay/replay_codec.h"

namespace {

using rr::replay::DecodeError;
using rr::replay::Replay;

void Check(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "replay decoder: %s\n", what);
        std::abort();
    }
}

bool Same(const Replay& a, const Replay& b) {
    if (a.inputs.size() != b.inputs.size()) {
        return false;
    }
    for (size_t i = 0; i < a.inputs.size(); ++i) {
        const auto& x = a.inputs[i];
        const auto& y = b.inputs[i];
        if (x.frame != y.frame || x.kind != y.kind || x.x != y.x || x.y != y.y || x.control != y.control) {
            return false;
        }
    }
    return a.gameVersion == b.gameVersion && a.sceneHash == b.sceneHash && a.setup.seed == b.setup.seed &&
           a.setup.unlockedTanks == b.setup.unlockedTanks && a.stepTicks == b.stepTicks &&
           a.controls == b.controls && a.claim.frames == b.claim.frames &&
           a.claim.eventHash == b.claim.eventHash && a.claim.checkpoints == b.claim.checkpoints;
}

void Try(const std::vector<uint8_t>& bytes) {
    const auto decoded = rr::replay::DecodeReplay(bytes);
    if (const auto* error = std::get_if<DecodeError>(&decoded)) {
        Check(!error->message.empty(), "an error without a message");
        Check(error->offset <= bytes.size() || bytes.size() > rr::replay::kMaxReplayBytes,
              "an error offset past the input");
        return;
    }
    const Replay& replay = std::get<Replay>(decoded);
    Check(replay.stepTicks.size() <= rr::replay::kMaxFrames, "more frames than the limit");
    Check(replay.claim.frames <= replay.stepTicks.size(), "a claim past the frames");
    const auto again = rr::replay::DecodeReplay(rr::replay::EncodeReplay(replay));
    Check(std::holds_alternative<Replay>(again), "a decoded replay does not decode once encoded");
    Check(Same(replay, std::get<Replay>(again)), "a decoded replay changes when encoded and decoded");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    Try(bytes);
    if (bytes.size() >= 12) {
        bytes.resize(bytes.size() - 8);
        const uint64_t sum = rr::replay::FnvAdd(rr::replay::kFnvOffset, bytes);
        for (int i = 0; i < 8; ++i) {
            bytes.push_back(static_cast<uint8_t>(sum >> (8 * i)));
        }
        Try(bytes);
    }
    return 0;
}
