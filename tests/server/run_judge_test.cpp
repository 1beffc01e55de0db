/*
 * Feeds srv::JudgeRun a table of re-simulated runs, posts and tickets, and checks the refusal code
 * of each or that there is none. One loop builds all three inputs from a row, against a ticket
 * that varies only in its day: its road seed is 7 and it is issued at 5000 s. No server process or
 * store takes part.
 */
#include <gtest/gtest.h>

#include "server/verify/run_judge.h"

namespace {

constexpr srv::UtcMicros kSecond = 1000000;

// Rows fill this by position, so a new field belongs at the end with a default, or the values of
// existing rows shift. The three distances are separate because a run counts only when they agree:
// posted goes into the post, claimed into the replay's claim and reached into the re-simulated
// result.
struct Case {
    const char* what;
    int64_t posted;
    int64_t claimed;
    int64_t reached;
    uint64_t seed;
    double gameSeconds;
    double realSeconds;
    const char* refusal;  // "" when the run counts
    bool dailyRoad = false;
    int64_t replayDay = 0;                            // the daily road's day the replay played
    std::optional<int64_t> ticketDay = std::nullopt;  // a daily road's ticket, for this day
};

TEST(JudgeRun, RefusesAChangedResultAPickedRoadAndSlowedTime) {
    // 100 s of real time allow 100 * 1.02 + 2 = 104 s of game time.
    const Case cases[] = {
        {"a true run", 120, 120, 120, 7, 60, 100, ""},
        {"posted distance edited", 121, 120, 120, 7, 60, 100, "changed_result"},
        {"claim inside the replay edited", 121, 121, 120, 7, 60, 100, "changed_result"},
        {"a tap changed", 120, 120, 119, 7, 60, 100, "changed_result"},
        {"another road", 120, 120, 120, 8, 60, 100, "picked_road"},
        {"the daily road, whose road is its day's", 120, 120, 120, 7, 60, 100, "picked_road", true},
        {"game time at the tolerance", 120, 120, 120, 7, 104, 100, ""},
        {"game time past the tolerance", 120, 120, 120, 7, 104.001, 100, "slowed_time"},
        {"a fast post right after the ticket", 0, 0, 0, 7, 2, 0, ""},
        {"game time with no real time", 0, 0, 0, 7, 2.001, 0, "slowed_time"},
        // A daily road's ticket: the road is the ticket's day's, whatever seed the session had.
        {"the ticket's day's daily road", 120, 120, 120, 99, 60, 100, "", true, 20'822, 20'822},
        {"the day before's", 120, 120, 120, 7, 60, 100, "other_day", true, 20'821, 20'822},
        {"the day after's (a clock moved on)", 120, 120, 120, 7, 60, 100, "other_day", true, 20'823, 20'822},
        {"the endless road on a daily ticket", 120, 120, 120, 7, 60, 100, "picked_road", false, 0, 20'822},
        {"a daily run edited", 121, 120, 120, 7, 60, 100, "changed_result", true, 20'822, 20'822},
        {"a daily run slowed", 120, 120, 120, 7, 104.001, 100, "slowed_time", true, 20'822, 20'822},
    };
    for (const Case& c : cases) {
        const srv::Resimulated run{{"1.0", c.seed, c.gameSeconds, c.claimed, c.dailyRoad, c.replayDay},
                                   c.reached};
        srv::PostRecord post;
        post.claimedMetres = c.posted;
        // Receipt is set relative to the ticket's 5000 s: realSeconds 100 gives 5100 s. With 0
        // only the fixed 2 s allowance is left, so 2 s of game time passes and 2.001 s does not.
        post.received = 5000 * kSecond + static_cast<srv::UtcMicros>(c.realSeconds * kSecond);
        const srv::RunTicket ticket{"t", "a", 7, 5000 * kSecond, "", c.ticketDay};
        const auto refusal = srv::JudgeRun(run, post, ticket);
        EXPECT_EQ(refusal ? refusal->code : "", c.refusal) << c.what;
    }
}

}  // namespace
