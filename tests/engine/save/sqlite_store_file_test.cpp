/*
 * Checks that the script creating a store file takes effect as a whole or not at all, by running
 * it on a new file, closing it and inspecting it through a second connection.
 */
#include "engine/save/sqlite_store_file.h"

#include <gtest/gtest.h>

#include "save_test_folder.h"

namespace eng {
namespace {

// Gives -1 when there is no row, including when the SQL cannot be prepared, so a failed query
// cannot pass for the 0 or 1 expected below.
int64_t QueryInteger(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    const int64_t value = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
    sqlite3_finalize(statement);
    return value;
}

TEST(SqliteStoreFileTest, CreateScriptStampsTheFileAndLaysOutItsTablesOrLeavesItUntouched) {
    SaveTestFolder folder;
    const std::string path = (folder / "store.db").string();
    // The second schema fails at its repeated table, after the first statement has worked, so that
    // earlier work has to be undone.
    const struct {
        const char* schema;
        bool created;
    } cases[] = {
        {"CREATE TABLE notes(text TEXT);", true},
        {"CREATE TABLE notes(text TEXT); CREATE TABLE notes(again TEXT);", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.schema);
        std::filesystem::remove(path);
        sqlite3* db = nullptr;
        ASSERT_EQ(OpenStoreFile(path.c_str(), db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, CreateStoreSql(0x1234, c.schema).c_str(), nullptr, nullptr, nullptr) ==
                      SQLITE_OK,
                  c.created);
        sqlite3_close(db);

        ASSERT_EQ(OpenStoreFile(path.c_str(), db), SQLITE_OK);
        // SQLite reports an application_id of 0 for a file where none was set.
        EXPECT_EQ(QueryInteger(db, "PRAGMA application_id"), c.created ? 0x1234 : 0);
        EXPECT_EQ(QueryInteger(db, "SELECT count(*) FROM sqlite_schema"), c.created ? 1 : 0);
        sqlite3_close(db);
    }
}

}  // namespace
}  // namespace eng
