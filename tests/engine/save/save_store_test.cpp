/*
 * Exercises SaveStore against real database files and checks what each supported type, key, batch
 * and refused call leaves on disk and in the log. The tests share a fixture that gives each its
 * own folder, a fixed clock and a store that starts closed, so a test opens it first unless the
 * closed state is the point. Persistence is proved by closing and reopening the same path. Where
 * the store's own calls cannot show or produce a state, a second, raw SQLite connection reads or
 * changes the file.
 */
#include "engine/save/save_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <limits>

#include "engine/core/log.h"
#include "save_test_folder.h"

namespace eng {
namespace {

// Members are built in declaration order: the folder must come before the path made from it, and
// the clock before the store that takes it. Destruction runs in reverse, so the store goes before
// the folder that holds its file.
class SaveStoreTest : public ::testing::Test {
  protected:
    // Goes through path_, so a test that wants another location must assign path_ before its first
    // Open, or this would open a different file.
    SaveOpenResult Reopen() {
        store_.Close();
        return store_.Open(path_);
    }

    SaveTestFolder folder_;
    std::filesystem::path path_ = folder_ / "profile.db";
    FixedClock clock_{At("2026-12-22T23:58:41.500000")};
    SaveStore store_{clock_};
};

TEST_F(SaveStoreTest, OpenCreatesMissingFoldersThenReopensTheSameStore) {
    path_ = folder_ / "a" / "b" / "profile.db";
    // Neither "a" nor "b" exists yet. Created here and Opened after the reopen tell a new file
    // from one that was found.
    EXPECT_EQ(store_.Open(path_).status, SaveOpenStatus::Created);
    ASSERT_TRUE(std::filesystem::exists(path_));
    ASSERT_TRUE(store_.Save("lCoins", int64_t{10000}));
    EXPECT_EQ(Reopen().status, SaveOpenStatus::Opened);
    EXPECT_EQ(store_.Load<int64_t>("lCoins"), 10000);
}

TEST_F(SaveStoreTest, FileUsesTheWalJournal) {
    ASSERT_TRUE(store_.Open(path_).Usable());
    sqlite3* db = nullptr;
    // WAL mode is recorded in the database file itself, so a separate connection reports it
    // without having set it.
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    // The text belongs to the statement and is gone once that is finalized, so the comparison has
    // to come first.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "wal");
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

TEST_F(SaveStoreTest, EveryTypeKeepsItsEdgeValuesAcrossAReopen) {
    // True at 0, 3, 6 up to 999. The period of three does not line up with eight-bit bytes, so a
    // shift by one place or a lost tail changes the list.
    std::vector<bool> longList(1000);
    for (size_t i = 0; i < longList.size(); ++i) {
        longList[i] = i % 3 == 0;
    }
    const std::vector<bool> tanks = {true, false, false, false, false, false, true};
    // The digits run down to the microsecond: keeping only milliseconds would give .123 and fail
    // the comparison.
    const auto fractional = At("2026-12-22T23:58:41.123457");
    const auto beforeEpoch = At("1969-07-20T20:17:40.000001");

    ASSERT_TRUE(store_.Open(path_).Usable());
    ASSERT_TRUE(store_.Save("true", true));
    ASSERT_TRUE(store_.Save("false", false));
    ASSERT_TRUE(store_.Save("i32min", std::numeric_limits<int32_t>::min()));
    ASSERT_TRUE(store_.Save("i32max", std::numeric_limits<int32_t>::max()));
    ASSERT_TRUE(store_.Save("i64min", std::numeric_limits<int64_t>::min()));
    ASSERT_TRUE(store_.Save("i64max", std::numeric_limits<int64_t>::max()));
    ASSERT_TRUE(store_.Save("fractional", fractional));
    ASSERT_TRUE(store_.Save("beforeEpoch", beforeEpoch));
    ASSERT_TRUE(store_.Save("empty", std::vector<bool>{}));
    ASSERT_TRUE(store_.Save("tanks", tanks));
    ASSERT_TRUE(store_.Save("long", longList));
    ASSERT_EQ(Reopen().status, SaveOpenStatus::Opened);

    // Starts after the reopen, so it covers the loads alone: an edge value that is still in range
    // must not cause a log line.
    LogCapture log;
    EXPECT_EQ(store_.Load<bool>("true"), true);
    EXPECT_EQ(store_.Load<bool>("false"), false);
    EXPECT_EQ(store_.Load<int32_t>("i32min"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(store_.Load<int32_t>("i32max"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(store_.Load<int64_t>("i64min"), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(store_.Load<int64_t>("i64max"), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(store_.Load<LocalDateTime>("fractional"), fractional);
    EXPECT_EQ(store_.Load<LocalDateTime>("beforeEpoch"), beforeEpoch);
    // An absent value never equals a vector, so this passes only if the empty list comes back as
    // present and empty.
    EXPECT_EQ(store_.Load<std::vector<bool>>("empty"), std::vector<bool>{});
    EXPECT_EQ(store_.Load<std::vector<bool>>("tanks"), tanks);
    EXPECT_EQ(store_.Load<std::vector<bool>>("long"), longList);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SaveStoreTest, MissingKeyIsAbsentWithoutALogLine) {
    ASSERT_TRUE(store_.Open(path_).Usable());
    LogCapture log;
    EXPECT_FALSE(store_.HasKey("lCoins"));
    EXPECT_EQ(store_.Load<int64_t>("lCoins"), std::nullopt);
    // Deleting a key that is not there counts as success, since the key is gone either way.
    EXPECT_TRUE(store_.Delete("lCoins"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SaveStoreTest, SaveReplacesValueAndTypeAndDeleteRemovesTheKey) {
    ASSERT_TRUE(store_.Open(path_).Usable());
    ASSERT_TRUE(store_.Save("k", int32_t{7}));
    ASSERT_TRUE(store_.Save("k", int32_t{8}));
    EXPECT_EQ(store_.Load<int32_t>("k"), 8);
    // The type is replaced along with the value. Keys() must then list "k" once, not once for each
    // type it has held.
    ASSERT_TRUE(store_.Save("k", true));
    EXPECT_EQ(store_.Load<bool>("k"), true);
    EXPECT_EQ(store_.Keys(), std::vector<std::string>{"k"});
    ASSERT_TRUE(store_.Delete("k"));
    EXPECT_FALSE(store_.HasKey("k"));
    EXPECT_TRUE(store_.Keys().empty());
}

// Each key holds one typed value: reading it as any other type must not reinterpret the stored bits.
TEST_F(SaveStoreTest, ValueOfAnotherTypeReadsAsAbsentAndLogsOneLine) {
    // Hides the value type behind two callables, so that the loops below can pair each saver with
    // each loader: 5 x 5 = 25 reads, of which 5 match and 20 must be refused.
    struct Kind {
        const char* name;
        std::function<bool(SaveStore&)> save;
        std::function<bool(SaveStore&)> loads;
    };
    // The scalars are all made from 1 or true, which would fit the other scalar types too, so a
    // refusal has to come from the recorded type and not from the range.
    const std::vector<Kind> kinds = {
        {"bool", [](SaveStore& s) { return s.Save("key", true); },
         [](SaveStore& s) { return s.Load<bool>("key").has_value(); }},
        {"int32", [](SaveStore& s) { return s.Save("key", int32_t{1}); },
         [](SaveStore& s) { return s.Load<int32_t>("key").has_value(); }},
        {"int64", [](SaveStore& s) { return s.Save("key", int64_t{1}); },
         [](SaveStore& s) { return s.Load<int64_t>("key").has_value(); }},
        {"datetime", [](SaveStore& s) { return s.Save("key", LocalDateTime{1}); },
         [](SaveStore& s) { return s.Load<LocalDateTime>("key").has_value(); }},
        {"bool list", [](SaveStore& s) { return s.Save("key", std::vector<bool>{true}); },
         [](SaveStore& s) { return s.Load<std::vector<bool>>("key").has_value(); }},
    };
    ASSERT_TRUE(store_.Open(path_).Usable());
    for (const Kind& saved : kinds) {
        ASSERT_TRUE(saved.save(store_));
        for (const Kind& loaded : kinds) {
            SCOPED_TRACE(std::string(saved.name) + " read as " + loaded.name);
            LogCapture log;
            // Both loops walk the same vector by reference, so equal addresses mean the same kind.
            // Looping by value would make this false for every pair.
            const bool same = &saved == &loaded;
            EXPECT_EQ(loaded.loads(store_), same);
            EXPECT_EQ(log.Lines().size(), same ? 0u : 1u);
            EXPECT_EQ(log.Count("\"key\""), same ? 0 : 1);
        }
    }
}

// Values written by another tool or a damaged file: the type tag is right but the value does not fit it.
TEST_F(SaveStoreTest, ValueThatDoesNotFitItsTypeReadsAsAbsentAndLogs) {
    // Opening once lets the store create the file and its table, so the raw connection only has to
    // add rows.
    ASSERT_TRUE(store_.Open(path_).Usable());
    store_.Close();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    // Each row breaks its tag in its own way: 2 is no bool, 'x' is no list digit, 'many' and 1.5
    // are not integers, and 'colour' is no known type. 4294967296 is 2^32, which would turn into a
    // plausible 0 if it were cut to 32 bits.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO entries VALUES('flag', 'bool', 2), ('level', 'int32', 4294967296),"
                           "('list', 'bool_list', '10x1'), ('coins', 'int64', 'many'),"
                           "('when', 'datetime', 1.5), ('odd', 'colour', 1)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    ASSERT_EQ(store_.Open(path_).status, SaveOpenStatus::Opened);
    LogCapture log;
    EXPECT_EQ(store_.Load<bool>("flag"), std::nullopt);
    EXPECT_EQ(store_.Load<int32_t>("level"), std::nullopt);
    EXPECT_EQ(store_.Load<std::vector<bool>>("list"), std::nullopt);
    EXPECT_EQ(store_.Load<int64_t>("coins"), std::nullopt);
    EXPECT_EQ(store_.Load<LocalDateTime>("when"), std::nullopt);
    EXPECT_EQ(store_.Load<bool>("odd"), std::nullopt);
    ASSERT_EQ(log.Lines().size(), 6u);
    for (const char* key : {"\"flag\"", "\"level\"", "\"list\"", "\"coins\"", "\"when\"", "\"odd\""}) {
        EXPECT_EQ(log.Count(key), 1) << key;
    }
}

TEST_F(SaveStoreTest, KeysAreStoredVerbatimWhateverTheyContain) {
    const std::vector<std::string> keys = {
        "",
        "it's",
        "\"quoted\"",
        "x'); DROP TABLE entries; --",
        "' OR '1'='1",
        "?1",
        "%s%n",
        "a",
        std::string("a\0b", 3),
        "A",
        "\xd0\xba\xd0\xbb\xd1\x8e\xd1\x87",
        std::string(10000, 'k'),
    };
    ASSERT_TRUE(store_.Open(path_).Usable());
    // The value is the key's index, so merged keys give themselves away: if "a\0b" were cut at its
    // null, it would overwrite "a" and that key would read 8 instead of 7.
    for (size_t i = 0; i < keys.size(); ++i) {
        ASSERT_TRUE(store_.Save(keys[i], static_cast<int64_t>(i))) << i;
    }
    ASSERT_EQ(Reopen().status, SaveOpenStatus::Opened);
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_TRUE(store_.HasKey(keys[i])) << i;
        EXPECT_EQ(store_.Load<int64_t>(keys[i]), static_cast<int64_t>(i)) << i;
    }
    std::vector<std::string> sorted = keys;
    // std::string compares bytes as unsigned, so the expected order is plain byte order: the empty
    // key first, "A" before "a", "a" before "a\0b", and the non-ASCII key last.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(store_.Keys(), sorted);
}

TEST_F(SaveStoreTest, CommittedBatchKeepsEverySaveAndAnAbandonedOneNone) {
    ASSERT_TRUE(store_.Open(path_).Usable());
    ASSERT_TRUE(store_.Save("lCoins", int64_t{1}));
    {
        // The braces set the batch's lifetime: its destructor decides the fate of saves that were
        // not committed.
        SaveStore::Batch batch(store_);
        ASSERT_TRUE(batch.Active());
        ASSERT_TRUE(store_.Save("lCoins", int64_t{2}));
        ASSERT_TRUE(store_.Save("lBestScore", int64_t{2}));
        EXPECT_TRUE(batch.Commit());
    }
    {
        SaveStore::Batch batch(store_);
        ASSERT_TRUE(store_.Save("lCoins", int64_t{3}));
        ASSERT_TRUE(store_.Save("nPowerLevel", int32_t{3}));
        // Leaving the scope without Commit drops both saves.
    }
    EXPECT_FALSE(store_.InBatch());
    ASSERT_EQ(Reopen().status, SaveOpenStatus::Opened);
    // 2 is the committed value; 1 would mean the first batch was lost, and 3 that the abandoned
    // one was kept.
    EXPECT_EQ(store_.Load<int64_t>("lCoins"), 2);
    EXPECT_EQ(store_.Load<int64_t>("lBestScore"), 2);
    EXPECT_FALSE(store_.HasKey("nPowerLevel"));
}

TEST_F(SaveStoreTest, ClosingInsideABatchDropsItsSaves) {
    ASSERT_TRUE(store_.Open(path_).Usable());
    ASSERT_TRUE(store_.Begin());
    ASSERT_TRUE(store_.Save("lCoins", int64_t{5}));
    LogCapture log;
    store_.Close();
    EXPECT_EQ(log.Lines().size(), 1u);
    ASSERT_TRUE(store_.Open(path_).Usable());
    EXPECT_FALSE(store_.HasKey("lCoins"));
}

TEST_F(SaveStoreTest, MisusedBatchesAreRefusedWithALogLine) {
    ASSERT_TRUE(store_.Open(path_).Usable());
    LogCapture log;
    EXPECT_FALSE(store_.Commit());
    ASSERT_TRUE(store_.Begin());
    // The refused second Begin must leave the running batch intact, which is why InBatch and
    // Commit still succeed after it.
    EXPECT_FALSE(store_.Begin());
    EXPECT_TRUE(store_.InBatch());
    EXPECT_TRUE(store_.Commit());
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(SaveStoreTest, CallsOnAClosedStoreFailWithALogLine) {
    LogCapture log;
    EXPECT_FALSE(store_.Save("k", true));
    EXPECT_EQ(store_.Load<bool>("k"), std::nullopt);
    EXPECT_FALSE(store_.HasKey("k"));
    EXPECT_FALSE(store_.Begin());
    EXPECT_TRUE(store_.Keys().empty());
    EXPECT_FALSE(store_.Commit());
    // One line for each of the six calls, including HasKey and Keys: a missing key is silent only
    // while a store is open.
    EXPECT_EQ(log.Lines().size(), 6u);
    EXPECT_EQ(log.Count("save store: cannot commit a batch: no store is open"), 1);
    EXPECT_EQ(store_.LastError(), "no store is open");
}

// Another program holding the write lock: the save waits for the busy timeout, then fails and says so.
TEST_F(SaveStoreTest, SaveWhileAnotherConnectionWritesFailsWithoutThrowing) {
    ASSERT_TRUE(store_.Open(path_).Usable());
    ASSERT_TRUE(store_.Save("lCoins", int64_t{1}));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock at once; a plain BEGIN would wait for its first write and
    // leave the store free to save.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        LogCapture log;
        EXPECT_FALSE(store_.Save("lCoins", int64_t{2}));
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Count("\"lCoins\""), 1);
        EXPECT_EQ(log.Count("locked"), 1);
    }
    // In WAL mode a writer does not block readers, so the load works while the lock is still held
    // and sees the old value.
    EXPECT_EQ(store_.Load<int64_t>("lCoins"), 1);
    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // The same store saves again without a reopen, so the earlier failure must not leave it stuck.
    EXPECT_TRUE(store_.Save("lCoins", int64_t{2}));
    EXPECT_EQ(store_.Load<int64_t>("lCoins"), 2);
}

TEST_F(SaveStoreTest, FolderInsteadOfAFileFailsAndIsLeftAlone) {
    // Creates a directory under the very name the database file would have.
    std::filesystem::create_directories(path_);
    LogCapture log;
    const SaveOpenResult result = store_.Open(path_);
    EXPECT_EQ(result.status, SaveOpenStatus::Failed);
    EXPECT_FALSE(result.reason.empty());
    EXPECT_NE(result.reason.find("folder"), std::string::npos) << result.reason;
    EXPECT_FALSE(store_.IsOpen());
    EXPECT_TRUE(std::filesystem::is_directory(path_));
    EXPECT_TRUE(log.Lines().empty()) << "the caller reports a store it cannot use";
    // The one entry is the directory itself, so the failed Open left no extra file beside it and
    // moved nothing aside.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Path()), {}), 1);
}

}  // namespace
}  // namespace eng
