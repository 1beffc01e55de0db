#pragma once

#include <future>

namespace eng {

// How many threads the process can run at once: the CPUs it may use on a desktop (its affinity mask); 1 in a
// browser page, which is not served cross-origin isolated and so has no shared memory for threads.
int HardwareThreads();

// How std::async runs work meant for the background: on a thread of its own on a desktop; in a browser
// page, deferred until the caller first waits for (or polls) the result, on the caller's thread.
std::launch BackgroundLaunch();

}  // namespace eng
