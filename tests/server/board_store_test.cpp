/*
 * Checks one store contract on both SQLite and Postgres: accounts, tickets, posts and the ranks on
 * the boards. Work reaches the store through With, which lends a store from the pool to a
 * callback. Score and DailyScore each go through the whole chain of account, ticket, post and
 * acceptance in that order, and the tests then read the result back with Top, EntryOf, Neighbours
 * or LeaderOf. Ticket numbers and default acceptance times come from counters in the fixture, so
 * their values depend on how many runs the test has made before.
 */
#include <gtest/gtest.h>

#include "server/store/store_pool.h"
#include "support/store_kind.h"

namespace {

using srv::BoardEntry;
using srv::PostRecord;
using srv::PostState;
using test::StoreKind;

class BoardStoreTest : public ::testing::TestWithParam<StoreKind> {
  protected:
    // googletest builds a new fixture for each test and each kind of store, so the directory, the
    // pool and both counters start afresh and no test depends on another's runs.
    void SetUp() override { pool_ = srv::OpenStorePool(test::FreshStore(GetParam(), dir_), 2); }

    // Passes back what the callback returns. Plain `auto` drops references, so the result is a
    // value that a test can keep after the callback has ended and the store is no longer lent.
    template <typename Work>
    auto With(Work&& work) {
        return pool_->With(work);
    }

    // An account with a ticket; returns the ticket id.
    std::string Player(const std::string& id, const std::string& name) {
        // The counter gives a new id on every call, also for the same player: runs by a, b and a
        // use a-ticket-1, b-ticket-2 and a-ticket-3. A ticket counts for one post only, so a
        // shared id would stop the second run.
        const std::string ticket = id + "-ticket-" + std::to_string(++tickets_);
        With([&](srv::BoardStore& store) {
            // Only the first call for an id makes the account; on later calls `name` is ignored.
            if (!store.NameOf(id)) {
                store.CreateAccount(id, "hash-" + id, name, 0);
            }
            store.AddTicket({ticket, id, 77, 1000, ""});
        });
        return ticket;
    }

    // Posts and accepts a run of `metres` for `id` on `day` at time `at`.
    void Score(const std::string& id, int64_t metres, const std::string& day = "2027-01-04", int64_t at = 0) {
        const std::string ticket = Player(id, "Name " + id);
        PostRecord post;
        post.id = ticket + "-post";
        post.accountId = id;
        // Derived from the ticket so that two runs by one player have different hashes; the store
        // keeps posts with the same replay only once.
        post.replayHash = "replay-" + ticket;
        post.ticketId = ticket;
        post.claimedMetres = metres;
        With([&](srv::BoardStore& store) {
            store.AddPost(post);
            // ASSERT_TRUE returns from this lambda only: a failed acceptance fails the test, but
            // Score and its caller run on. An `at` of 0 stands for "no time given" and takes the
            // next value of clock_, so such runs are reached in the order of the calls.
            ASSERT_TRUE(store.AcceptPost(post.id, metres, day, at ? at : ++clock_));
        });
    }

    std::vector<BoardEntry> Top(const std::string& board, int offset = 0, int limit = 10) {
        return With([&](srv::BoardStore& store) { return store.Top(board, offset, limit); });
    }

