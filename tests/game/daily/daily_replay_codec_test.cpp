// A replay names the day of its session's daily runs; replays from before the daily road still read.
#include <gtest/gtest.h>

#include "game/replay/replay_codec.h"

namespace rr::replay {
namespace {

Replay OneFrame() {
    Replay r;
    r.gameVersion = "0.1";
    r.stepTicks = {1};
    r.claim.frames = 1;
    return r;
}

TEST(DailyReplayCodec, TheDayIsKeptAcrossTheClocksSpanAndRefusedOutsideIt) {
    struct Case {
        int64_t day;
        bool reads;
    };
    const Case cases[] = {
        {20'822, true}, {-719'528, true}, {2'932'896, true}, {-719'529, false}, {2'932'897, false},
    };
    for (const Case& c : cases) {
        Replay r = OneFrame();
        r.setup.hasDailyDay = true;
        r.setup.dailyDay = c.day;
        const auto decoded = DecodeReplay(EncodeReplay(r));
        ASSERT_EQ(std::holds_alternative<Replay>(decoded), c.reads) << c.day;
        if (c.reads) {
            EXPECT_TRUE(std::get<Replay>(decoded).setup.hasDailyDay);
            EXPECT_EQ(std::get<Replay>(decoded).setup.dailyDay, c.day);
        } else {
            EXPECT_NE(std::get<DecodeError>(decoded).message.find("the daily road's day"), std::string::npos)
                << std::get<DecodeError>(decoded).message;
        }
    }
}

TEST(DailyReplayCodec, AReplayWithoutADayHasNone) {
    Replay withoutDay = OneFrame();
    const auto decoded = DecodeReplay(EncodeReplay(withoutDay));
    ASSERT_TRUE(std::holds_alternative<Replay>(decoded));
    EXPECT_FALSE(std::get<Replay>(decoded).setup.hasDailyDay);
}

// A replay kept by a build from before the daily road (version 1) is read as it was, with no day.
TEST(DailyReplayCodec, AVersionOneReplayStillReads) {
    Replay old = OneFrame();
    old.version = 1;
    old.setup.seed = 77;
    old.claim.metres = 42;
    const std::vector<uint8_t> bytes = EncodeReplay(old);
    Replay now = old;
    now.version = kFormatVersion;
    EXPECT_EQ(bytes.size() + 2, EncodeReplay(now).size());  // the day's flag and value
    const auto decoded = DecodeReplay(bytes);
    ASSERT_TRUE(std::holds_alternative<Replay>(decoded)) << std::get<DecodeError>(decoded).message;
    EXPECT_EQ(std::get<Replay>(decoded).version, 1u);
    EXPECT_EQ(std::get<Replay>(decoded).setup.seed, 77u);
    EXPECT_EQ(std::get<Replay>(decoded).claim.metres, 42);
    EXPECT_FALSE(std::get<Replay>(decoded).setup.hasDailyDay);
}

}  // namespace
}  // namespace rr::replay
