/*
 * Starts the game executable once, headless and on a fresh profile, then judges the run from the
 * lines it left on its error output. Numbers are cut out of those lines by the words in front of
 * them, so a reworded line breaks these checks.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/game_process.h"
#include "support/temp_dir.h"

namespace {

// A run driven past the first move of the world's origin: it gets there, its frames are costed by
// kilometre, and it allocates nothing on the way.
TEST(LongRunTest, ARunDrivenPastTheOriginsFirstMoveGetsThereWithoutAllocating) {
    test::TempDir dir;
    test::GameLaunch launch;
    launch.args = {"--headless",
                   "--quiet",
                   "--bench",
                   "--long-run",
                   "17",
                   "--profile",
                   (dir.Path() / "profile.db").string()};
    const test::GameResult run = test::RunGame(launch);
    ASSERT_TRUE(run.exited && run.exitCode == 0) << run.Describe();
    const auto reached = run.ErrLines("recoil-road: the long run reached ");
    ASSERT_EQ(reached.size(), 1u) << run.Describe();
    double metres = 0;
    // The 8 is the length of "reached ", so the scan begins at the number. If no number can be
    // read, metres stays 0 and fails the lower bound.
    std::sscanf(reached[0].c_str() + reached[0].find("reached ") + 8, "%lf", &metres);
    EXPECT_GE(metres, 17000);
    EXPECT_LT(metres, 17003);  // a frame's travel at most
    EXPECT_EQ(run.ErrLines("bench: frame cost in the kilometre to 1 km: ").size(), 1u) << run.Describe();
    EXPECT_EQ(run.ErrLines("bench: frame cost in the kilometre to 10 km: ").size(), 1u) << run.Describe();
    EXPECT_EQ(run.ErrLines("bench: frame cost in the kilometre to 100 km").size(), 0u) << run.Describe();
    const auto during = run.ErrLines("bench: of those during runs: ");
    ASSERT_EQ(during.size(), 1u) << run.Describe();
    // Starts at -1 so that a line that cannot be read does not pass as zero allocations.
    long long allocations = -1;
    long long frames = 0;
    std::sscanf(during[0].c_str() + during[0].find("runs: ") + 6, "%lld in %lld", &allocations, &frames);
    EXPECT_EQ(allocations, 0) << run.Describe();
    // Zero allocations would mean little over a handful of frames, so the count must also show a
    // long run.
    EXPECT_GT(frames, 11000) << run.Describe();
    EXPECT_TRUE(run.ErrLines("ran dry").empty()) << run.Describe();
}

}  // namespace
