/*
 * Runs the shared SQL statements on one SQLite connection. Run prepares a statement the first time
 * it sees its text, keeps it for later calls, binds the parameters and copies the rows out as
 * text. BeginWrite, Commit and Rollback act on that same connection, so a Run between them belongs
 * to the transaction. A failed open, prepare, step or plain statement is thrown as
 * StoreUnavailable through Fail.
 */
#include "server/store/sqlite_board_store.h"

namespace srv {

SqliteBoardStore::SqliteBoardStore(const std::string& path) : path_(path) {
    // NOMUTEX leaves out SQLite's own locking of the connection, so two threads must not be in one
    // store at once.
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        Fail("open");
    }
    sqlite3_busy_timeout(db_, 5000);
    Execute("PRAGMA journal_mode = WAL");
    Execute("PRAGMA synchronous = FULL");
}

SqliteBoardStore::~SqliteBoardStore() {
    // The statements go before their connection: sqlite3_close_v2 would otherwise keep it open
    // until the last one is finalized.
    statements_.clear();
    sqlite3_close_v2(db_);
}

void SqliteBoardStore::MakeTables(const std::string& path) { SqliteBoardStore(path).CreateTables(); }

void SqliteBoardStore::CreateTables() {
    for (const char* statement : TableStatements()) {
        Execute(statement);
    }
}

void SqliteBoardStore::Fail(const char* what) const {
    throw StoreUnavailable("the board file " + path_ + " could not " + what + ": " +
                           (db_ ? sqlite3_errmsg(db_) : "out of memory"));
}

void SqliteBoardStore::Execute(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        Fail("be used");
    }
}

std::vector<SqlBoardStore::Row> SqliteBoardStore::Run(const char* sql, const std::vector<Param>& params,
                                                      int64_t* changed) {
    // Looked up by the text, not the pointer; the map's std::less<> lets a string_view search
    // without building a string.
    auto found = statements_.find(std::string_view(sql));
    if (found == statements_.end()) {
        auto statement = std::make_unique<eng::SqliteStatement>();
        if (statement->Prepare(db_, sql) != SQLITE_OK) {
            Fail("be read");
        }
        found = statements_.emplace(sql, std::move(statement)).first;
    }
    eng::StatementUse use(*found->second);
    sqlite3_stmt* statement = use.Get();
    for (size_t i = 0; i < params.size(); ++i) {
        // SQLite counts parameters from 1, so params[0] fills $1.
        const int index = static_cast<int>(i) + 1;
        if (auto* number = std::get_if<int64_t>(&params[i])) {
            sqlite3_bind_int64(statement, index, *number);
        } else {
            eng::BindText(statement, index, std::get<std::string>(params[i]));
        }
    }
    std::vector<Row> rows;
    int code;
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
        Row& row = rows.emplace_back();
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            row.emplace_back(eng::ColumnText(statement, column));
        }
    }
    if (code != SQLITE_DONE) {
        Fail("be written");
    }
    // SQLite keeps the count of the connection's last INSERT, UPDATE or DELETE, so it means
    // nothing after a SELECT.
    if (changed) {
        *changed = sqlite3_changes(db_);
    }
    return rows;
}

void SqliteBoardStore::BeginWrite() {
    // IMMEDIATE takes the write lock at once, so what the transaction reads cannot be changed by
    // another writer before it writes.
    Execute("BEGIN IMMEDIATE");
}
void SqliteBoardStore::Commit() {
    Execute("COMMIT");
}
void SqliteBoardStore::Rollback() {
    // SQLite ends the transaction itself after some errors, and a ROLLBACK would then fail. The
    // result is ignored, so rolling back throws nothing over the first error.
    if (!sqlite3_get_autocommit(db_)) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

}  // namespace srv
