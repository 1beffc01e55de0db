/*
 * Gathers per-frame timings, heap allocation counts and live object samples during a run and turns
 * them into the text lines printed at its end. BeginFrame takes the clock and the allocation
 * counter, and EndFrame measures against both, so the two must be called in pairs around the
 * frame. SampleWorld depends on the frame count that EndFrame has just raised. The Format methods
 * leave the gathered figures as they are, so a report can be asked for more than once.
 */
#include "app/bench_report.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/heap_allocations.h"
#include "engine/platform/memory_use.h"
#include "engine/scene/engine.h"

namespace rr {
namespace {

// Takes the vector by value because nth_element reorders it. The rank is fraction times count,
// rounded down and held to the last element: of 200 values, 0.99 picks index 198, and 1.0 would
// give 200 and so picks 199, the maximum.
double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) {
        return 0;
    }
    const size_t index =
        std::min(values.size() - 1, static_cast<size_t>(fraction * static_cast<double>(values.size())));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(index), values.end());
    return values[index];
}

std::string FormatMillis(double millis) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", millis);
    return text;
}

}  // namespace

BenchReport::BenchReport(Clock::time_point processStart, Now now)
    : now_(now), processStart_(processStart), runStart_(now_()) {
    // A minute of frames at 60 Hz, times ten, before the vector ever grows inside a frame.
    frameMillis_.reserve(60 * 60 * 10);
    checkpointMillis_.reserve(10000);
}

void BenchReport::BeginFrame() {
    // The wall time of the report starts at the first frame, not at construction, so loading
    // between the two does not lower the simulation speed.
    frameStart_ = now_();
    if (frames_ == 0) {
        runStart_ = frameStart_;
    }
    frameStartAllocations_ = eng::HeapAllocations();
}

void BenchReport::EndFrame(double simulatedSeconds, bool drewPicture, bool inRun) {
    const auto now = now_();
    const double millis = std::chrono::duration<double, std::milli>(now - frameStart_).count();
    // Counted before the tests below, so frames_ is the 1-based number of the frame just measured:
    // frame 300 is the last warm-up frame and 301 the first measured one.
    ++frames_;
    frameMillisTotal_ += millis;
    simulated_ += simulatedSeconds;
    if (frames_ == 1) {
        firstFrameMillis_ = std::chrono::duration<double, std::milli>(now - processStart_).count();
    }
    if (drewPicture && firstPictureMillis_ < 0) {
        firstPictureMillis_ = std::chrono::duration<double, std::milli>(now - processStart_).count();
    }
    // The push comes before the allocation counter is read below, so a vector growing here would
    // be charged to the frame. Once the reserved room is full, further checkpoint frames are left
    // out.
    if (checkpointFrame_ && checkpointMillis_.size() < checkpointMillis_.capacity()) {
        checkpointMillis_.push_back(millis);
    }
    checkpointFrame_ = false;
    // Once set it stays set, and it is set before the comparison, so neither the first run's
    // frames nor the menus after it count as before the run.
    runBegun_ = runBegun_ || inRun;
    if (!runBegun_ && millis > longestBeforeRunMillis_) {
        longestBeforeRunMillis_ = millis;
        longestBeforeRunFrame_ = frames_;
    }
    if (frames_ == kWarmupFrames) {
        allocationsAtWarmup_ = eng::HeapAllocations();
    }
    if (frames_ > kWarmupFrames) {
        // Allocations since BeginFrame only: whatever is allocated between two frames, such as the
        // growth of liveObjects_, is not charged to either.
        const int64_t made = eng::HeapAllocations() - frameStartAllocations_;
        allocationsAfterWarmup_ += made;
        framesWithAllocations_ += made > 0;
        if (inRun) {
            ++runFrames_;
            runAllocations_ += made;
            runFramesWithAllocations_ += made > 0;
        }
        // Past the reserved room, frames no longer enter the percentiles, but the allocation
        // totals above go on counting them.
        if (frameMillis_.size() < frameMillis_.capacity()) {
            frameMillis_.push_back(millis);
        }
    }
}

