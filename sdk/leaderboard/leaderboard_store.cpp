/*
 * Keeps the best score of each player on each board in one SQLite file. Open tries the file
 * through OpenOnce and OpenFile, which check it, create the schema and prepare the five statements
 * that the later calls reuse. Submit writes in one transaction and then has the journal synced,
 * while Top and EntryOf read ranks back. They all share db_ and do nothing useful while it is
 * null, so Open has to succeed first. Close undoes it all and also runs at the start of Open and
 * in the destructor.
 */
#include "sdk/leaderboard/leaderboard_store.h"

#include <filesystem>

#include "engine/core/log.h"
#include "engine/platform/persistent_files.h"
#include "engine/save/damaged_file.h"
#include "engine/save/sqlite_store_file.h"

namespace sdk {
namespace {

// Marks a file as a board store, so that another program's database is never taken for one.
constexpr int64_t kApplicationId = 0x52524c42;
// The primary key is the conflict target that the submit and seed statements depend on: without it
// a second score would add a row instead of meeting the first. STRICT makes SQLite refuse a score
// that is not an integer.
constexpr const char* kSchemaSql =
    "CREATE TABLE IF NOT EXISTS scores(board TEXT NOT NULL, player TEXT NOT NULL, "
    "score INTEGER NOT NULL, PRIMARY KEY(board, player)) STRICT, WITHOUT ROWID;";

// Gives nothing both for an SQL error and for a query without rows; a NULL in the first column
// reads as 0.
std::optional<int64_t> QueryInteger(sqlite3* db, const char* sql) {
    eng::SqliteStatement query;
    if (query.Query(db, sql) != SQLITE_ROW) {
        return std::nullopt;
    }
    return sqlite3_column_int64(query.Get(), 0);
}

}  // namespace

// The scores decide where a newcomer lands: 1000 on a fresh board has Mara, Dex and Juno above it,
// so its rank is 4.
const std::vector<LeaderboardStore::Rival>& LeaderboardStore::Rivals() {
    static const std::vector<Rival> rivals = {
        {"Mara", 4210}, {"Dex", 2875}, {"Juno", 1650}, {"Pip", 940}, {"Oskar", 515}, {"Lumi", 260},
    };
    return rivals;
}

LeaderboardStore::~LeaderboardStore() {
    Close();
}

void LeaderboardStore::Close() {
    // The last sync asked for lands before the connection goes.
    syncer_.reset();
    // Statements go before the connection: sqlite3_close refuses with SQLITE_BUSY while a prepared
    // statement is left, and the handle would leak once db_ is cleared.
    submit_.Finalize();
    seed_.Finalize();
    top_.Finalize();
    entry_.Finalize();
    rank_.Finalize();
    if (db_) {
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

eng::SaveOpenResult LeaderboardStore::Open(const std::string& path, eng::LocalDateTime now,
                                           std::chrono::milliseconds patience) {
    Close();
    path_ = path;
    // A bad path is reported at once, outside the retry, since waiting cannot mend it.
    if (std::string problem = eng::StorePathProblem(path_); !problem.empty()) {
        return {eng::SaveOpenStatus::Failed, {}, std::move(problem)};
    }
    return eng::RetryOpen(patience, [&] { return OpenOnce(now); });
}

// One attempt of Open. Ready ends it, Failed leaves the file where it is, and Damaged moves it
// away and starts again once; a second failure is returned and nothing more is set aside.
eng::SaveOpenResult LeaderboardStore::OpenOnce(eng::LocalDateTime now) {
    eng::SaveOpenResult result;
    std::error_code ec;
    // Asked before OpenFile, because afterwards the file is there in both cases and Created could
    // not be told from Opened.
    const bool existed = std::filesystem::exists(path_, ec);
    const Probe probe = OpenFile(result.reason);
    if (probe == Probe::Ready) {
        result.status = existed ? eng::SaveOpenStatus::Opened : eng::SaveOpenStatus::Created;
        return result;
    }
    // OpenFile may fail with the connection still open. It is closed here so that IsOpen turns
    // false and the file is no longer held when it is moved.
    Close();
    if (probe == Probe::Failed) {
        result.reason = eng::DescribeStoreFailure(path_, result.reason);
        return result;
    }
    std::string error;
    result.setAsidePath = eng::SetAsideDamagedFile(path_, now, error);
    if (result.setAsidePath.empty()) {
        result.reason =
            "it is not a readable board store (" + result.reason + ") and cannot be set aside: " + error;
        return result;
    }
    // Kept apart from result.reason, which still has to say what was wrong with the old file in
    // the messages below.
    std::string freshError;
    if (OpenFile(freshError) != Probe::Ready) {
        Close();
        result.reason =
            "it was set aside as " + result.setAsidePath.string() +
            ", but a fresh one cannot be started: " + eng::DescribeStoreFailure(path_, freshError);
        return result;
    }
    eng::Log::Warning("leaderboard store " + path_ + " is not readable (" + result.reason +
                      "); set aside as " + result.setAsidePath.string() + ", a new one is started");
    result.status = eng::SaveOpenStatus::SetAside;
    return result;
}

// The checks run before the journal mode and the schema are written, so a file that turns out to
// be another program's does not get this store's table. On any result but Ready the caller must
// call Close.
LeaderboardStore::Probe LeaderboardStore::OpenFile(std::string& reason) {
    // Reads the connection's last error, so it must run before another SQLite call replaces it.
    // Without a connection the text comes from the code alone.
    const auto failed = [&](int code) {
        reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        return eng::IsDamageCode(code) ? Probe::Damaged : Probe::Failed;
    };
    if (const int code = eng::OpenStoreFile(path_, db_); code != SQLITE_OK) {
        return failed(code);
    }
    if (eng::IsReadOnly(db_)) {
        reason = "it cannot be written";
        return Probe::Failed;
    }
    {
        // quick_check gives a single row "ok" for a sound file and otherwise a row for each
        // problem, of which the first becomes the reason. The block ends the statement before the
        // journal mode is changed below.
        eng::SqliteStatement check;
        const int code = check.Query(db_, "PRAGMA quick_check");
        if (code != SQLITE_ROW) {
            return failed(code);
        }
        if (eng::ColumnText(check.Get(), 0) != "ok") {
            reason = "quick_check: " + std::string(eng::ColumnText(check.Get(), 0));
            return Probe::Damaged;
        }
    }
    const auto id = QueryInteger(db_, "PRAGMA application_id");
    const auto tables = QueryInteger(db_, "SELECT count(*) FROM sqlite_schema");
    if (!id || !tables) {
        return failed(sqlite3_extended_errcode(db_));
    }
    // A new file has no tables and passes whatever its id, then gets its schema below. A file with
    // three tables and a different id is turned away. The count covers indexes, views and triggers
    // too.
    if (*id != kApplicationId && *tables != 0) {
        reason = "another program's database";
        return Probe::Damaged;
    }
    eng::LimitJournal(db_);
    const std::string pragmas =
        std::string("PRAGMA journal_mode=") + eng::StoreJournalMode() + "; PRAGMA synchronous=FULL;";
    if (sqlite3_exec(db_, pragmas.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(db_, eng::CreateStoreSql(kApplicationId, kSchemaSql).c_str(), nullptr, nullptr,
                     nullptr) != SQLITE_OK) {
        return failed(sqlite3_extended_errcode(db_));
    }
    // Has to follow the schema: preparing a statement against a missing scores table fails.
    if (!Prepare()) {
        return failed(sqlite3_extended_errcode(db_));
    }
    // A score is kept at once however the program ends; the disk is synced off the frame.
    syncer_ = eng::StartBackgroundSync(db_, path_);
    return Probe::Ready;
}

// Stops at the first statement that fails, so the connection's error still belongs to it. The
// upsert keeps the higher score: 900 stored and 700 submitted leaves 900. Rank is one more than
// the number of strictly higher scores, so 50, 40, 40, 30 rank 1, 2, 2, 4; the top and rank
// statements use the same rule and must change together.
bool LeaderboardStore::Prepare() {
    return submit_.Prepare(db_,
                           "INSERT INTO scores(board, player, score) VALUES(?1, ?2, ?3) "
                           "ON CONFLICT(board, player) DO UPDATE SET score = max(score, excluded.score)") ==
               SQLITE_OK &&
           seed_.Prepare(db_, "INSERT OR IGNORE INTO scores(board, player, score) VALUES(?1, ?2, ?3)") ==
               SQLITE_OK &&
           top_.Prepare(db_,
                        "SELECT player, score, (SELECT count(*) + 1 FROM scores AS b WHERE b.board = a.board "
                        "AND b.score > a.score) FROM scores AS a WHERE board = ?1 "
                        "ORDER BY score DESC, player LIMIT ?2") == SQLITE_OK &&
           entry_.Prepare(db_, "SELECT score FROM scores WHERE board = ?1 AND player = ?2") == SQLITE_OK &&
           rank_.Prepare(db_, "SELECT count(*) + 1 FROM scores WHERE board = ?1 AND score > ?2") == SQLITE_OK;
}

// Can run before every use of a board, because rows already there are ignored and a raised score
// is not put back. Inside Submit the inserts belong to its transaction; called from Top, each one
// commits by itself.
bool LeaderboardStore::SeedRivals(std::string_view board) {
    for (const Rival& rival : Rivals()) {
        eng::StatementUse use(seed_);
        eng::BindText(use.Get(), 1, board);
        eng::BindText(use.Get(), 2, rival.player);
        sqlite3_bind_int64(use.Get(), 3, rival.score);
        if (sqlite3_step(use.Get()) != SQLITE_DONE) {
            return false;
        }
    }
    return true;
}

// True means the transaction is committed; the sync to disk may still be under way. A failed sync
// is therefore logged by a later call and does not change that call's result.
bool LeaderboardStore::Submit(std::string_view board, std::string_view player, int64_t score) {
    if (!db_) {
        eng::Log::Error("leaderboard store: a score for \"" + std::string(board) + "\" has no open store");
        return false;
    }
    if (syncer_) {
        for (const eng::JournalSyncer::Failure& failure : syncer_->TakeProgress().failures) {
            eng::Log::Error("leaderboard store " + path_ +
                            ": an earlier score may not be on the disk: " + failure.error);
        }
        syncer_->KeepJournalWithinLimit();
    }
    // Takes the write lock at the start, so a file locked by another writer fails here and not
    // halfway through the inserts.
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        eng::Log::Error("leaderboard store " + path_ + ": " + sqlite3_errmsg(db_));
        return false;
    }
    bool ok = SeedRivals(board);
    if (ok) {
        eng::StatementUse use(submit_);
        eng::BindText(use.Get(), 1, board);
        eng::BindText(use.Get(), 2, player);
        sqlite3_bind_int64(use.Get(), 3, score);
        ok = sqlite3_step(use.Get()) == SQLITE_DONE;
    }
    // COMMIT is skipped when a step failed. The error is logged before ROLLBACK, which would
    // replace it, and the rollback is needed after a failed COMMIT too: a transaction left open
    // would make the next BEGIN fail.
    if (!ok || sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        eng::Log::Error("leaderboard store " + path_ +
                        ": the score could not be written: " + sqlite3_errmsg(db_));
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    if (syncer_) {
        syncer_->Request();
        return true;
    }
    eng::CheckpointJournal(db_);
    // A browser keeps the file in memory until it is copied to its storage; nothing waits for the copy.
    eng::PersistFiles({});
    return true;
}

// Seeds first, so even a board never used before lists the rivals; this makes it a call that can
// write. A closed store and a failed seeding both give an empty list. SQLite takes a negative
// limit as no limit.
std::vector<LeaderboardEntry> LeaderboardStore::Top(std::string_view board, int limit) {
    std::vector<LeaderboardEntry> entries;
    if (!db_ || !SeedRivals(board)) {
        return entries;
    }
    eng::StatementUse use(top_);
    eng::BindText(use.Get(), 1, board);
    sqlite3_bind_int(use.Get(), 2, limit);
    while (sqlite3_step(use.Get()) == SQLITE_ROW) {
        LeaderboardEntry entry;
        entry.player = eng::ColumnText(use.Get(), 0);
        entry.score = sqlite3_column_int64(use.Get(), 1);
        entry.rank = sqlite3_column_int(use.Get(), 2);
        entries.push_back(std::move(entry));
    }
    return entries;
}

// Does not seed, so a rival is found only once Submit or Top has used the board. The score is read
// first and then ranked: Juno's 1650 among the rivals alone has two higher scores, which gives
// rank 3.
std::optional<LeaderboardEntry> LeaderboardStore::EntryOf(std::string_view board, std::string_view player) {
    if (!db_) {
        return std::nullopt;
    }
    LeaderboardEntry entry;
    entry.player = std::string(player);
    {
        eng::StatementUse use(entry_);
        eng::BindText(use.Get(), 1, board);
        eng::BindText(use.Get(), 2, player);
        if (sqlite3_step(use.Get()) != SQLITE_ROW) {
            return std::nullopt;
        }
        entry.score = sqlite3_column_int64(use.Get(), 0);
    }
    eng::StatementUse use(rank_);
    eng::BindText(use.Get(), 1, board);
    sqlite3_bind_int64(use.Get(), 2, entry.score);
    if (sqlite3_step(use.Get()) != SQLITE_ROW) {
        return std::nullopt;
    }
    entry.rank = sqlite3_column_int(use.Get(), 0);
    return entry;
}

}  // namespace sdk
