#pragma once

#include <sqlite3.h>

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace eng {

// Puts a store's commits on the disk on a thread of its own, so the frame that commits does not wait for
// the disk. A commit of a store whose journal is a write-ahead log (synchronous=NORMAL) is atomic and
// survives the program's end at once, but survives a power cut only once the log is synced: that is done
// here, and then the log is folded back into the file (passively, never waiting for a reader) through a
// connection of this thread.
//
// Each Request names all commits made before it; requests that come while a sync runs are served by one
// more sync. The caller asks how far they have come with TakeProgress; a sync that succeeds allocates
// nothing, so a game's run may go on meanwhile.
class JournalSyncer {
  public:
    // Requests whose sync failed: those after `after` up to `upTo`.
    struct Failure {
        uint64_t after = 0;
        uint64_t upTo = 0;
        std::string error;
    };
    struct Progress {
        uint64_t settled = 0;           // every request up to this one has settled
        std::vector<Failure> failures;  // those of them that failed, not taken before
    };

    explicit JournalSyncer(std::filesystem::path store);
    // Finishes the requested sync, then stops.
    ~JournalSyncer();
    JournalSyncer(const JournalSyncer&) = delete;
    JournalSyncer& operator=(const JournalSyncer&) = delete;

    // Asks for every commit so far to be synced; returns the request's number (1, 2, ...).
    uint64_t Request();
    // How far the requests have come, with the failures since the last call.
    Progress TakeProgress();
    // Blocks until `request` has settled.
    void WaitFor(uint64_t request);
    // Blocks until the log has been folded after `request` settled (or its sync failed).
    void WaitForFold(uint64_t request);
    // Called before a transaction: the log starts over only once it has been folded whole, so commits
    // that come faster than the disk syncs (a bot's) would keep it growing. Past its limit this waits for
    // the fold of every request so far.
    void KeepJournalWithinLimit();

  private:
    void Work();
    std::string Sync();
    void Fold();

    const std::filesystem::path store_;
    const std::filesystem::path journal_;
    sqlite3* folder_ = nullptr;  // the worker's own connection
    std::mutex mutex_;
    std::condition_variable changed_;
    uint64_t requested_ = 0;
    uint64_t settled_ = 0;
    uint64_t folded_ = 0;
    bool stopping_ = false;
    std::vector<Failure> failures_;
    std::thread worker_;  // last: starts once everything it reads is made
};

// Makes the connection's commits wait for no disk (synchronous=NORMAL, the log never folded inside a
// commit) and returns the syncer that puts them on the disk; null, changing nothing, where the store's
// journal is not a write-ahead log (a browser's files, whose commits stay synced in place).
std::unique_ptr<JournalSyncer> StartBackgroundSync(sqlite3* db, const std::filesystem::path& store);

}  // namespace eng
