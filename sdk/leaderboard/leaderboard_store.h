#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/clock.h"
#include "engine/save/journal_syncer.h"
#include "engine/save/save_store.h"
#include "engine/save/sqlite_statement.h"

namespace sdk {

struct LeaderboardEntry {
    int rank = 0;  // 1 for the best; equal scores share a rank
    std::string player;
    int64_t score = 0;
};

// The scores of the local leaderboard service in an SQLite file of its own: one best score per player and
// board. A file that is not a readable board store (not a database, damaged, another program's) is set
// aside (one log line) and a fresh one started; a file that is only busy, locked, read-only or on a full
// disk is left as it is and the open fails.
class LeaderboardStore {
  public:
    // The players already on every board the first time it is used, so that a rank means something.
    struct Rival {
        const char* player;
        int64_t score;
    };
    static const std::vector<Rival>& Rivals();

    LeaderboardStore() = default;
    ~LeaderboardStore();
    LeaderboardStore(const LeaderboardStore&) = delete;
    LeaderboardStore& operator=(const LeaderboardStore&) = delete;

    // Opens or creates the file (a plain file name); `now` names a damaged file that is set aside. A
    // failure other than damage is retried for up to `patience`; its reason is returned, not logged.
    eng::SaveOpenResult Open(const std::string& path, eng::LocalDateTime now,
                             std::chrono::milliseconds patience = {});
    bool IsOpen() const { return db_ != nullptr; }
    const std::string& Path() const { return path_; }

    // Keeps the higher of the player's stored score and `score`. False after one log line.
    bool Submit(std::string_view board, std::string_view player, int64_t score);
    // The best `limit` entries of a board, best first (equal scores by player name).
    std::vector<LeaderboardEntry> Top(std::string_view board, int limit);
    // The player's entry on a board, or nothing when the player has no score there.
    std::optional<LeaderboardEntry> EntryOf(std::string_view board, std::string_view player);

  private:
    enum class Probe { Ready, Damaged, Failed };

    eng::SaveOpenResult OpenOnce(eng::LocalDateTime now);
    Probe OpenFile(std::string& reason);
    bool Prepare();
    void Close();
    bool SeedRivals(std::string_view board);

    std::string path_;
    sqlite3* db_ = nullptr;
    eng::SqliteStatement submit_;
    eng::SqliteStatement seed_;
    eng::SqliteStatement top_;
    eng::SqliteStatement entry_;
    eng::SqliteStatement rank_;
    std::unique_ptr<eng::JournalSyncer> syncer_;  // null in a browser
};

}  // namespace sdk
