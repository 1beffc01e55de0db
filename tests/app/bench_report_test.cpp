#include "app/bench_report.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>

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

TEST(BenchReportTest, StartUpIsTheProcessStartToTheEndOfTheFirstFrameAndOfTheFirstPicture) {
    const BenchReport::Clock::time_point processStart = fakeNow;
    fakeNow += std::chrono::microseconds(12300);
    BenchReport report(processStart, &FakeNow);
    EXPECT_NE(report.Format().find("bench: start-up to first frame: no frame\n"), std::string::npos);
    // Two frames without a picture, then one with.
    for (const bool drew : {false, false, true}) {
        report.BeginFrame();
        fakeNow += std::chrono::milliseconds(4);
        report.EndFrame(1.0 / 60, drew, false);
    }
    const std::string text = report.Format();
    EXPECT_NE(text.find("bench: start-up to first frame: 16.3 ms\n"), std::string::npos) << text;
    EXPECT_NE(text.find("bench: start-up to first drawn frame: 24 ms\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace rr
