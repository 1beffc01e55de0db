#pragma once

#include <optional>

#include "server/core/utc_clock.h"
#include "server/store/board_store.h"
#include "server/verify/run_verifier.h"

namespace srv {

// A replay may claim up to this much more game time than the real time between its ticket and its post:
// 2 s of network delay and clock steps, and 2 % for frame timing.
inline constexpr double kGameTimeToleranceSeconds = 2.0;
inline constexpr double kGameTimeToleranceRatio = 0.02;

// Whether a re-simulated run may count for `post`, made with `ticket` and received at `post.received`:
// nothing when it may, the refusal otherwise. Checks, in order: the claimed distance against the replay's
// and the re-simulated one, the road against the ticket's (for a daily road's ticket, the replay's day
// against the ticket's day), the game time against the real time.
std::optional<Refusal> JudgeRun(const Resimulated& run, const PostRecord& post, const RunTicket& ticket);

}  // namespace srv
