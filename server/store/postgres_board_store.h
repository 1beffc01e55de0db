#pragma once

#include <memory>
#include <pqxx/pqxx>
#include <set>
#include <string>

#include "server/store/sql_board_store.h"

namespace srv {

// The boards in a PostgreSQL database, shared by any number of server processes. The connection is made
// on first use and made again after it breaks, so a restarted database is used again without restarting
// the server; while it is down, every call throws StoreUnavailable.
class PostgresBoardStore : public SqlBoardStore {
  public:
    explicit PostgresBoardStore(std::string uri) : uri_(std::move(uri)) {}
    ~PostgresBoardStore() override;

    // Makes the tables when they are missing (several servers starting together make them once).
    static void MakeTables(const std::string& uri);

  protected:
    std::vector<Row> Run(const char* sql, const std::vector<Param>& params, int64_t* changed) override;
    void BeginWrite() override;
    void Commit() override;
    void Rollback() override;
    void LockAccount(const std::string& accountId) override;

  private:
    pqxx::connection& Connection();
    [[noreturn]] void Fail(const std::exception& error);

    std::string uri_;
    std::unique_ptr<pqxx::connection> connection_;
    std::set<std::string, std::less<>> prepared_;
    std::unique_ptr<pqxx::work> write_;
};

}  // namespace srv
