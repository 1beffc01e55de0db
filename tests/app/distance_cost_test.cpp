/*
 * Feeds hand-made frame costs to DistanceCost and checks the text its Format returns, since the
 * windows, means and percentiles are seen only through that report. Each test starts from a new
 * DistanceCost, and most put frames in the first kilometre because the other windows' ratios are
 * taken against it.
 */
#include "app/distance_cost.h"

#include <gtest/gtest.h>

#include <string>

#include "support/allocation_counter.h"

namespace rr {
namespace {

// Each kilometre is the one that ends at 1, 10, 100, ... km: frames just inside it count, those just
// outside do not.
TEST(DistanceCostTest, AFrameCountsInTheKilometreItsDistanceIsIn) {
    struct Case {
        double metres;
        const char* kilometre;  // nullptr: in none
    };
    const Case cases[] = {
        {0, "to 1 km"},           {999.99, "to 1 km"},          {1000, nullptr},
        {8999.99, nullptr},       {9000, "to 10 km"},           {9999.99, "to 10 km"},
        {10000, nullptr},         {99000, "to 100 km"},         {999000, "to 1000 km"},
        {999999.9, "to 1000 km"}, {999999000, "to 1000000 km"}, {1e9, nullptr},
    };
    for (const Case& c : cases) {
        DistanceCost cost;
        cost.Add(0, 1);  // the first kilometre, to compare with
        cost.Add(c.metres, 2);
        const std::string text = cost.Format();
        const std::string first = "the kilometre to 1 km: mean ";
        if (!c.kilometre) {
            EXPECT_NE(text.find(first + "1.0000 ms, p99 1.0000 ms (1 frames)"), std::string::npos)
                << c.metres;
            // Every window's label starts with this prefix, so finding it at the same place from
            // both ends means that no second window was reported.
            EXPECT_EQ(text.find("the kilometre to 1"), text.rfind("the kilometre to 1")) << text;
        } else if (std::string(c.kilometre) == "to 1 km") {
            // Both frames share the window here: (1 + 2) / 2 = 1.5, and the 99th percentile of two
            // frames is the larger.
            EXPECT_NE(text.find(first + "1.5000 ms, p99 2.0000 ms (2 frames)"), std::string::npos) << text;
        } else {
            EXPECT_NE(text.find(std::string("the kilometre ") + c.kilometre +
                                ": mean 2.0000 ms, p99 2.0000 ms (1 frames); 2.00x and 2.00x the first"),
                      std::string::npos)
                << c.metres << "\n"
                << text;
        }
    }
}

TEST(DistanceCostTest, TheMeanAndThe99thPercentileOfAKilometre) {
    DistanceCost cost;
    for (int i = 0; i < 100; ++i) {
        cost.Add(500, 1);
    }
    for (int i = 0; i < 98; ++i) {
        cost.Add(99500, 1);
    }
    // The sum is 98 + 5 + 11 = 114 over 100 frames, hence 1.14; the 5 would show up as the p99 if
    // the rank were one too low.
    cost.Add(99500, 5);
    cost.Add(99500, 11);  // of 100 frames the 99th percentile is the 100th, as in the rest of the report
    EXPECT_EQ(
        cost.Format(),
        "bench: frame cost in the kilometre to 1 km: mean 1.0000 ms, p99 1.0000 ms (100 frames); 1.00x and "
        "1.00x the first kilometre's\n"
        "bench: frame cost in the kilometre to 100 km: mean 1.1400 ms, p99 11.0000 ms (100 frames); "
        "1.14x and 11.00x the first kilometre's\n");
}

TEST(DistanceCostTest, NothingBeforeTheFirstKilometreAndNoAllocationWhileAdding) {
    DistanceCost cost;
    cost.Add(9500, 1);
    // 9500 m lies in the window to 10 km, but without a first kilometre there is nothing to
    // compare it with.
    EXPECT_EQ(cost.Format(), "");
    test::AllocationCounter allocations;
    // Five frames past the cap must neither allocate nor raise the reported count.
    for (size_t i = 0; i < DistanceCost::kMostFramesPerWindow + 5; ++i) {
        cost.Add(500, 1);
    }
    // Read before Format is called, so that building the report's string is not counted.
    EXPECT_EQ(allocations.Count(), 0);
    EXPECT_NE(cost.Format().find("(1000 frames)"), std::string::npos);
}

}  // namespace
}  // namespace rr
