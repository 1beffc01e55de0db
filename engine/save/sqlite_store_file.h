#pragma once

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>

namespace eng {

// The size the write-ahead log is cut back to after it has grown; one save of the profile needs one or two
// pages.
constexpr int kJournalLimitBytes = 32 * 1024;

// How long a statement waits for another connection's lock before it gives up.
constexpr std::chrono::milliseconds kStoreBusyWait{1000};

// Opens or creates the SQLite file at `path` for reading and writing; the connection waits up to
// kStoreBusyWait for another one's lock before a statement gives up. The path is only ever a file name: it is
// made absolute first, so ":memory:", "file:..." or a name with '?' never reach SQLite's special names and
// URIs. Returns the SQLite result code; on failure `db` may still hold a handle, which the caller closes.
int OpenStoreFile(const std::filesystem::path& path, sqlite3*& db);

// What is wrong with `path` as the name of a store file before anything is opened: a folder or another
// kind of file in its place, or a link to nowhere (through which SQLite would create a new, empty store).
// Empty when the path may be opened.
std::string StorePathProblem(const std::filesystem::path& path);

// True when the main file of the connection can only be read (a read-only file or file system).
bool IsReadOnly(sqlite3* db);

// Why a store file could not be opened or written, in words a player can act on: SQLite's message, with
// the cause it does not tell (a full disk, a read-only file or file system, no permission) when one is
// found.
std::string DescribeStoreFailure(const std::filesystem::path& path, std::string_view sqliteMessage);

// The result codes that mean the file itself is damaged or not a database at all; every other failure
// (busy, locked, full, read-only, I/O) says nothing about the file's content.
bool IsDamageCode(int code);

// Keeps the write-ahead log small: after a commit its frames are copied into the file, so the next commit
// reuses the log's space from the start instead of growing it (and a nearly full disk still takes the
// save). Frames another program's open read still needs are copied by a later call rather than waited
// for. The log is cut back to a few pages when it has grown. Returns false, with the connection's error,
// when the copy could not be made; the commit itself stands either way.
bool CheckpointJournal(sqlite3* db);
void LimitJournal(sqlite3* db);

// Calls `attempt` until its result is usable or `patience` has passed, a tenth of a second apart: a
// store held by another program for a moment, or a disk freed a moment later, is still opened.
template <typename Attempt>
auto RetryOpen(std::chrono::milliseconds patience, Attempt&& attempt) {
    const auto giveUp = std::chrono::steady_clock::now() + patience;
    auto result = attempt();
    while (!result.Usable() && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        result = attempt();
    }
    return result;
}

// The script that marks an empty file as a store with `applicationId` and runs the `schema` statements
// that lay out its tables, all in one transaction.
std::string CreateStoreSql(int64_t applicationId, std::string_view schema);

}  // namespace eng
