/*
 * Checks that a daily best survives being packed into bytes and read back, and that input shorter
 * than its 16-byte head gives no record.
 */
#include "game/data/stored_daily_best.h"

#include <gtest/gtest.h>

namespace rr {
namespace {

TEST(StoredDailyBest, KeepsTheDayTheMetresAndTheReplay) {
    // Covers a negative day, the largest metres and an empty replay.
    const StoredDailyBest cases[] = {
        {20'822, 201, {1, 2, 3}, {}},
        {-719'528, 0, {}, {}},
        {2'932'896, INT64_MAX, {0xFF}, {}},
    };
    for (const StoredDailyBest& c : cases) {
        const std::vector<uint8_t> packed = c.Pack();
        EXPECT_EQ(packed.size(), 16 + c.replay.size());
        const auto back = StoredDailyBest::Unpack(packed);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->day, c.day);
        EXPECT_EQ(back->metres, c.metres);
        EXPECT_EQ(back->replay, c.replay);
    }
}

TEST(StoredDailyBest, BytesTooShortForTheDayAndMetresReadAsNone) {
    EXPECT_FALSE(StoredDailyBest::Unpack({}));
    EXPECT_FALSE(StoredDailyBest::Unpack(std::vector<uint8_t>(15, 1)));
    // Exactly the head: a valid record whose replay is empty.
    EXPECT_TRUE(StoredDailyBest::Unpack(std::vector<uint8_t>(16, 1)));
}

}  // namespace
}  // namespace rr
