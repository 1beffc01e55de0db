#include <sched.h>

#include <algorithm>
#include <thread>

#include "engine/platform/threads.h"

namespace eng {

int HardwareThreads() {
    // The CPUs this process may run on (taskset, a container's cpuset), not every core of the machine.
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        return std::max(1, CPU_COUNT(&allowed));
    }
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

std::launch BackgroundLaunch() {
    return std::launch::async;
}

}  // namespace eng