    // Declared before pool_, and so destroyed after it: the directory is still there while the
    // stores close.
    test::TempDir dir_;
    std::unique_ptr<srv::StorePool> pool_;
    // Shared with DailyScore, so the number in a ticket id counts the runs of the whole test, not
    // those of one player.
    int tickets_ = 0;
    int64_t clock_ = 0;
};

// Writes each entry as "account:rank:metres", such as "a:2:300", so one comparison checks order,
// rank and distance together and a failure prints readable rows.
std::vector<std::string> Names(const std::vector<BoardEntry>& entries) {
    std::vector<std::string> names;
    for (const auto& entry : entries) {
        names.push_back(entry.accountId + ":" + std::to_string(entry.rank) + ":" +
                        std::to_string(entry.metres));
    }
    return names;
}

// A rank is one more than the number of players strictly further. Here a and c at 300 have only b
// ahead and share rank 2; d has three ahead and gets 4, so rank 3 is left out.
TEST_P(BoardStoreTest, KeepsOnlyEachPlayersBestAndRanksEqualDistancesTogether) {
    Score("a", 300);
    Score("b", 500);
    Score("a", 200);  // lower: never replaces 300
    Score("c", 300);  // reached after a: listed after it, same rank
    Score("d", 100);
    Score("d", 101);  // one metre more does replace
    EXPECT_EQ(Names(Top(srv::AllTimeBoard())),
              (std::vector<std::string>{"b:1:500", "a:2:300", "c:2:300", "d:4:101"}));
    // Asking for a single player must give the same rank as the list, though no other rows are
    // fetched with it.
    auto own = With([](srv::BoardStore& store) { return store.EntryOf(srv::AllTimeBoard(), "d"); });
    ASSERT_TRUE(own);
    EXPECT_EQ(own->rank, 4);
    EXPECT_EQ(own->metres, 101);
    EXPECT_EQ(own->name, "Name d");
    // A player without a run gives an empty optional, not an entry with some placeholder rank.
    EXPECT_FALSE(With([](srv::BoardStore& store) { return store.EntryOf(srv::AllTimeBoard(), "nobody"); }));
}

// With buckets of 256 m, 0 and 255 fall in bucket 0, 256 to 511 in bucket 1, 512 and 767 in bucket
// 2, 768 in bucket 3 and 100000 in bucket 390. A wrong edge, or a player missed within the own
// bucket, shifts at least one of the ranks below.
TEST_P(BoardStoreTest, RanksCountEveryPlayerFurtherAcrossTheBucketsOfDistances) {
    // Players are counted in buckets of 256 m: distances on both sides of bucket edges.
    const int64_t distances[] = {0, 255, 256, 256, 257, 511, 512, 767, 768, 100000};
    // The index becomes the player's number and the distances never fall, so p9 is the furthest
    // and p2 and p3 tie at 256.
    for (size_t i = 0; i < std::size(distances); ++i) {
        Score("p" + std::to_string(i), distances[i]);
    }
    // p2 and p3 have six players ahead, from 257 to 100000, so both rank 7; p1 at 255 has eight
    // ahead and ranks 9.
    const struct {
        const char* player;
        int64_t rank;
    } expected[] = {{"p9", 1}, {"p8", 2}, {"p7", 3}, {"p6", 4}, {"p5", 5},
                    {"p4", 6}, {"p2", 7}, {"p3", 7}, {"p1", 9}, {"p0", 10}};
    for (const auto& e : expected) {
        auto entry =
            With([&](srv::BoardStore& store) { return store.EntryOf(srv::AllTimeBoard(), e.player); });
        ASSERT_TRUE(entry) << e.player;
        EXPECT_EQ(entry->rank, e.rank) << e.player;
    }
    Score("p0", 768);  // moves up from one bucket to another: counted once, in its new bucket
    // p1 had eight players ahead of it; p0 now makes nine, hence 10.
    EXPECT_EQ(With([](srv::BoardStore& store) { return store.EntryOf(srv::AllTimeBoard(), "p1"); })->rank,
              10);
    // p0 ties with p8 at 768 and only p9 is further, so both hold rank 2.
    EXPECT_EQ(With([](srv::BoardStore& store) { return store.EntryOf(srv::AllTimeBoard(), "p0"); })->rank, 2);
}

TEST_P(BoardStoreTest, PagesKeepRanksAcrossTheirEdges) {
    for (int i = 0; i < 12; ++i) {
        // The integer division makes the pairs: p0 and p1 get 1000, p2 and p3 get 990, and so on
        // down to p10 and p11 at 950.
        Score("p" + std::to_string(i), 1000 - (i / 2) * 10);  // pairs share a distance
    }
    // The page begins and ends in the middle of a pair. p3 must keep rank 3, which it shares with
    // p2 on the page before, and p6 has rank 7 although p7 is cut off. Ranks counted from the
    // page's own rows would start at 1.
    auto page = Top(srv::AllTimeBoard(), 3, 4);
    EXPECT_EQ(Names(page), (std::vector<std::string>{"p3:3:990", "p4:5:980", "p5:5:980", "p6:7:970"}));
    // An offset equal to the number of entries is just past the end and gives an empty page.
    EXPECT_TRUE(Top(srv::AllTimeBoard(), 12, 10).empty());
}

TEST_P(BoardStoreTest, NeighboursAreTheFiveJustAboveAndBelow) {
    for (int i = 0; i < 15; ++i) {
        // Players p10 to p24 get 1500 down to 100, so p17 has 800 and rank 8.
        Score("p" + std::to_string(i + 10), 1500 - i * 100);
    }
    // The answer leaves out the player asked about: the ranks go from 7 to 9.
    auto around =
        With([](srv::BoardStore& store) { return store.Neighbours(srv::AllTimeBoard(), "p17", 5); });
    EXPECT_EQ(Names(around), (std::vector<std::string>{"p12:3:1300", "p13:4:1200", "p14:5:1100", "p15:6:1000",
                                                       "p16:7:900", "p18:9:700", "p19:10:600", "p20:11:500",
                                                       "p21:12:400", "p22:13:300"}));
    // Nobody is above the leader, and the free places are not filled from below: five rows come
    // back, not ten.
    auto top = With([](srv::BoardStore& store) { return store.Neighbours(srv::AllTimeBoard(), "p10", 5); });
    EXPECT_EQ(Names(top), (std::vector<std::string>{"p11:2:1400", "p12:3:1300", "p13:4:1200", "p14:5:1100",
                                                    "p15:6:1000"}));
}

TEST_P(BoardStoreTest, NeighboursWithTheSameDistanceFollowTheOrderTheyReachedIt) {
    Score("first", 50, "2027-01-04", 10);
    Score("second", 50, "2027-01-04", 20);
    Score("third", 50, "2027-01-04", 30);
    auto around =
        With([](srv::BoardStore& store) { return store.Neighbours(srv::AllTimeBoard(), "second", 5); });
    // All three share rank 1, so distance alone would put nobody above or below. The times 10, 20
    // and 30 decide which side each one is on.
    EXPECT_EQ(Names(around), (std::vector<std::string>{"first:1:50", "third:1:50"}));
}

TEST_P(BoardStoreTest, EachDayHasItsOwnBoardAndEarlierDaysStay) {
    // Each accepted run is entered twice, on the board of the day passed to AcceptPost and on the
    // all-time board.
    Score("a", 900, "2027-01-03");
    Score("b", 100, "2027-01-04");
    Score("a", 50, "2027-01-04");
    EXPECT_EQ(Names(Top(srv::DailyBoard("2027-01-03"))), (std::vector<std::string>{"a:1:900"}));
    EXPECT_EQ(Names(Top(srv::DailyBoard("2027-01-04"))), (std::vector<std::string>{"b:1:100", "a:2:50"}));
    // a's 50 counts on the later day but leaves its 900 here untouched, as the best is kept for
    // each board separately.
    EXPECT_EQ(Names(Top(srv::AllTimeBoard())), (std::vector<std::string>{"a:1:900", "b:2:100"}));
    EXPECT_TRUE(Top(srv::DailyBoard("2027-01-05")).empty());
}

TEST_P(BoardStoreTest, TheSameReplayIsStoredOnceAndATicketCountsOnce) {
    const std::string ticket = Player("a", "A");
    PostRecord post;
    post.id = "post-1";
    post.accountId = "a";
    post.replayHash = "same";
    post.ticketId = ticket;
    post.claimedMetres = 40;
    // `again` differs from `post` in its id alone, `other` in both id and replay; all three name
    // the same ticket.
    PostRecord again = post;
    again.id = "post-2";
    PostRecord other = post;
    other.id = "post-3";
    other.replayHash = "different";
    With([&](srv::BoardStore& store) {
        EXPECT_EQ(store.AddPost(post).id, "post-1");
        // AddPost returns the post that is stored, which need not be the one handed in: a known
        // replay gives back the earlier post, and no row is made for the new id. Callers have to
        // go on with the returned id.
        EXPECT_EQ(store.AddPost(again).id, "post-1");
        EXPECT_FALSE(store.PostOf("post-2"));
        // A second post on the same ticket can be stored, because a ticket is used up by
        // acceptance and not by posting.
        store.AddPost(other);
        EXPECT_TRUE(store.AcceptPost("post-1", 40, "2027-01-04", 5));
        EXPECT_TRUE(store.AcceptPost("post-1", 40, "2027-01-04", 6));   // already accepted: still so
        EXPECT_FALSE(store.AcceptPost("post-3", 90, "2027-01-04", 7));  // its ticket is used up
        // The failed acceptance leaves the post as it was, so it is still undecided afterwards.
        EXPECT_EQ(store.PostOf("post-3")->state, PostState::Verifying);
        EXPECT_EQ(store.PostOf("post-1")->state, PostState::Accepted);
        EXPECT_EQ(store.PostOf("post-1")->metres, 40);
        EXPECT_EQ(store.TicketOf(ticket)->usedByPost, "post-1");
    });
    EXPECT_EQ(Names(Top(srv::AllTimeBoard())), (std::vector<std::string>{"a:1:40"}));
}

TEST_P(BoardStoreTest, PendingPostsComeBackWithTheirReplaysOldestFirst) {
    const std::string ticket = Player("a", "A");
    // Added latest first, so a list in order of insertion would put "late" before "early" and
    // fail.
    for (const auto& [id, received] : {std::pair{"late", 20}, std::pair{"early", 10}, std::pair{"done", 5}}) {
        PostRecord post;
        post.id = id;
        post.accountId = "a";
        post.replayHash = id;
        post.ticketId = ticket;
        post.received = received;
        post.replayBase64 = std::string("replay of ") + id;
        With([&](srv::BoardStore& store) { store.AddPost(post); });
    }
    // "done" was received first of all and would head the list if refused posts were still counted
    // as pending.
    With([](srv::BoardStore& store) { store.RefusePost("done", "bad_replay", "unreadable"); });
    auto pending = With([](srv::BoardStore& store) { return store.PendingPosts(); });
    // Stops the test here when the size is wrong, since the lines below index both elements.
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].id, "early");
    EXPECT_EQ(pending[0].replayBase64, "replay of early");
    EXPECT_EQ(pending[1].id, "late");
    auto refused = With([](srv::BoardStore& store) { return store.PostOf("done"); });
    EXPECT_EQ(refused->state, PostState::Refused);
    EXPECT_EQ(refused->refusal, "bad_replay");
    EXPECT_EQ(refused->message, "unreadable");
}

