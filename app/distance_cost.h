#pragma once

#include <array>
#include <string>
#include <vector>

namespace rr {

// Frame cost against distance, for a run driven far (--long-run): the frames of the kilometre that ends at
// 1, 10, 100, ... km along, each kilometre's mean and 99th percentile, and how they compare with the first
// kilometre's. Room for every frame is made up front, so adding allocates nothing.
class DistanceCost {
  public:
    // Kilometres ending at 1, 10, ..., 10^(kWindows-1) km.
    static constexpr int kWindows = 7;
    // Frames a kilometre takes at the slowest that still counts (1 m a frame); more are left out.
    static constexpr size_t kMostFramesPerWindow = 1000;

    DistanceCost();

    // A frame of a run that ended `metres` along (world x) and took `millis`.
    void Add(double metres, double millis);
    // "bench: frame cost in the kilometre to N km: ..." per kilometre seen; empty before any.
    std::string Format() const;

  private:
    std::array<std::vector<double>, kWindows> windows_;
};

}  // namespace rr
