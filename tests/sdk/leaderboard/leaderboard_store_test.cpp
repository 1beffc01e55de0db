/*
 * Checks the leaderboard store directly against an SQLite file in a temporary folder, without the
 * service or an engine. Tests open the store, submit scores and read them back by player or as a
 * ranked list, in which the built-in rivals also appear. The parameterised suite at the end puts
 * an unusable file at the store's path before opening it, and expects that file to be kept under
 * another name while a new board takes its place.
 */
#include "sdk/leaderboard/leaderboard_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "support/temp_dir.h"

namespace sdk {
namespace {

// Open is handed the time, so a constant keeps the tests independent of the clock.
constexpr eng::LocalDateTime kNow{1'800'000'000'000'000};

class LeaderboardStoreTest : public ::testing::Test {
  protected:
    std::string Path() const { return (dir.Path() / "leaderboard.db").string(); }
    test::TempDir dir;
    eng::LogCapture log;
    LeaderboardStore store;
};

// Submit succeeds even when the score is too low to change anything; success does not mean a new
// best.
TEST_F(LeaderboardStoreTest, KeepsEachPlayersBestAndListsBestFirstAmongTheRivals) {
    ASSERT_TRUE(store.Open(Path(), kNow).Usable());
    ASSERT_TRUE(store.Submit("best", "You", 1000));
    ASSERT_TRUE(store.Submit("best", "You", 300));  // a lower report does not lower the board
    const auto entry = store.EntryOf("best", "You");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->score, 1000);
    EXPECT_EQ(entry->rank, 4);  // behind Mara 4210, Dex 2875, Juno 1650

    const auto top = store.Top("best", 10);
    ASSERT_EQ(top.size(), LeaderboardStore::Rivals().size() + 1);
    for (size_t i = 1; i < top.size(); ++i) {
        EXPECT_GE(top[i - 1].score, top[i].score);
        // Rank equals position plus one only because no two scores here are equal.
        EXPECT_EQ(top[i].rank, static_cast<int>(i) + 1);
    }
    EXPECT_EQ(top[3].player, "You");
    EXPECT_EQ(store.Top("best", 2).size(), 2u);
}

// A rank is one more than the number of strictly higher scores. Mara, You and Zed all have 4210
// and share rank 1; Dex has three players ahead and gets rank 4, not 2. The order among equals is
// left open, so only ranks are checked.
TEST_F(LeaderboardStoreTest, EqualScoresShareARank) {
    ASSERT_TRUE(store.Open(Path(), kNow).Usable());
    ASSERT_TRUE(store.Submit("best", "You", 4210));
    ASSERT_TRUE(store.Submit("best", "Zed", 4210));
    const auto top = store.Top("best", 3);
    ASSERT_EQ(top.size(), 3u);
    EXPECT_EQ(top[0].rank, 1);
    EXPECT_EQ(top[1].rank, 1);
    EXPECT_EQ(top[2].rank, 1);
    EXPECT_EQ(store.EntryOf("best", "Dex")->rank, 4);
}

TEST_F(LeaderboardStoreTest, BoardsAreSeparateAndSurviveAReopen) {
    ASSERT_TRUE(store.Open(Path(), kNow).Usable());
    ASSERT_TRUE(store.Submit("best", "You", 700));
    ASSERT_TRUE(store.Submit("other", "You", 20));
    // The first store is still open here, so a submitted score must already be in the file when
    // Submit returns, not only once the store closes.
    LeaderboardStore reopened;
    ASSERT_TRUE(reopened.Open(Path(), kNow).Usable());
    EXPECT_EQ(reopened.EntryOf("best", "You")->score, 700);
    EXPECT_EQ(reopened.EntryOf("other", "You")->score, 20);
    EXPECT_FALSE(reopened.EntryOf("third", "You"));
}

TEST_F(LeaderboardStoreTest, NamesAndIdsAreStoredAsWritten) {
    ASSERT_TRUE(store.Open(Path(), kNow).Usable());
    // Pasted into SQL text, this name would end its string and drop a table; it must be handled
    // purely as a value.
    const std::string name = "Robert'); DROP TABLE scores;--";
    const std::string board = "CgkI\"odd\" id";
    ASSERT_TRUE(store.Submit(board, name, 64));
    ASSERT_TRUE(store.Submit(board, "", 3));
    EXPECT_EQ(store.EntryOf(board, name)->score, 64);
    EXPECT_EQ(store.EntryOf(board, "")->score, 3);
    // The beginning of a board id is not enough to find its entries; the whole id has to match.
    EXPECT_FALSE(store.EntryOf("CgkI", name));
}

TEST_F(LeaderboardStoreTest, ScoresKeepAll64Bits) {
    ASSERT_TRUE(store.Open(Path(), kNow).Usable());
    // A double cannot hold this number and would round it up to 2^63, so an exact read back shows
    // that the score stays an integer all the way.
    const int64_t huge = INT64_MAX - 1;
    ASSERT_TRUE(store.Submit("best", "You", huge));
    EXPECT_EQ(store.EntryOf("best", "You")->score, huge);
    EXPECT_EQ(store.Top("best", 1).front().player, "You");
}

TEST_F(LeaderboardStoreTest, WithoutAnOpenFileNothingIsKeptAndOneLineSaysSo) {
    EXPECT_FALSE(store.Submit("best", "You", 10));
    EXPECT_TRUE(store.Top("best", 10).empty());
    // Submit and Top both ran without a file, yet together they log a single line.
    EXPECT_EQ(log.Count("has no open store"), 1);
}

// One way to spoil the file before the store opens it. The writer is a plain function pointer, so
// its lambdas cannot capture anything.
struct UnreadableFile {
    const char* what;
    void (*write)(const std::string& path);
};

class LeaderboardStoreDamageTest : public LeaderboardStoreTest,
                                   public ::testing::WithParamInterface<UnreadableFile> {};

// Open must still end up usable, with exactly one file marked as damaged beside the new board. The
// submit afterwards shows that the replacement really takes scores.
TEST_P(LeaderboardStoreDamageTest, IsSetAsideAndAFreshBoardStarts) {
    GetParam().write(Path());
    ASSERT_TRUE(store.Open(Path(), kNow).Usable());
    EXPECT_EQ(log.Count("set aside"), 1);
    int asides = 0;
    for (const auto& file : std::filesystem::directory_iterator(dir.Path())) {
        asides += file.path().filename().string().find(".damaged-") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(asides, 1);
    ASSERT_TRUE(store.Submit("best", "You", 5));
    EXPECT_EQ(store.EntryOf("best", "You")->score, 5);
}

INSTANTIATE_TEST_SUITE_P(
    Files, LeaderboardStoreDamageTest,
    ::testing::Values(UnreadableFile{"garbage",
                                     [](const std::string& path) {
                                         // The temporary stream closes at the end of this
                                         // statement, so the text is on file before the store
                                         // opens it.
                                         std::ofstream(path) << "this is not a database at all, just text";
                                     }},
                      UnreadableFile{"another program's database",
                                     [](const std::string& path) {
                                         sqlite3* db = nullptr;
                                         sqlite3_open(path.c_str(), &db);
                                         // This file is valid SQLite and opens without trouble;
                                         // only its tables show that it is not a leaderboard.
                                         sqlite3_exec(db, "CREATE TABLE notes(text TEXT)", nullptr, nullptr,
                                                      nullptr);
                                         sqlite3_close(db);
                                     }}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores here, so the descriptions cannot
        // serve as names. A third file needs its own branch, because names must be unique.
        return info.index == 0 ? std::string("Garbage") : std::string("ForeignDatabase");
    });

}  // namespace
}  // namespace sdk
