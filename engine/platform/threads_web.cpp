/*
 * Answers for a single-threaded page: one thread, with async work put off until its result is
 * wanted.
 */
#include "engine/platform/threads.h"

namespace eng {

int HardwareThreads() {
    return 1;
}

std::launch BackgroundLaunch() {
    return std::launch::deferred;
}

}  // namespace eng
