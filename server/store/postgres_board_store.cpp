/*
 * Runs the board store's SQL over one pqxx connection, opened when a call first needs it. Run uses
 * the write transaction if BeginWrite has opened one, and otherwise lets the statement commit by
 * itself. A failure in a call goes through Fail, which drops the transaction and the connection
 * together, so a broken transaction is never continued and the next call reconnects.
 */
#include "server/store/postgres_board_store.h"

#include <functional>

namespace srv {
namespace {

std::vector<std::string> AsText(const std::vector<SqlBoardStore::Param>& params) {
    std::vector<std::string> text;
    for (const auto& param : params) {
        if (auto* number = std::get_if<int64_t>(&param)) {
            text.push_back(std::to_string(*number));
        } else {
            text.push_back(std::get<std::string>(param));
        }
    }
    return text;
}

}  // namespace

PostgresBoardStore::~PostgresBoardStore() {
    // A pqxx transaction refers to its connection, so it has to go first; Fail keeps the same
    // order.
    write_.reset();
    connection_.reset();
}

void PostgresBoardStore::MakeTables(const std::string& uri) {
    try {
        pqxx::connection connection(uri);
        pqxx::work work(connection);
        // Held until the transaction ends, so servers starting together go through the statements
        // one after another; CREATE TABLE IF NOT EXISTS alone can still collide in PostgreSQL.
        work.exec("SELECT pg_advisory_xact_lock(727274)");
        for (const char* statement : TableStatements()) {
            work.exec(statement);
        }
        work.commit();
    } catch (const std::exception& error) {
        throw StoreUnavailable(std::string("the PostgreSQL board could not be made ready: ") + error.what());
    }
}

pqxx::connection& PostgresBoardStore::Connection() {
    if (!connection_) {
        // Prepared statements live in the database session, so the names remembered from an old
        // connection mean nothing on a new one.
        prepared_.clear();
        connection_ = std::make_unique<pqxx::connection>(uri_);
    }
    return *connection_;
}

void PostgresBoardStore::Fail(const std::exception& error) {
    // Whatever broke, the next call starts from a fresh connection.
    write_.reset();
    connection_.reset();
    throw StoreUnavailable(std::string("PostgreSQL: ") + error.what());
}

std::vector<SqlBoardStore::Row> PostgresBoardStore::Run(const char* sql, const std::vector<Param>& params,
                                                        int64_t* changed) {
    try {
        pqxx::connection& connection = Connection();
        const std::string name = "s" + std::to_string(std::hash<std::string_view>{}(sql));
        if (!prepared_.contains(name)) {
            connection.prepare(name, sql);
            prepared_.insert(name);
        }
        const auto text = AsText(params);
        pqxx::result result;
        if (write_) {
            result = write_->exec_prepared(name, pqxx::prepare::make_dynamic_params(text));
        } else {
            pqxx::nontransaction once(connection);
            result = once.exec_prepared(name, pqxx::prepare::make_dynamic_params(text));
        }
        if (changed) {
            *changed = result.affected_rows();
        }
        std::vector<Row> rows;
        for (const auto& tuple : result) {
            Row& row = rows.emplace_back();
            for (const auto& field : tuple) {
                // NULL becomes empty text, so callers cannot tell the two apart.
                row.emplace_back(field.is_null() ? "" : field.c_str());
            }
        }
        return rows;
    } catch (const StoreUnavailable&) {
        throw;
    } catch (const std::exception& error) {
        Fail(error);
    }
}

void PostgresBoardStore::BeginWrite() {
    try {
        write_ = std::make_unique<pqxx::work>(Connection());
    } catch (const std::exception& error) {
        Fail(error);
    }
}

void PostgresBoardStore::Commit() {
    try {
        write_->commit();
        write_.reset();
    } catch (const std::exception& error) {
        Fail(error);
    }
}

void PostgresBoardStore::Rollback() {
    // Destroying an uncommitted work aborts it. After Fail there is nothing left to drop and this
    // does nothing.
    write_.reset();
}

void PostgresBoardStore::LockAccount(const std::string& accountId) {
    // The row lock lasts until the transaction ends, so it protects later statements only between
    // BeginWrite and Commit.
    Run("SELECT id FROM accounts WHERE id = $1 FOR UPDATE", {accountId}, nullptr);
}

}  // namespace srv
