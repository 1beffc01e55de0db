/*
 * Wraps prepared SQLite statements so that a reused statement is finalised before it is replaced,
 * and text is bound and read through string views.
 */
#include "engine/save/sqlite_statement.h"

namespace eng {

int SqliteStatement::Prepare(sqlite3* db, std::string_view sql) {
    Finalize();
    // The length is passed along, so `sql` need not end in a zero byte.
    return sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                              &statement_, nullptr);
}

int SqliteStatement::Query(sqlite3* db, std::string_view sql) {
    const int code = Prepare(db, sql);
    return code == SQLITE_OK ? sqlite3_step(statement_) : code;
}

void SqliteStatement::Finalize() {
    sqlite3_finalize(statement_);
    statement_ = nullptr;
}

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // An empty view may have no data pointer, which SQLite would store as NULL rather than "".
    return sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                             SQLITE_STATIC);
}

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    // The byte count is asked for after the text, because it then describes the UTF-8 form just
    // fetched.
    return text ? std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)))
                : std::string_view();
}

}  // namespace eng
