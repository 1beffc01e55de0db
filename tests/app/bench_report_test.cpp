#include "app/bench_report.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <utility>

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

// Only the frames marked as making a checkpoint count, the first ones included (a session's first
// collect may come during warm-up), and the mark is for one frame.
TEST(BenchReportTest, GivesTheMedianAndWorstOfTheCheckpointFrames) {
    BenchReport report(fakeNow, &FakeNow);
    const std::pair<int, bool> frames[] = {{9, true}, {30, false}, {2, true}, {40, false}, {4, true}};
    for (const auto& [millis, checkpoint] : frames) {
        report.BeginFrame();
        if (checkpoint) {
            report.MarkCheckpoint();
        }
        fakeNow += std::chrono::milliseconds(millis);
        report.EndFrame(1.0 / 60, false, false);
    }
    const std::string text = report.Format();
    EXPECT_NE(text.find("bench: frames with a checkpoint: 3, median 4.000 ms, worst 9.000 ms\n"),
              std::string::npos)
        << text;
}

}  // namespace
}  // namespace rr
