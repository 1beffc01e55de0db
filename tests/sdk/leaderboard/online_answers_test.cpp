/*
 * Feeds literal server answers to the leaderboard's parsers and checks what each makes of them.
 * Tickets, board pages, own standings, accounts and player names come back as optionals, so a
 * malformed answer shows as an empty result. A post's answer and an error body yield a plain value
 * instead, whose fields carry the outcome. The tests share no state and need no network.
 */
#include "sdk/leaderboard/online_answers.h"

#include <gtest/gtest.h>

namespace {

using sdk::PostState;

// The seed may use the whole range of uint64_t: 18446744073709551615 is taken, and one more is
// refused rather than wrapped round to 0. Empty text, a sign or a trailing letter is refused too.
// A ticket also needs its own non-empty text and a whole number as its issue time.
TEST(OnlineAnswersTest, TicketsTakeTheirSeedFromDecimalTextAndNothingElse) {
    const struct {
        const char* body;
        bool parsed;
        uint64_t seed;
    } cases[] = {
        {R"({"ticket":"ab","roadSeed":"18446744073709551615","issued":5})", true, 18446744073709551615ull},
        {R"({"ticket":"ab","roadSeed":"0","issued":5})", true, 0},
        {R"({"ticket":"ab","roadSeed":"18446744073709551616","issued":5})", false, 0},  // one past 64 bits
        {R"({"ticket":"ab","roadSeed":"","issued":5})", false, 0},
        {R"({"ticket":"ab","roadSeed":"12a","issued":5})", false, 0},
        {R"({"ticket":"ab","roadSeed":"-1","issued":5})", false, 0},
        {R"({"ticket":"ab","roadSeed":12,"issued":5})", false, 0},  // a number loses bits in a browser
        {R"({"ticket":"","roadSeed":"12","issued":5})", false, 0},
        {R"({"roadSeed":"12","issued":5})", false, 0},
        {R"({"ticket":"ab","roadSeed":"12"})", false, 0},
        {R"({"ticket":"ab","roadSeed":"12","issued":1.5})", false, 0},
        {R"(["ticket"])", false, 0},
        {"not json", false, 0},
    };
    for (const auto& c : cases) {
        const auto ticket = sdk::ParseTicket(c.body);
        // An assert, so a wrong verdict ends the test before the fields are read. Refused cases
        // carry seed 0 only as filler, which is never compared.
        ASSERT_EQ(ticket.has_value(), c.parsed) << c.body;
        if (ticket) {
            EXPECT_EQ(ticket->roadSeed, c.seed) << c.body;
            EXPECT_EQ(ticket->ticket, "ab");
            EXPECT_EQ(ticket->issuedMicros, 5);
        }
    }
}

TEST(OnlineAnswersTest, BoardsAreReadRowByRowAndRefusedWholeForOneBadRow) {
    // The two raw strings are joined into one body, so the comma between the first two rows sits
    // inside the text. Ann and Bo both hold rank 1 with 900 metres and Cy is 3: ranks are kept as
    // sent, ties included, not counted from a row's position.
    const auto page = sdk::ParseBoardPage(
        R"({"board":"all","offset":0,"entries":[{"rank":1,"name":"Ann","metres":900},)"
        R"({"rank":1,"name":"Bo <b>","metres":900},{"rank":3,"name":"Cy","metres":12}]})");
    ASSERT_TRUE(page);
    ASSERT_EQ(page->entries.size(), 3u);
    EXPECT_EQ(page->entries[1].name, "Bo <b>");  // text, shown as text
    EXPECT_EQ(page->entries[2].rank, 3);
    EXPECT_EQ(page->entries[2].metres, 12);
    // One fault per body: metres as text, a row without a name, entries as an object, no offset,
    // no board. The last two show that the page's own fields are required even when the list is
    // empty.
    for (const char* bad : {
             R"({"board":"all","offset":0,"entries":[{"rank":1,"name":"Ann","metres":"900"}]})",
             R"({"board":"all","offset":0,"entries":[{"rank":1,"metres":900}]})",
             R"({"board":"all","offset":0,"entries":{}})",
             R"({"board":"all","entries":[]})",
             R"({"offset":0,"entries":[]})",
         }) {
        EXPECT_FALSE(sdk::ParseBoardPage(bad)) << bad;
    }
}

// A null entry parses to a standing without one, while a missing key, or an entry lacking its name
// and metres, empties the whole result. A reader therefore has two checks to make in order: the
// standing first, then its entry.
TEST(OnlineAnswersTest, OwnStandingMayHaveNoEntryButNotABadOne) {
    const auto none = sdk::ParseOwnStanding(R"({"board":"all","entry":null,"neighbours":[]})");
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->entry);
    const auto some = sdk::ParseOwnStanding(R"({"board":"all","entry":{"rank":7,"name":"Me","metres":50},)"
                                            R"("neighbours":[{"rank":6,"name":"Up","metres":51}]})");
    ASSERT_TRUE(some && some->entry);
    EXPECT_EQ(some->entry->rank, 7);
    ASSERT_EQ(some->neighbours.size(), 1u);
    EXPECT_FALSE(sdk::ParseOwnStanding(R"({"board":"all","entry":{"rank":7},"neighbours":[]})"));
    EXPECT_FALSE(sdk::ParseOwnStanding(R"({"board":"all","neighbours":[]})"));
}

