/*
 * Reports at least one thread, since hardware_concurrency may return 0 when the count is unknown.
 */
#include <algorithm>
#include <thread>

#include "engine/platform/threads.h"

namespace eng {

int HardwareThreads() {
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

std::launch BackgroundLaunch() {
    return std::launch::async;
}

}  // namespace eng