TEST_P(BoardStoreTest, AccountsKeepTheirTokenHashAndName) {
    With([](srv::BoardStore& store) {
        store.CreateAccount("acc", "the hash", "Player acc", 1);
        store.SetName("acc", "Ann 2");
        EXPECT_EQ(store.TokenHashOf("acc"), "the hash");
        EXPECT_EQ(store.NameOf("acc"), "Ann 2");
        EXPECT_FALSE(store.TokenHashOf("other"));
        // The seed is larger than a signed 64-bit integer can hold: the same bits read as signed
        // are -16, so the value must be turned back to unsigned when it is read.
        store.AddTicket({"t1", "acc", 0xFFFFFFFFFFFFFFF0ull, 123, ""});
        auto ticket = store.TicketOf("t1");
        ASSERT_TRUE(ticket);
        EXPECT_EQ(ticket->roadSeed, 0xFFFFFFFFFFFFFFF0ull);  // all 64 bits survive a signed column
        EXPECT_EQ(ticket->issued, 123);
        EXPECT_EQ(ticket->accountId, "acc");
        EXPECT_EQ(ticket->usedByPost, "");
    });
}

TEST_P(BoardStoreTest, TextIsStoredAsSentNeverAsSql) {
    // Pasted into a statement, this text would end the string literal and drop the scores table.
    // It has to come back character for character, both as an id and as a name.
    const std::string hostile = "x'); DROP TABLE scores; --";
    With([&](srv::BoardStore& store) {
        store.CreateAccount(hostile, "h", hostile, 1);
        EXPECT_EQ(store.NameOf(hostile), hostile);
    });
    // Posting and reading a run afterwards shows that the tables are still there.
    Score("a", 10);
    EXPECT_EQ(Top(srv::AllTimeBoard()).size(), 1u);
}

