#pragma once

#include <sqlite3.h>

#include <map>
#include <memory>
#include <string>

#include "engine/save/sqlite_statement.h"
#include "server/store/sql_board_store.h"

namespace srv {

// The boards in one SQLite file in WAL mode, each commit synced to disk before it returns.
class SqliteBoardStore : public SqlBoardStore {
  public:
    // Opens the file (made if missing); throws StoreUnavailable naming the file and the reason.
    explicit SqliteBoardStore(const std::string& path);
    ~SqliteBoardStore() override;
    SqliteBoardStore(const SqliteBoardStore&) = delete;
    SqliteBoardStore& operator=(const SqliteBoardStore&) = delete;

    // Makes the file and its tables when they are missing.
    static void MakeTables(const std::string& path);
    // Makes the tables in this connection's database (one in memory has no other connection).
    void CreateTables();

  protected:
    std::vector<Row> Run(const char* sql, const std::vector<Param>& params, int64_t* changed) override;
    void BeginWrite() override;
    void Commit() override;
    void Rollback() override;
    void LockAccount(const std::string&) override {}  // BEGIN IMMEDIATE already holds the whole file

  private:
    [[noreturn]] void Fail(const char* what) const;
    void Execute(const char* sql);

    std::string path_;
    sqlite3* db_ = nullptr;
    std::map<std::string, std::unique_ptr<eng::SqliteStatement>, std::less<>> statements_;
};

}  // namespace srv
