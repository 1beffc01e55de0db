/*
 * Subtracts a saved per-thread allocation total from the current one, so count on the thread that
 * made or reset the counter.
 */
#include "support/allocation_counter.h"

#include "engine/core/heap_allocations.h"

namespace test {

AllocationCounter::AllocationCounter() : start_(eng::ThreadHeapAllocations()) {}
AllocationCounter::~AllocationCounter() = default;
int64_t AllocationCounter::Count() const {
    return eng::ThreadHeapAllocations() - start_;
}
void AllocationCounter::Reset() {
    start_ = eng::ThreadHeapAllocations();
}

}  // namespace test
