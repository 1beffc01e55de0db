/*
 * Checks the byte form of the last and best run replays: both survive a round trip, equal ones are
 * stored once, and bytes that break the layout give two empty replays.
 */
#include "game/data/stored_run_replays.h"

#include <gtest/gtest.h>

namespace rr {
namespace {

TEST(StoredRunReplays, PacksTheBestOnceWhenItIsTheLast) {
    const std::vector<uint8_t> a = {1, 2, 3};
    const std::vector<uint8_t> b = {9, 8};
    struct Case {
        std::vector<uint8_t> last;
        std::vector<uint8_t> best;
        size_t packedSize;
    };
    // A head of 5 bytes comes first: {a, b} takes 5 + 3 + 2 = 10, while {a, a} stores one copy and
    // takes 8.
    const Case cases[] = {
        {a, a, 5 + 3}, {a, b, 5 + 3 + 2}, {a, {}, 5 + 3}, {{}, b, 5 + 2}, {{}, {}, 5},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> packed = StoredRunReplays{c.last, c.best}.Pack();
        EXPECT_EQ(packed.size(), c.packedSize);
        const StoredRunReplays back = StoredRunReplays::Unpack(packed);
        EXPECT_EQ(back.last, c.last);
        EXPECT_EQ(back.best, c.best);
    }
}

TEST(StoredRunReplays, BytesOffTheLayoutReadAsNone) {
    // Nine bytes: the head, with the length 3 at index 1, then 1 2 3 and 4.
    const std::vector<uint8_t> good = StoredRunReplays{{1, 2, 3}, {4}}.Pack();
    std::vector<uint8_t> flag = good;
    flag[0] = 2;
    std::vector<uint8_t> tooLong = good;
    tooLong[1] = 5;  // the last would run one byte past the end
    std::vector<uint8_t> sameButMore = StoredRunReplays{{1, 2, 3}, {1, 2, 3}}.Pack();
    // With equal replays nothing may follow the single copy.
    sameButMore.push_back(7);
    std::vector<uint8_t> fits = good;
    fits[1] = 4;  // the last takes every byte: the best is empty
    for (const auto& bytes : {std::vector<uint8_t>{1, 0, 0, 0}, flag, tooLong, sameButMore}) {
        const StoredRunReplays none = StoredRunReplays::Unpack(bytes);
        EXPECT_TRUE(none.last.empty() && none.best.empty());
    }
    const StoredRunReplays edge = StoredRunReplays::Unpack(fits);
    EXPECT_EQ(edge.last, (std::vector<uint8_t>{1, 2, 3, 4}));
    EXPECT_TRUE(edge.best.empty());
}

}  // namespace
}  // namespace rr
