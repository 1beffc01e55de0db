/*
 * Checks the thin wrappers around SQLite statements against an in-memory database: running a query
 * to its first result, binding and reading text, and reusing a prepared statement.
 */
#include "engine/save/sqlite_statement.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

class SqliteStatementTest : public ::testing::Test {
  protected:
    SqliteStatementTest() {
        sqlite3_open(":memory:", &db_);
        // An in-memory database belongs to its connection, so each test starts with an empty
        // table.
        sqlite3_exec(db_, "CREATE TABLE words(text TEXT)", nullptr, nullptr, nullptr);
    }
    ~SqliteStatementTest() override { sqlite3_close(db_); }

    sqlite3* db_ = nullptr;
};

TEST_F(SqliteStatementTest, QueryEndsOnTheFirstRowOrOnWhatStoppedIt) {
    // The last query fails while being prepared, since its table does not exist, and Query passes
    // that code on in place of a step result.
    const std::pair<const char*, int> cases[] = {
        {"SELECT 7", SQLITE_ROW},
        {"SELECT text FROM words", SQLITE_DONE},
        {"SELECT nothing FROM nowhere", SQLITE_ERROR},
    };
    for (const auto& [sql, code] : cases) {
        SqliteStatement statement;
        EXPECT_EQ(statement.Query(db_, sql), code) << sql;
    }
    SqliteStatement seven;
    ASSERT_EQ(seven.Query(db_, "SELECT 7"), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(seven.Get(), 0), 7);
}

TEST_F(SqliteStatementTest, TextIsStoredAndReadAsWrittenAndAnEmptyViewIsNotNull) {
    using namespace std::string_view_literals;
    const std::string_view written = "it's \"odd\"\0and on"sv;
    SqliteStatement insert;
    ASSERT_EQ(insert.Prepare(db_, "INSERT INTO words(text) VALUES(?1)"), SQLITE_OK);
    // A default string_view has a null data pointer, which sqlite3_bind_text would store as NULL.
    for (const std::string_view text : {written, std::string_view()}) {
        // SQLite refuses to bind to a stepped statement until it is reset, so the second round
        // works only if the first left the statement reset.
        StatementUse use(insert);
        ASSERT_EQ(BindText(use.Get(), 1, text), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(use.Get()), SQLITE_DONE);
    }
    SqliteStatement read;
    ASSERT_EQ(read.Prepare(db_, "SELECT text, text IS NULL FROM words ORDER BY rowid"), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(read.Get()), SQLITE_ROW);
    EXPECT_EQ(ColumnText(read.Get(), 0), written);
    ASSERT_EQ(sqlite3_step(read.Get()), SQLITE_ROW);
    EXPECT_EQ(ColumnText(read.Get(), 0), "");
    // ColumnText gives empty text for NULL too, so only this column tells the two apart.
    EXPECT_EQ(sqlite3_column_int(read.Get(), 1), 0);
}

TEST_F(SqliteStatementTest, ColumnTextOfNullIsEmpty) {
    SqliteStatement null;
    ASSERT_EQ(null.Query(db_, "SELECT NULL"), SQLITE_ROW);
    EXPECT_TRUE(ColumnText(null.Get(), 0).empty());
}

}  // namespace
}  // namespace eng