std::string BenchReport::Format() const {
    const double wall = std::chrono::duration<double>(now_() - runStart_).count();
    // A run of 250 frames never leaves the warm-up and gives 0 here instead of -50; the average
    // per frame then prints as 0.
    const int64_t measured = std::max<int64_t>(0, frames_ - kWarmupFrames);
    const eng::PeakMemory memory = eng::MeasurePeakMemory();
    char text[768];
    // The strings built in the arguments live until the whole call has ended, so their c_str()
    // pointers hold while snprintf reads them.
    std::snprintf(
        text, sizeof text,
        "bench: frames %lld, simulated %.1f s in %.3f s wall of frames: %.0fx real time\n"
        "bench: frame cost after %lld warm-up frames: p50 %.3f ms, p99 %.3f ms, max %.3f ms\n"
        "bench: heap allocations after warm-up: %lld in %lld frames (%.3f per frame, %lld frames with any)\n"
        "bench: of those during runs: %lld in %lld frames (%lld frames with any)\n"
        "bench: start-up to first frame: %s\n"
        "bench: start-up to first drawn frame: %s\n"
        "bench: longest frame before the first run: %.3f ms (frame %lld of %lld)\n"
        "bench: frames with a checkpoint: %lld, median %.3f ms, worst %.3f ms\n"
        "bench: %s: %.1f MB\n",
        static_cast<long long>(frames_), simulated_, wall, wall > 0 ? simulated_ / wall : 0.0,
        static_cast<long long>(kWarmupFrames), Percentile(frameMillis_, 0.5), Percentile(frameMillis_, 0.99),
        Percentile(frameMillis_, 1.0), static_cast<long long>(allocationsAfterWarmup_),
        static_cast<long long>(measured),
        measured > 0 ? static_cast<double>(allocationsAfterWarmup_) / static_cast<double>(measured) : 0.0,
        static_cast<long long>(framesWithAllocations_), static_cast<long long>(runAllocations_),
        static_cast<long long>(runFrames_), static_cast<long long>(runFramesWithAllocations_),
        firstFrameMillis_ >= 0 ? (FormatMillis(firstFrameMillis_) + " ms").c_str() : "no frame",
        firstPictureMillis_ >= 0
            ? (std::to_string(static_cast<int>(firstPictureMillis_ + 0.5)) + " ms").c_str()
            : "no frame drawn",
        longestBeforeRunMillis_, static_cast<long long>(longestBeforeRunFrame_),
        static_cast<long long>(frames_), static_cast<long long>(checkpointMillis_.size()),
        Percentile(checkpointMillis_, 0.5), Percentile(checkpointMillis_, 1.0), memory.what,
        memory.megabytes);
    return text;
}

std::string BenchReport::FormatRecording(size_t replayBytes) const {
    // At least 1, so a report without frames divides by one. Both means cover the warm-up too: 2
    // us of recording in a mean frame of 400 us prints as 0.50 %.
    const double frames = static_cast<double>(std::max<int64_t>(1, frames_));
    const double recordingMicros = std::chrono::duration<double, std::micro>(recording_).count() / frames;
    const double frameMicros = frameMillisTotal_ * 1000.0 / frames;
    char text[256];
    std::snprintf(
        text, sizeof text,
        "bench: replay recording: %.3f us a frame, %.2f %% of the mean frame (%.3f ms); the session's "
        "replay %zu bytes\n",
        recordingMicros, frameMicros > 0 ? 100.0 * recordingMicros / frameMicros : 0.0, frameMicros / 1000.0,
        replayBytes);
    return text;
}

namespace {

// Counts the node itself and everything below it: a leaf gives 1, a root with two leaves gives 3.
int32_t CountNodes(const eng::Node& node) {
    int32_t count = 1;
    for (const auto& child : node.Children()) {
        count += CountNodes(*child);
    }
    return count;
}

}  // namespace

void BenchReport::SampleWorld(const eng::Engine& engine) {
    constexpr int64_t kSampleEveryFrames = 60;
    // The first sample is taken at frame 360, since frame 300 still belongs to the warm-up, then
    // at 420, 480 and so on.
    if (frames_ <= kWarmupFrames || frames_ % kSampleEveryFrames != 0) {
        return;
    }
    int32_t live = 0;
    for (const auto& root : engine.Roots()) {
        live += CountNodes(*root);
    }
    liveObjects_.push_back(live);
}

std::string BenchReport::FormatWorld() const {
    if (liveObjects_.empty()) {
        return {};
    }
    // Five samples split into two and three. A single one leaves the first half empty, so the
    // first sample stands in for its maximum; the second half then still holds that sample.
    const auto half = liveObjects_.begin() + static_cast<std::ptrdiff_t>(liveObjects_.size() / 2);
    const int32_t firstHalf =
        half == liveObjects_.begin() ? liveObjects_.front() : *std::max_element(liveObjects_.begin(), half);
    const int32_t secondHalf = *std::max_element(half, liveObjects_.end());
    char text[256];
    std::snprintf(
        text, sizeof text,
        "bench: live objects after warm-up: first %d, max %d in the first half, max %d in the second "
        "half, last %d (%zu samples)\n",
        liveObjects_.front(), firstHalf, secondHalf, liveObjects_.back(), liveObjects_.size());
    return text;
}

}  // namespace rr
