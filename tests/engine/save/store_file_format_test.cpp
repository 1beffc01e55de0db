// The store's file as players have it on disk: its stamp and its table. A build that wrote or expected
// another stamp would take every existing profile for a damaged file and set it aside.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "engine/save/save_store.h"
#include "save_test_folder.h"

namespace eng {
namespace {

// Spelled out here instead of being taken from the store's code, so that a change of stamp there
// fails these tests.
constexpr int64_t kStoreStamp = 0x52525356;  // "RRSV"
constexpr int64_t kStoreVersion = 1;

// Returns -1 when the file does not open, the SQL does not prepare or no row comes back; no caller
// expects -1, so each of these fails its check. A failed prepare leaves a null statement, which
// step rejects and finalize ignores. Opening read-only keeps a missing file from being created by
// the query.
int64_t QueryInteger(const std::filesystem::path& path, const char* sql) {
    sqlite3* db = nullptr;
    int64_t value = -1;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        if (sqlite3_step(statement) == SQLITE_ROW) {
            value = sqlite3_column_int64(statement, 0);
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return value;
}

TEST(StoreFileFormatTest, ANewStoreCarriesTheStampAndVersionOfTheFormat) {
    SaveTestFolder folder;
    const auto path = folder / "profile.db";
    FixedClock clock{LocalDateTime{0}};
    {
        // The scope ends the store before another connection inspects the file.
        SaveStore store(clock);
        ASSERT_EQ(store.Open(path).status, SaveOpenStatus::Created);
        ASSERT_TRUE(store.Save("lCoins", int64_t{1234}));
    }
    EXPECT_EQ(QueryInteger(path, "PRAGMA application_id"), kStoreStamp);
    EXPECT_EQ(QueryInteger(path, "PRAGMA user_version"), kStoreVersion);
    // Filtering on the type checks the tag as well: a row stored under another one gives -1.
    EXPECT_EQ(QueryInteger(path, "SELECT value FROM entries WHERE key = 'lCoins' AND type = 'int64'"), 1234);
}

TEST(StoreFileFormatTest, AFileLaidOutByHandInTheFormatOpensWithItsValues) {
    SaveTestFolder folder;
    const auto path = folder / "profile.db";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    const std::string sql = "PRAGMA application_id = " + std::to_string(kStoreStamp) +
                            "; PRAGMA user_version = " + std::to_string(kStoreVersion) +
                            "; CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, "
                            "value ANY) STRICT, WITHOUT ROWID;"
                            "INSERT INTO entries VALUES ('lCoins', 'int64', 9000000000), "
                            "('nLevel', 'int32', 7);";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);

    FixedClock clock{LocalDateTime{0}};
    SaveStore store(clock);
    const SaveOpenResult opened = store.Open(path);
    // Opened, not Created, shows that the handmade file was accepted as it stands.
    EXPECT_EQ(opened.status, SaveOpenStatus::Opened) << opened.reason;
    // Larger than 2147483647, the int32 maximum, so a value narrowed to 32 bits on the way would
    // not match.
    EXPECT_EQ(store.Load<int64_t>("lCoins"), 9000000000);
    EXPECT_EQ(store.Load<int32_t>("nLevel"), 7);
}

}  // namespace
}  // namespace eng