// Runs on the daily road: each counts on its ticket's day's road board only, and the day's leader comes
// with the replay and the ghost of the run that put it first.
class DailyRoadStoreTest : public BoardStoreTest {
  protected:
    // Posts and accepts a daily run of `metres` for `id` on a ticket of `day`, with its replay and ghost.
    bool DailyScore(const std::string& id, int64_t metres, int64_t day, int64_t at,
                    const std::string& ghost) {
        // Tests spell these ids out: the first run by "a" is on a-daily-1, with the post
        // a-daily-1-post.
        const std::string ticket = id + "-daily-" + std::to_string(++tickets_);
        PostRecord post;
        post.id = ticket + "-post";
        post.accountId = id;
        post.replayHash = "replay-" + ticket;
        post.ticketId = ticket;
        post.claimedMetres = metres;
        post.received = at;
        post.replayBase64 = "replay of " + ticket;
        // Hands the store's answer out to the caller, which has to assert it; Score asserts inside
        // instead.
        return With([&](srv::BoardStore& store) {
            if (!store.NameOf(id)) {
                store.CreateAccount(id, "hash-" + id, "Name " + id, 0);
            }
            // The sixth field is the day, and it is what makes this a daily ticket; Score's
            // tickets leave it out.
            store.AddTicket({ticket, id, 0, at, "", day});
            store.AddPost(post);
            // No day is passed here: the board follows from the day on the post's ticket.
            return store.AcceptDailyPost(post.id, metres, ghost, at);
        });
    }
};

