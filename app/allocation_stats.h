#pragma once

#include <atomic>
#include <cstdint>

namespace rr {

// Heap allocations made through operator new by the whole process so far. The game's executable replaces
// the allocation operators (process_allocations.cpp) to count into this, so the --bench report can show
// allocations per frame; elsewhere it stays 0.
extern std::atomic<int64_t> heapAllocationCount;
int64_t HeapAllocations();

}  // namespace rr
