/*
 * Opens SQLite store files and explains failures in terms of the path and the disk.
 * StorePathProblem looks at the path before anything is opened, OpenStoreFile makes the
 * connection, and IsDamageCode and DescribeStoreFailure then interpret an error. The remaining
 * functions work on an open connection or build the script for a new store, and nothing is kept
 * between calls.
 */
#include "engine/save/sqlite_store_file.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <system_error>

namespace eng {
int OpenStoreFile(const std::filesystem::path& path, sqlite3*& db) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    // On this return db is not written, so a caller that closes it afterwards must have set it to
    // nullptr.
    if (ec) {
        return SQLITE_CANTOPEN;
    }
    const int code =
        sqlite3_open_v2(absolute.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code == SQLITE_OK) {
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, static_cast<int>(kStoreBusyWait.count()));
    }
    return code;
}

std::string StorePathProblem(const std::filesystem::path& path) {
    std::error_code ec;
    const auto link = std::filesystem::symlink_status(path, ec);
    // A missing file passes because opening creates it; a path that cannot be examined passes too,
    // leaving the error to the open itself.
    if (ec || link.type() == std::filesystem::file_type::not_found) {
        return {};
    }
    // Unlike symlink_status, this follows links, so a link to a folder is reported as a folder.
    const auto target = std::filesystem::status(path, ec);
    if (link.type() == std::filesystem::file_type::symlink &&
        target.type() == std::filesystem::file_type::not_found) {
        return "it is a link to " + std::filesystem::read_symlink(path, ec).string() +
               ", which does not exist";
    }
    if (target.type() == std::filesystem::file_type::directory) {
        return "it is a folder, not a file";
    }
    if (target.type() != std::filesystem::file_type::regular) {
        return "it is not a regular file";
    }
    return {};
}

bool IsReadOnly(sqlite3* db) {
    return sqlite3_db_readonly(db, "main") == 1;
}

std::string DescribeStoreFailure(const std::filesystem::path& path, std::string_view sqliteMessage) {
    std::string text(sqliteMessage);
    std::error_code ec;
    const bool exists = std::filesystem::exists(path, ec);
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    struct statvfs disk {};
    // The file system is checked before the permissions, because access with W_OK also fails on a
    // read-only file system and would blame the file.
    if (statvfs((exists ? path : folder).c_str(), &disk) == 0) {
        if (disk.f_flag & ST_RDONLY) {
            return text + " (the file system is read-only)";
        }
        if (disk.f_bavail == 0) {
            return text + " (the disk is full)";
        }
    }
    if (exists && access(path.c_str(), W_OK) != 0) {
        return text + " (the file is read-only)";
    }
    if (!exists && access(folder.c_str(), W_OK) != 0) {
        return text + " (no permission to write in " + folder.string() + ")";
    }
    return text;
}

bool IsDamageCode(int code) {
    // Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and 267 &
    // 0xff gives 11, SQLITE_CORRUPT.
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool CheckpointJournal(sqlite3* db) {
    // Passive: it never waits for a reader. Frames a reader still needs stay in the log and are copied at
    // a later commit, once the reader has gone; the log itself starts over from its beginning at the first
    // commit after everything in it has been copied.
    return sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) == SQLITE_OK;
}

void LimitJournal(sqlite3* db) {
    // The limit belongs to the connection, not the file, so each new connection needs it set
    // again.
    const std::string sql = "PRAGMA journal_size_limit = " + std::to_string(kJournalLimitBytes);
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
}

std::string CreateStoreSql(int64_t applicationId, std::string_view schema) {
    // COMMIT is appended directly, so a non-empty schema must end with a semicolon.
    return "BEGIN IMMEDIATE;PRAGMA application_id = " + std::to_string(applicationId) + ";" +
           std::string(schema) + "COMMIT;";
}

}  // namespace eng
