#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {
class Engine;
}

namespace rr {

// Frame timings and allocations of a run, reported by --bench: simulation speed, frame cost percentiles,
// allocations per frame after warm-up, start-up to the first frame and to the first drawn frame, the longest
// frame before the first run (the launch scene, the switch to the play scene, the menu) and peak memory.
class BenchReport {
  public:
    using Clock = std::chrono::steady_clock;
    // Where the report reads the wall clock; tests give one that moves only when they say.
    using Now = Clock::time_point (*)();

    explicit BenchReport(Clock::time_point processStart, Now now = &Clock::now);

    void BeginFrame();
    // The frame being measured made a checkpoint: the report gives the median and worst of those frames.
    void MarkCheckpoint() { checkpointFrame_ = true; }
    // `inRun`: the frame belongs to a run (from the first shot to game over), where nothing may allocate;
    // collecting, checkpoints and adverts come between runs.
    void EndFrame(double simulatedSeconds, bool drewPicture, bool inRun);
    std::string Format() const;
    // What the last frame EndFrame measured took.
    double LastFrameMillis() const { return lastFrameMillis_; }
    // Time the replay recorder took for a frame (outside the engine's frame, measured by the app).
    void AddRecording(Clock::duration spent) { recording_ += spent; }
    // "bench: replay recording ..." : its mean cost per frame against the mean frame, and the replay's size.
    std::string FormatRecording(size_t replayBytes) const;
    // Every second of frames after warm-up, counts the scene's live objects (every node: pooled pieces,
    // effects, sounds, spawned map pieces), so a long session shows whether they stay bounded. Call after
    // EndFrame, outside the measured frame.
    void SampleWorld(const eng::Engine& engine);
    // "bench: live objects ..." with the first sample and the maxima of the session's two halves; empty
    // before any sample.
    std::string FormatWorld() const;

  private:
    static constexpr int64_t kWarmupFrames = 300;

    Now now_;
    Clock::time_point processStart_;
    Clock::time_point runStart_;
    Clock::time_point frameStart_;
    std::vector<double> frameMillis_;
    std::vector<double> checkpointMillis_;
    bool checkpointFrame_ = false;
    double simulated_ = 0;
    double firstFrameMillis_ = -1;
    double firstPictureMillis_ = -1;
    bool runBegun_ = false;
    double longestBeforeRunMillis_ = 0;
    int64_t longestBeforeRunFrame_ = 0;
    int64_t frames_ = 0;
    int64_t allocationsAtWarmup_ = 0;
    int64_t allocationsAfterWarmup_ = 0;
    int64_t frameStartAllocations_ = 0;
    int64_t framesWithAllocations_ = 0;
    int64_t runFrames_ = 0;
    int64_t runAllocations_ = 0;
    int64_t runFramesWithAllocations_ = 0;
    std::vector<int32_t> liveObjects_;
    Clock::duration recording_{};
    double frameMillisTotal_ = 0;
    double lastFrameMillis_ = 0;
};

}  // namespace rr
