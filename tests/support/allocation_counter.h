#pragma once

#include <cstdint>

namespace test {

// Counts heap allocations made through operator new on this thread while a counter lives. Every test
// executable replaces the global allocation operators once (allocation_counter.cpp), all variants alike,
// so sanitizers see matching pairs.
class AllocationCounter {
  public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    int64_t Count() const;
    void Reset();

  private:
    int64_t start_;
};

}  // namespace test
