#include "app/bench_report.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace rr {
namespace {

struct Frame {
    int millis;
    bool inRun;
};

// The report's wall clock, moved by hand.
BenchReport::Clock::time_point fakeNow{};
BenchReport::Clock::time_point FakeNow() {
    return fakeNow;
}

TEST(BenchReportTest, NamesTheLongestFrameBeforeTheFirstRunAndNoLaterOne) {
    BenchReport report(fakeNow, &FakeNow);
    // Start-up, a slow scene switch, the menu, then a slower frame in the run and one after it.
    const Frame frames[] = {{0, false}, {25, false}, {0, false}, {60, true}, {40, false}};
    for (const Frame& frame : frames) {
        report.BeginFrame();
        fakeNow += std::chrono::milliseconds(frame.millis);
        report.EndFrame(1.0 / 60, false, frame.inRun);
    }
    const std::string text = report.Format();
    const size_t at = text.find("bench: longest frame before the first run: ");
    ASSERT_NE(at, std::string::npos) << text;
    double millis = 0;
    long long frame = 0;
    long long total = 0;
    ASSERT_EQ(std::sscanf(text.c_str() + at,
                          "bench: longest frame before the first run: %lf ms (frame %lld of %lld)", &millis,
                          &frame, &total),
              3)
        << text;
    EXPECT_EQ(frame, 2);
    EXPECT_EQ(total, 5);
    EXPECT_DOUBLE_EQ(millis, 25);
}

// After the warm-up: frame costs 1..200 ms in a scrambled order, and frames that allocate once, twice or
// not at all, in runs and out of them.
TEST(BenchReportTest, PercentilesAndAllocationsCountOnlyFramesAfterTheWarmUp) {
    BenchReport report(fakeNow, &FakeNow);
    std::vector<std::unique_ptr<int>> kept;
    kept.reserve(1000);
    for (int i = 0; i < 300; ++i) {  // the warm-up the report names
        report.BeginFrame();
        kept.push_back(std::make_unique<int>(0));   // warm-up allocations are not counted
        fakeNow += std::chrono::milliseconds(500);  // nor their cost
        report.EndFrame(1.0 / 60, false, false);
    }
    for (int i = 0; i < 200; ++i) {
        report.BeginFrame();
        const int kind =
            i % 4;  // 0: one allocation in a run, 1: one outside, 2: two in a run, 3: none in a run
        for (int k = 0; k < (kind == 2 ? 2 : kind == 3 ? 0 : 1); ++k) {
            kept.push_back(std::make_unique<int>(i));
        }
        fakeNow += std::chrono::milliseconds(i * 37 % 200 + 1);
        report.EndFrame(1.0 / 60, false, kind != 1);
    }
    const std::string text = report.Format();
    double p50 = 0, p99 = 0, max = 0;
    long long warmUp = 0;
    const size_t cost = text.find("bench: frame cost");
    ASSERT_NE(cost, std::string::npos) << text;
    ASSERT_EQ(std::sscanf(text.c_str() + cost,
                          "bench: frame cost after %lld warm-up frames: p50 %lf ms, p99 %lf ms, max %lf ms",
                          &warmUp, &p50, &p99, &max),
              4)
        << text;
    EXPECT_EQ(warmUp, 300);
    EXPECT_DOUBLE_EQ(p50, 101);
    EXPECT_DOUBLE_EQ(p99, 199);
    EXPECT_DOUBLE_EQ(max, 200);
    long long all = 0, frames = 0, withAny = 0, inRuns = 0, runFrames = 0, runWithAny = 0;
    double perFrame = 0;
    const size_t heap = text.find("bench: heap allocations");
    ASSERT_NE(heap, std::string::npos) << text;
    ASSERT_EQ(
        std::sscanf(text.c_str() + heap,
                    "bench: heap allocations after warm-up: %lld in %lld frames (%lf per frame, %lld frames "
                    "with any)\nbench: of those during runs: %lld in %lld frames (%lld frames with any)",
                    &all, &frames, &perFrame, &withAny, &inRuns, &runFrames, &runWithAny),
        7)
        << text;
    EXPECT_EQ(all, 200);
    EXPECT_EQ(frames, 200);
    EXPECT_DOUBLE_EQ(perFrame, 1.0);
    EXPECT_EQ(withAny, 150);
    EXPECT_EQ(inRuns, 150);
    EXPECT_EQ(runFrames, 150);
    EXPECT_EQ(runWithAny, 100);
}

TEST(BenchReportTest, AFrameDrawnAtOnceIsTheFirstPictureAndNoneDrawnIsSaid) {
    BenchReport drawn(fakeNow, &FakeNow);
    drawn.BeginFrame();
    drawn.EndFrame(1.0 / 60, true, false);
    EXPECT_NE(drawn.Format().find("bench: start-up to first drawn frame: 0 ms\n"), std::string::npos)
        << drawn.Format();
    BenchReport undrawn(fakeNow, &FakeNow);
    undrawn.BeginFrame();
    undrawn.EndFrame(1.0 / 60, false, false);
    EXPECT_NE(undrawn.Format().find("bench: start-up to first drawn frame: no frame drawn\n"),
              std::string::npos)
        << undrawn.Format();
}

}  // namespace
}  // namespace rr
