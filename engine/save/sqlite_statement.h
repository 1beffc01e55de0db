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

}  // namespace eng
