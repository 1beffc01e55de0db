#pragma once

#include <cstdint>
#include <random>

namespace eng {

// The one seeded generator of a run. The mapping to ranges is our own, so a seed gives the same
// sequence with every standard library.
class Random {
  public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }

    void Seed(uint64_t seed);
    uint64_t Seed() const { return seed_; }

    // Integer in [min, max); returns min when the range is empty.
    int Range(int min, int max);
    // Float in [min, max].
    float Range(float min, float max);
    // Float in [0, 1].
    float Value();
    uint32_t NextU32() { return static_cast<uint32_t>(engine_()); }

  private:
    uint64_t seed_ = 1;
    std::mt19937_64 engine_;
};

}  // namespace eng