// HTTP status and body decide together. With 200 or 202 the body's status word counts, and an
// unknown word, a missing post id or an acceptance without metres is Failed. With 400, 409 or 422
// a readable error code means Refused, but an empty 400 is Failed. 401, 500 and 503 are Failed and
// still keep their code.
TEST(OnlineAnswersTest, APostIsStoredOnlyWhenTheServerSaysSo) {
    const struct {
        // Zero means no HTTP answer came, the same status the worker's test expects after a
        // refused connection.
        int status;
        const char* body;
        PostState state;
        // Comes from the body's refusal field when a 200 says refused, otherwise from its error
        // field; empty where the body has neither.
        const char* refusal;
    } cases[] = {
        {202, R"({"post":"p1","status":"verifying"})", PostState::Verifying, ""},
        {200, R"({"post":"p1","status":"accepted","metres":321})", PostState::Accepted, ""},
        {200, R"({"post":"p1","status":"accepted"})", PostState::Failed, ""},
        {200, R"({"post":"p1","status":"refused","refusal":"picked_road","message":"m"})", PostState::Refused,
         "picked_road"},
        {200, R"({"post":"p1","status":"shrugged"})", PostState::Failed, ""},
        {200, R"({"status":"accepted","metres":3})", PostState::Failed, ""},
        {200, "garbage", PostState::Failed, ""},
        {422, R"({"error":"no_ticket","message":"offline"})", PostState::Refused, "no_ticket"},
        {409, R"({"error":"replay_taken","message":"m"})", PostState::Refused, "replay_taken"},
        {400, R"({"error":"bad_replay","message":"m"})", PostState::Refused, "bad_replay"},
        {400, "", PostState::Failed, ""},
        {503, R"({"error":"busy","message":"m"})", PostState::Failed, "busy"},
        {500, R"({"error":"x","message":"m"})", PostState::Failed, "x"},
        {401, R"({"error":"unauthorized","message":"m"})", PostState::Failed, "unauthorized"},
        {0, "", PostState::Failed, ""},
    };
    for (const auto& c : cases) {
        const sdk::PostOutcome outcome = sdk::ParsePostAnswer(c.status, c.body);
        EXPECT_EQ(outcome.state, c.state) << c.status << " " << c.body;
        EXPECT_EQ(outcome.refusal, c.refusal) << c.status << " " << c.body;
    }
    EXPECT_EQ(sdk::ParsePostAnswer(200, R"({"post":"p1","status":"accepted","metres":321})").metres, 321);
    EXPECT_EQ(sdk::ParsePostAnswer(202, R"({"post":"p1","status":"verifying"})").post, "p1");
}

TEST(OnlineAnswersTest, AccountsNeedAnIdAndASecret) {
    const auto account = sdk::ParseAccount(R"({"id":"i","secret":"s","name":"Player 1a2b"})");
    ASSERT_TRUE(account);
    EXPECT_EQ(account->id, "i");
    EXPECT_EQ(account->secret, "s");
    EXPECT_EQ(account->name, "Player 1a2b");
    EXPECT_FALSE(sdk::ParseAccount(R"({"id":"i","secret":""})"));
    EXPECT_FALSE(sdk::ParseAccount(R"({"id":"","secret":"s"})"));
    EXPECT_FALSE(sdk::ParseAccount(R"({"secret":"s"})"));
    // An empty optional never equals a value, so this one comparison checks both that a name was
    // read and which one.
    EXPECT_EQ(sdk::ParseMeName(R"({"id":"i","name":"Ann 2"})"), "Ann 2");
    EXPECT_FALSE(sdk::ParseMeName(R"({"id":"i","name":7})"));
    EXPECT_EQ(sdk::ParseError(R"({"error":"bad_name","message":"too long"})").message, "too long");
    // An array has no error fields, and the result is then an empty code, not a missing object.
    EXPECT_EQ(sdk::ParseError("[]").code, "");
}

}  // namespace
