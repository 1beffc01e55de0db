#pragma once

#include <cstdint>

namespace test {

// Counts heap allocations made through operator new on this thread since the counter was made (or reset).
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