TEST_P(DailyRoadStoreTest, ADailyRunCountsOnlyOnItsTicketsDaysRoad) {
    // Days are counted from 1970-01-01, so 20'822 is 2027-01-04 and 20'823 the day after.
    ASSERT_TRUE(DailyScore("a", 300, 20'822, 10, "ghost-a"));
    ASSERT_TRUE(DailyScore("b", 200, 20'822, 11, "ghost-b"));
    ASSERT_TRUE(DailyScore("a", 100, 20'823, 12, ""));
    EXPECT_EQ(Names(Top(srv::DailyRoadBoard("2027-01-04"))),
              (std::vector<std::string>{"a:1:300", "b:2:200"}));
    EXPECT_EQ(Names(Top(srv::DailyRoadBoard("2027-01-05"))), (std::vector<std::string>{"a:1:100"}));
    EXPECT_TRUE(Top(srv::AllTimeBoard()).empty());
    EXPECT_TRUE(Top(srv::DailyBoard("2027-01-04")).empty());
    With([&](srv::BoardStore& store) {
        auto daily = store.TicketOf("a-daily-1");
        ASSERT_TRUE(daily);
        EXPECT_EQ(daily->dailyDay, 20'822);
        // Without the sixth field the day stays empty, which keeps an ordinary ticket apart from
        // one for day 0.
        store.AddTicket({"endless", "a", 5, 1, ""});
        EXPECT_FALSE(store.TicketOf("endless")->dailyDay);
    });
}

TEST_P(DailyRoadStoreTest, TheLeaderIsTheFirstToReachTheBestWithItsReplayAndGhost) {
    EXPECT_FALSE(With([](srv::BoardStore& store) { return store.LeaderOf(20'822); }));
    ASSERT_TRUE(DailyScore("a", 300, 20'822, 10, "ghost-a1"));
    ASSERT_TRUE(DailyScore("b", 301, 20'822, 20, "ghost-b"));
    ASSERT_TRUE(DailyScore("a", 301, 20'822, 30, "ghost-a2"));  // as far, later: b stays first
    ASSERT_TRUE(DailyScore("c", 900, 20'821, 40, "ghost-c"));   // another day's
    auto leader = With([](srv::BoardStore& store) { return store.LeaderOf(20'822); });
    ASSERT_TRUE(leader);
    EXPECT_EQ(leader->entry.accountId, "b");
    EXPECT_EQ(leader->entry.rank, 1);
    EXPECT_EQ(leader->entry.metres, 301);
    // b's run was the second of the test, hence the 2; the replay must belong to the very run that
    // leads.
    EXPECT_EQ(leader->replayBase64, "replay of b-daily-2");
    EXPECT_EQ(leader->ghostBase64, "ghost-b");
    // One metre more takes the lead, with its own run.
    ASSERT_TRUE(DailyScore("a", 302, 20'822, 50, ""));
    leader = With([](srv::BoardStore& store) { return store.LeaderOf(20'822); });
    ASSERT_TRUE(leader);
    EXPECT_EQ(leader->entry.accountId, "a");
    // The fifth run of the test. a already had a run of 301 on this board, and the replay of that
    // one, a-daily-3, must have been replaced.
    EXPECT_EQ(leader->replayBase64, "replay of a-daily-5");
    EXPECT_EQ(leader->ghostBase64, "");  // kept without a ghost
}

TEST_P(DailyRoadStoreTest, ADailyTicketCountsOnce) {
    ASSERT_TRUE(DailyScore("a", 300, 20'822, 10, "g"));
    PostRecord other;
    other.id = "other";
    other.accountId = "a";
    other.replayHash = "other";
    // The ticket made by the DailyScore call above, already used by its post.
    other.ticketId = "a-daily-1";
    other.claimedMetres = 900;
    With([&](srv::BoardStore& store) {
        store.AddPost(other);
        EXPECT_TRUE(store.AcceptDailyPost("a-daily-1-post", 300, "g", 11));  // accepted before: still so
        EXPECT_FALSE(store.AcceptDailyPost("other", 900, "g", 12));
        EXPECT_EQ(store.PostOf("other")->state, PostState::Verifying);
    });
    EXPECT_EQ(Names(Top(srv::DailyRoadBoard("2027-01-04"))), (std::vector<std::string>{"a:1:300"}));
}

// The base fixture's instantiation does not cover a derived fixture, so each has its own. The last
// argument puts the store's kind in the test name, which shows at once which store failed.
INSTANTIATE_TEST_SUITE_P(Stores, DailyRoadStoreTest,
                         ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres),
                         [](const auto& info) { return test::StoreKindName(info.param); });

INSTANTIATE_TEST_SUITE_P(Stores, BoardStoreTest, ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres),
                         [](const auto& info) { return test::StoreKindName(info.param); });

}  // namespace
