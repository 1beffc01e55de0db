/*
 * One worker thread answers numbered requests by syncing the write-ahead log and then trying to
 * fold it into the store. Three counters under mutex_ carry the state: callers raise requested_,
 * the worker raises settled_ after the sync and folded_ after the fold step, so folded_ <=
 * settled_ <= requested_. One condition variable serves both sides, waking the worker for new
 * requests and the callers for progress.
 */
#include "engine/save/journal_syncer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include "engine/save/sqlite_statement.h"
#include "engine/save/sqlite_store_file.h"

namespace eng {
namespace {

// The store's name as SQLite opened it (OpenStoreFile); as given when the working folder is gone.
std::filesystem::path AbsolutePath(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    return ec ? path : absolute;
}

}  // namespace

// store_ is made absolute first because journal_ is built from it: "/s/p.db" gives "/s/p.db-wal",
// the name SQLite uses for the log.
JournalSyncer::JournalSyncer(std::filesystem::path store)
    : store_(AbsolutePath(store)), journal_(store_.native() + "-wal"), worker_([this] { Work(); }) {}

JournalSyncer::~JournalSyncer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    // Requests still open are served before the worker ends, so this can wait for the disk.
    worker_.join();
}

uint64_t JournalSyncer::Request() {
    uint64_t request;
    {
        std::lock_guard lock(mutex_);
        request = ++requested_;
    }
    changed_.notify_all();
    return request;
}

JournalSyncer::Progress JournalSyncer::TakeProgress() {
    std::lock_guard lock(mutex_);
    // Taken under one lock, so the failures match settled_; the exchange hands each failure out
    // once.
    return {settled_, std::exchange(failures_, {})};
}

void JournalSyncer::WaitFor(uint64_t request) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return settled_ >= request; });
}

void JournalSyncer::WaitForFold(uint64_t request) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return folded_ >= request; });
}

void JournalSyncer::KeepJournalWithinLimit() {
    std::error_code ec;
    const uintmax_t bytes = std::filesystem::file_size(journal_, ec);
    // No log, or one whose size cannot be read, is no reason to wait.
    if (ec || bytes <= static_cast<uintmax_t>(kJournalLimitBytes)) {
        return;
    }
    uint64_t last;
    {
        std::lock_guard lock(mutex_);
        last = requested_;
    }
    WaitForFold(last);
}

void JournalSyncer::Work() {
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [&] { return stopping_ || requested_ > folded_; });
        if (requested_ == folded_) {
            break;
        }
        // One sync covers what was asked up to here: if 4 and 5 arrive while 3 is synced, the next
        // target is 5.
        const uint64_t target = requested_;
        // The disk is touched without the lock, so Request returns at once meanwhile.
        lock.unlock();
        std::string error = Sync();
        lock.lock();
        if (!error.empty()) {
            // settled_ still holds the previous target here: with 3 settled and a target of 5, the
            // failure covers 4 and 5.
            failures_.push_back({settled_, target, std::move(error)});
        }
        settled_ = target;
        changed_.notify_all();
        if (error.empty()) {
            lock.unlock();
            Fold();
            lock.lock();
        }
        // Raised even when Fold could do nothing, or WaitForFold would block for good.
        folded_ = target;
        changed_.notify_all();
    }
    lock.unlock();
    sqlite3_close(folder_);
}

std::string JournalSyncer::Sync() {
    const int fd = open(journal_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // The last connection folded the log into the file (syncing it) and removed it when it closed.
        return errno == ENOENT ? "" : "cannot open " + journal_.string() + ": " + std::strerror(errno);
    }
    std::string error;
    if (fdatasync(fd) != 0) {
        error = "cannot sync " + journal_.string() + ": " + std::strerror(errno);
    }
    close(fd);
    return error;
}

void JournalSyncer::Fold() {
    // A connection takes the file for a write-ahead log only once it has read it: until then a
    // checkpoint would do nothing.
    if (folder_ == nullptr &&
        (sqlite3_open_v2(store_.c_str(), &folder_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
         sqlite3_exec(folder_, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr) !=
             SQLITE_OK)) {
        sqlite3_close(folder_);
        folder_ = nullptr;
        return;  // tried again at the next request; until then the log only grows by what is saved
    }
    CheckpointJournal(folder_);
}

std::unique_ptr<JournalSyncer> StartBackgroundSync(sqlite3* db, const std::filesystem::path& store) {
    SqliteStatement journal;
    if (journal.Query(db, "PRAGMA journal_mode") != SQLITE_ROW ||
        sqlite3_stricmp(std::string(ColumnText(journal.Get(), 0)).c_str(), "wal") != 0) {
        return nullptr;
    }
    journal.Finalize();
    if (sqlite3_exec(db, "PRAGMA synchronous = NORMAL; PRAGMA wal_autocheckpoint = 0", nullptr, nullptr,
                     nullptr) != SQLITE_OK) {
        return nullptr;
    }
    return std::make_unique<JournalSyncer>(store);
}

}  // namespace eng
