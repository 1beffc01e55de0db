#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

// Opens or creates the SQLite file at `path` for reading and writing; the connection waits up to a second
// for another one's lock before a statement gives up. Returns the SQLite result code; on failure `db` may
// still hold a handle, which the caller closes.
int OpenStoreFile(const char* path, sqlite3*& db);

// The script that marks an empty file as a store with `applicationId` and runs the `schema` statements
// that lay out its tables, all in one transaction.
std::string CreateStoreSql(int64_t applicationId, std::string_view schema);

}  // namespace eng
