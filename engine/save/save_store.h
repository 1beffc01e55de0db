#pragma once

#include <sqlite3.h>

#include <chrono>
#include <concepts>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/clock.h"
#include "engine/save/sqlite_statement.h"

namespace eng {

// The value types a key can hold; each key holds exactly one of them.
template <typename T>
concept SaveValue = std::same_as<T, bool> || std::same_as<T, int32_t> || std::same_as<T, int64_t> ||
    std::same_as<T, LocalDateTime> || std::same_as<T, std::vector<bool>> ||
    std::same_as<T, std::vector<uint8_t>>;

enum class SaveOpenStatus {
    Opened,    // an existing store was opened
    Created,   // there was no store yet; an empty one was made
    SetAside,  // the file was not a readable store: it was renamed aside and an empty store was made
    Failed,    // the store could not be opened (locked, busy, read-only, full, I/O, not a file); nothing on
               // disk was changed
};

struct SaveOpenResult {
    SaveOpenStatus status = SaveOpenStatus::Failed;
    std::filesystem::path setAsidePath;  // where the unreadable file went (SetAside only)
    std::string reason;                  // why it was set aside or failed; empty otherwise

    bool Usable() const { return status != SaveOpenStatus::Failed; }
};

const char* ToString(SaveOpenStatus status);

// A typed key-value store in one SQLite file (WAL journal, synchronous=FULL), whose journal is folded back
// into the file after every commit so that it stays a few pages long.
//
// Every single save is atomic; a Batch makes a group of saves one transaction, so a crash in the middle
// leaves either all of them or none, and a batch in which one save failed commits nothing. Failures
// (damaged values, a full disk, a locked file) are logged in one line each and reported by return value;
// nothing here throws.
class SaveStore {
  public:
    // The clock stamps the name of a damaged file that is set aside; it must outlive the store.
    explicit SaveStore(const Clock& clock);
    ~SaveStore();
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    // Opens the store at `path` (a plain file name, never an SQLite URI), creating its folders and the
    // file when missing. A file that is not a readable store (not SQLite, damaged, failing quick_check,
    // another schema) is renamed aside with a timestamp and an empty store is started in its place. Any
    // other failure (locked, busy, read-only, full, I/O) leaves the file as it is and is retried for up to
    // `patience`; the result's reason then says why, and nothing is logged (the caller tells the player).
    SaveOpenResult Open(const std::filesystem::path& path, std::chrono::milliseconds patience = {});
    // Closes the file; an unfinished batch is rolled back.
    void Close();
    bool IsOpen() const { return db_ != nullptr; }
    const std::filesystem::path& Path() const { return path_; }
    // What the last failed call ran into, e.g. "database or disk is full (the disk is full)".
    const std::string& LastError() const { return lastError_; }
    // How many calls have failed since the store was made (values of another type do not count).
    uint64_t FailureCount() const { return failures_; }

    bool HasKey(std::string_view key);
    // Stores `value` under `key`, replacing whatever value (of any type) the key held.
    template <SaveValue T>
    bool Save(std::string_view key, const T& value);
    // The value under `key`; absent when there is none, or when the key holds another type or a damaged
    // value (both logged).
    template <SaveValue T>
    std::optional<T> Load(std::string_view key);
    // Removes the key; true also when it was not there.
    bool Delete(std::string_view key);
    // Every key, in byte order.
    std::vector<std::string> Keys();

    // Groups the saves up to Commit into one transaction. Batches do not nest.
    bool Begin();
    bool Commit();
    void Rollback();
    bool InBatch() const;

    // A batch for a scope: begun on construction, rolled back on destruction unless committed.
    class Batch {
      public:
        explicit Batch(SaveStore& store) : store_(store), active_(store.Begin()) {}
        ~Batch() {
            if (active_) {
                store_.Rollback();
            }
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

        bool Active() const { return active_; }
        bool Commit() {
            const bool committed = active_ && store_.Commit();
            active_ = false;
            return committed;
        }

      private:
        SaveStore& store_;
        bool active_;
    };

  private:
    enum class Probe { Ready, Damaged, Failed };

    SaveOpenResult OpenOnce();
    Probe OpenFile(std::string& reason);
    Probe CheckIntegrity(std::string& reason);
    Probe CheckSchema(bool& needsSchema, std::string& reason);
    bool Configure(bool needsSchema, std::string& reason);
    bool PrepareStatements(std::string& reason);
    void CloseFile();
    bool Ready(std::string_view what);
    // Steps a statement that yields no rows; logs and returns false when it fails.
    bool Run(const SqliteStatement& statement, std::string_view what);
    void LogFailure(std::string_view what);

    const Clock& clock_;
    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    std::string lastError_;
    uint64_t failures_ = 0;
    bool batchBroken_ = false;  // a save of the open batch failed: the batch must not commit
    SqliteStatement has_;
    SqliteStatement select_;
    SqliteStatement upsert_;
    SqliteStatement delete_;
    SqliteStatement keys_;
    SqliteStatement begin_;
    SqliteStatement commit_;
    SqliteStatement rollback_;
};

}  // namespace eng
