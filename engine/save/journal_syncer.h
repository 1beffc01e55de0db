#pragma once

#include <sqlite3.h>

#include <condition_variable>
#include <cstdint>
#include <filesystem>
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
// more sync. Results come back in order through TakeSettled, on the caller's thread.
class JournalSyncer {
  public:
    // How a request ended: `error` is empty when its commits are on the disk.
    struct Settled {
        uint64_t request = 0;  // this request and every earlier one
        std::string error;
    };

    explicit JournalSyncer(std::filesystem::path store);
    // Finishes the requested sync, then stops.
    ~JournalSyncer();
    JournalSyncer(const JournalSyncer&) = delete;
    JournalSyncer& operator=(const JournalSyncer&) = delete;

    // Asks for every commit so far to be synced; returns the request's number (1, 2, ...).
    uint64_t Request();
    // The requests settled since the last call, oldest first.
    std::vector<Settled> TakeSettled();
    // Blocks until `request` has settled.
    void WaitFor(uint64_t request);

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
    bool stopping_ = false;
    std::vector<Settled> results_;
    std::thread worker_;  // last: starts once everything it reads is made
};

}  // namespace eng
