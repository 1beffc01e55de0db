#pragma once

#include <sqlite3.h>

#include <string_view>

namespace eng {

// A prepared statement that is prepared once and reused; finalised with its owner.
class SqliteStatement {
  public:
    SqliteStatement() = default;
    ~SqliteStatement() { Finalize(); }
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Returns the SQLite result code; on failure the statement stays empty.
    int Prepare(sqlite3* db, std::string_view sql);
    // Prepares `sql` and steps it once: SQLITE_ROW with its first row ready to read, otherwise the code
    // of the prepare or step that ended it.
    int Query(sqlite3* db, std::string_view sql);
    void Finalize();
    sqlite3_stmt* Get() const { return statement_; }

  private:
    sqlite3_stmt* statement_ = nullptr;
};

// One use of a reused statement: the statement is reset and its bindings cleared when the use ends,
// whichever way it ends, so that no read lock or stale key outlives the call.
class StatementUse {
  public:
    explicit StatementUse(const SqliteStatement& statement) : statement_(statement.Get()) {}
    ~StatementUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

    sqlite3_stmt* Get() const { return statement_; }

  private:
    sqlite3_stmt* statement_;
};

// Binds `text` without copying it: it must stay alive until the statement is stepped.
int BindText(sqlite3_stmt* statement, int index, std::string_view text);
// The text of a column of the current row, valid until the statement moves on; empty for NULL.
std::string_view ColumnText(sqlite3_stmt* statement, int column);

}  // namespace eng
