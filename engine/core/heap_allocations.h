#pragma once

#include <cstdint>

namespace eng {

// Heap allocations made through operator new, counted by the replaced allocation operators that the game,
// its tests and its benchmarks link (engine/core/counting_allocator.cpp): by the whole process, and by the
// calling thread. Both stay 0 in a program that does not link them.
int64_t HeapAllocations();
int64_t ThreadHeapAllocations();

}  // namespace eng
