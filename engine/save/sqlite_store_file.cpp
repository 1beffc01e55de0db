#include "engine/save/sqlite_store_file.h"

namespace eng {

int OpenStoreFile(const char* path, sqlite3*& db) {
    constexpr int kBusyTimeoutMs = 1000;
    const int code = sqlite3_open_v2(path, &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code == SQLITE_OK) {
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
    }
    return code;
}

std::string CreateStoreSql(int64_t applicationId, std::string_view schema) {
    return "BEGIN IMMEDIATE;PRAGMA application_id = " + std::to_string(applicationId) + ";" +
           std::string(schema) + "COMMIT;";
}

}  // namespace eng
