/*
 * Asks getrusage for the peak; Linux counts ru_maxrss in kilobytes, hence one division.
 */
#include <sys/resource.h>

#include "engine/platform/memory_use.h"

namespace eng {

PeakMemory MeasurePeakMemory() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return {static_cast<double>(usage.ru_maxrss) / 1024.0, "peak resident memory"};
}

}  // namespace eng
