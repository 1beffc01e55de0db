/*
 * Keeps one atomic tally, read relaxed because it orders no other data.
 */
#include "app/allocation_stats.h"

namespace rr {

std::atomic<int64_t> heapAllocationCount{0};

int64_t HeapAllocations() {
    return heapAllocationCount.load(std::memory_order_relaxed);
}

}  // namespace rr
