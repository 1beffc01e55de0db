/*
 * Sorts frame times into windows by the distance reached and reports each window that has frames
 * against the first. Add picks the window and Format reduces it to a mean and a 99th percentile.
 */
#include "app/distance_cost.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace rr {
namespace {

struct Cost {
    double mean = 0;
    double p99 = 0;
};

// Needs at least one value; Format passes only windows that have some. The copy is reordered by
// nth_element.
Cost CostOf(std::vector<double> millis) {
    Cost cost;
    cost.mean = std::accumulate(millis.begin(), millis.end(), 0.0) / static_cast<double>(millis.size());
    const size_t index =
        std::min(millis.size() - 1, static_cast<size_t>(0.99 * static_cast<double>(millis.size())));
    std::nth_element(millis.begin(), millis.begin() + static_cast<std::ptrdiff_t>(index), millis.end());
    cost.p99 = millis[index];
    return cost;
}

}  // namespace

DistanceCost::DistanceCost() {
    for (auto& window : windows_) {
        window.reserve(kMostFramesPerWindow);
    }
}

void DistanceCost::Add(double metres, double millis) {
    double end = 1000;
    for (auto& window : windows_) {
        // Window 0 takes 0 to 1000 m, window 1 takes 9000 to 10000 m, window 2 takes 99000 to
        // 100000 m. A frame at 5000 m falls in none and is dropped.
        if (metres >= end - 1000 && metres < end) {
            if (window.size() < kMostFramesPerWindow) {
                window.push_back(millis);
            }
            return;
        }
        end *= 10;
    }
}

std::string DistanceCost::Format() const {
    std::string text;
    // Without the first kilometre there is nothing to compare with, so no line is given at all.
    if (windows_[0].empty()) {
        return text;
    }
    const Cost first = CostOf(windows_[0]);
    double km = 1;
    for (const auto& window : windows_) {
        if (!window.empty()) {
            const Cost cost = CostOf(window);
            char line[256];
            std::snprintf(
                line, sizeof line,
                "bench: frame cost in the kilometre to %.0f km: mean %.4f ms, p99 %.4f ms (%zu frames); "
                "%.2fx and %.2fx the first kilometre's\n",
                km, cost.mean, cost.p99, window.size(), cost.mean / first.mean, cost.p99 / first.p99);
            text += line;
        }
        km *= 10;
    }
    return text;
}

}  // namespace rr
