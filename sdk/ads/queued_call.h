#pragma once

#include "engine/tween/small_function.h"

namespace sdk {

// What the ad networks queue, their delayed jobs and raised events, kept inline: a std::function holds only
// 16 bytes of captures in place and allocates for more, once per queued call. Room for the largest of the
// networks' calls, a callback with an advert and an error. A capture of a const value cannot move, so
// copies of parameters are captured by name (`[error = error]`).
using QueuedCall = eng::SmallFunction<void(), 96>;

}  // namespace sdk
