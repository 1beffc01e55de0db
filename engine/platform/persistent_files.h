#pragma once

#include <functional>

namespace eng {

// Calls `done(true)` once every file written so far has reached the platform's persistent storage, or
// `done(false)` when it could not get there. On a desktop a file is there once written (the stores sync
// their commits), and `done` runs before this returns. A browser page keeps its files in memory and
// copies them to IndexedDB in the background; `done` runs when that copy has finished, between frames.
void PersistFiles(std::function<void(bool)> done);

// The SQLite journal mode for stores on this platform's files: "WAL" on a desktop; "DELETE" in a browser,
// whose in-memory files have no shared memory for a WAL index and are copied to IndexedDB whole, so one
// file with no journal left beside it is the least to copy and always consistent between transactions.
const char* StoreJournalMode();

}  // namespace eng
