/*
 * Keeps typed values under text keys in one table of an SQLite file. Open goes through OpenOnce to
 * OpenFile, which judges the file by its bytes, integrity, application id, version and table
 * before it readies the journal and the prepared statements; a damaged or foreign file is set
 * aside and a fresh one started. Save and Load pass values through a ValueCodec, which pairs a
 * type name with a stored form. Begin, Commit and Rollback put saves in one transaction, and a
 * failure that LogFailure notes inside it makes Commit drop the batch.
 */
#include "engine/save/save_store.h"

#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/core/log.h"
#include "engine/platform/persistent_files.h"
#include "engine/save/damaged_file.h"
#include "engine/save/sqlite_store_file.h"

namespace eng {
namespace {

// Marks a file as this store's own, so that another program's database is never mistaken for one.
constexpr int64_t kApplicationId = 0x52525356;
// CheckSchema refuses any other number, lower or higher, so raising this sets existing stores
// aside unless CheckSchema is taught to accept them.
constexpr int64_t kSchemaVersion = 1;

// In a STRICT table a column of type ANY keeps a value exactly as it was bound, so the storage
// class the codecs check on reading is the one they wrote. The two identifying numbers are written
// along with the table, since CheckSchema needs them to know the file again.
std::string CreateSchemaSql() {
    return CreateStoreSql(kApplicationId,
                          "PRAGMA user_version = " + std::to_string(kSchemaVersion) +
                              ";"
                              "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, "
                              "value ANY) STRICT, WITHOUT ROWID;");
}

// The storage class is checked first because sqlite3_column_int64 converts whatever it finds: the
// text "abc" would come back as 0 and pass for a real value.
std::optional<int64_t> ColumnInteger(sqlite3_stmt* statement, int column) {
    if (sqlite3_column_type(statement, column) != SQLITE_INTEGER) {
        return std::nullopt;
    }
    return sqlite3_column_int64(statement, column);
}

// How each value type is written to and read from the value column. Reads return nothing for a value
// that does not decode to the type, which only a damaged or foreign file holds.
template <SaveValue T>
struct ValueCodec;

template <>
struct ValueCodec<bool> {
    // The type name is stored in each row and compared by Load, so changing it makes values
    // already saved read as absent.
    static constexpr std::string_view kType = "bool";
    static int Bind(sqlite3_stmt* statement, int index, bool value) {
        return sqlite3_bind_int(statement, index, value ? 1 : 0);
    }
    static std::optional<bool> Read(sqlite3_stmt* statement, int column) {
        const auto value = ColumnInteger(statement, column);
        // Only the two numbers Bind writes are taken; a 2 is refused, not read as true.
        if (!value || (*value != 0 && *value != 1)) {
            return std::nullopt;
        }
        return *value == 1;
    }
};

template <>
struct ValueCodec<int32_t> {
    static constexpr std::string_view kType = "int32";
    static int Bind(sqlite3_stmt* statement, int index, int32_t value) {
        return sqlite3_bind_int(statement, index, value);
    }
    static std::optional<int32_t> Read(sqlite3_stmt* statement, int column) {
        const auto value = ColumnInteger(statement, column);
        // Out of range is refused before the cast, which would otherwise turn 3000000000 into
        // -1294967296.
        if (!value || *value < INT32_MIN || *value > INT32_MAX) {
            return std::nullopt;
        }
        return static_cast<int32_t>(*value);
    }
};

template <>
struct ValueCodec<int64_t> {
    static constexpr std::string_view kType = "int64";
    static int Bind(sqlite3_stmt* statement, int index, int64_t value) {
        return sqlite3_bind_int64(statement, index, value);
    }
    static std::optional<int64_t> Read(sqlite3_stmt* statement, int column) {
        return ColumnInteger(statement, column);
    }
};

template <>
struct ValueCodec<LocalDateTime> {
    // A date is stored as the same kind of integer as an int64; the separate type name is what
    // keeps Load from reading one as the other.
    static constexpr std::string_view kType = "datetime";
    static int Bind(sqlite3_stmt* statement, int index, LocalDateTime value) {
        return sqlite3_bind_int64(statement, index, value.micros);
    }
    static std::optional<LocalDateTime> Read(sqlite3_stmt* statement, int column) {
        const auto micros = ColumnInteger(statement, column);
        if (!micros) {
            return std::nullopt;
        }
        return LocalDateTime{*micros};
    }
};

// A list of bool is a text of '0' and '1', one character per entry, readable in a dump of the file.
template <>
struct ValueCodec<std::vector<bool>> {
    static constexpr std::string_view kType = "bool_list";
    // The list {true, false, true} is stored as "101", and an empty list as an empty text, which
    // Read turns back into an empty list.
    static int Bind(sqlite3_stmt* statement, int index, const std::vector<bool>& value) {
        std::string text;
        text.reserve(value.size());
        for (bool entry : value) {
            text += entry ? '1' : '0';
        }
        // SQLITE_TRANSIENT makes SQLite copy the text at once; the local string is gone before the
        // statement is stepped.
        return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                                 SQLITE_TRANSIENT);
    }
    static std::optional<std::vector<bool>> Read(sqlite3_stmt* statement, int column) {
        if (sqlite3_column_type(statement, column) != SQLITE_TEXT) {
            return std::nullopt;
        }
        std::vector<bool> value;
        for (char c : ColumnText(statement, column)) {
            // One foreign character refuses the whole list, since a list with an entry skipped
            // would shift those after it.
            if (c != '0' && c != '1') {
                return std::nullopt;
            }
            value.push_back(c == '1');
        }
        return value;
    }
};

// Bytes are a blob (a replay of a run).
template <>
struct ValueCodec<std::vector<uint8_t>> {
    static constexpr std::string_view kType = "bytes";
    static int Bind(sqlite3_stmt* statement, int index, const std::vector<uint8_t>& value) {
        return sqlite3_bind_blob64(statement, index, value.data(), value.size(), SQLITE_TRANSIENT);
    }
    static std::optional<std::vector<uint8_t>> Read(sqlite3_stmt* statement, int column) {
        if (sqlite3_column_type(statement, column) != SQLITE_BLOB) {
            return std::nullopt;
        }
        const auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(statement, column));
        // Copied out because SQLite's pointer holds only until the statement is stepped, reset or
        // finalized.
        return std::vector<uint8_t>(data, data + sqlite3_column_bytes(statement, column));
    }
};

// What is wrong with the file at `path`, found from its bytes alone; empty when SQLite may look at it.
// SQLite itself would discard a write-ahead log lying beside a file it cannot read, so such files are
// judged here before SQLite opens them.
std::string InspectFile(const std::filesystem::path& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        return {};  // missing or unreadable: creating or opening it tells which
    }
    // An empty file is what SQLite makes of a new database, so alone it is fine. With a log beside
    // it that holds data, the pair is reported as damaged, so that both are kept from SQLite.
    if (size == 0) {
        std::filesystem::path wal(path.native() + "-wal");
        const auto walSize = std::filesystem::file_size(wal, ec);
        return !ec && walSize > 0 ? "an empty file beside a write-ahead log" : "";
    }
    static constexpr char kMagic[] = "SQLite format 3";  // with its terminating zero, 16 bytes
    char header[sizeof kMagic] = {};
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        return {};  // not readable by us (permissions): SQLite's open says so, the file is not damaged
    }
    // A file of 5 bytes ends the read early and is reported as too short. A read that fails in the
    // device (bad) says nothing about the content, so that case is left for SQLite to report.
    if (!in.read(header, sizeof header)) {
        return in.bad() ? "" : "too short for a store (" + std::to_string(size) + " bytes)";
    }
    return std::memcmp(header, kMagic, sizeof kMagic) == 0 ? "" : "not an SQLite file";
}

std::string Quoted(std::string_view key) {
    return "\"" + std::string(key) + "\"";
}

}  // namespace

// The switch has no default, which lets a compiler warn when a new status lacks its case; the "?"
// after it answers for a number outside the enum.
const char* ToString(SaveOpenStatus status) {
    switch (status) {
        case SaveOpenStatus::Opened:
            return "opened";
        case SaveOpenStatus::Created:
            return "created";
        case SaveOpenStatus::SetAside:
            return "set aside";
        case SaveOpenStatus::Failed:
            return "failed";
    }
    return "?";
}

SaveStore::SaveStore(const Clock& clock) : clock_(clock) {}

SaveStore::~SaveStore() {
    Close();
}

// The old store is closed before path_ changes, so a warning about its open batch still names the
// right file. An attempt that fails leaves db_ null, because OpenFile closes what it opened; that
// is what allows OpenOnce to be run again.
SaveOpenResult SaveStore::Open(const std::filesystem::path& path, std::chrono::milliseconds patience) {
    Close();
    path_ = path;
    // A folder or a link to nowhere does not go away by waiting.
    if (std::string problem = StorePathProblem(path); !problem.empty()) {
        return {SaveOpenStatus::Failed, {}, std::move(problem)};
    }
    return RetryOpen(patience, [this] { return OpenOnce(); });
}

SaveOpenResult SaveStore::OpenOnce() {
    const std::filesystem::path& path = path_;
    SaveOpenResult result;
    const std::string where = "save store " + path.string();

    std::error_code ec;
    // A bare name such as "p.db" has no parent, and creating a folder with an empty name would be
    // an error. A folder that is already there is not one.
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), ec);
    }
    if (ec) {
        result.reason = "cannot create folder " + path.parent_path().string() + ": " + ec.message();
        return result;
    }
    // Asked before OpenFile, which creates a missing file; afterwards the answer would always be
    // yes. An empty file that was there already counts as opened, though it gets its table only
    // now.
    const bool existed = std::filesystem::exists(path, ec);

    Probe probe = OpenFile(result.reason);
    // Failed means the file could not be judged or used, perhaps only for now, so it is left in
    // place. Only Damaged leads to moving it.
    if (probe == Probe::Failed) {
        result.reason = DescribeStoreFailure(path, result.reason);
        return result;
    }
    if (probe == Probe::Damaged) {
        std::string moveError;
        // OpenFile has closed its connection by now, so the file is moved with no handle of this
        // store on it.
        result.setAsidePath = SetAsideDamagedFile(path, clock_.Now(), moveError);
        if (result.setAsidePath.empty()) {
            result.reason =
                "it is not a readable store (" + result.reason + ") and cannot be set aside: " + moveError;
            return result;
        }
        std::string freshError;
        // The path is free after the move, so the same steps now build a new store. Its error goes
        // to a string of its own, to keep the reason the old file was set aside.
        if (OpenFile(freshError) != Probe::Ready) {
            Log::Error(where + " is not a readable store (" + result.reason + "); set aside as " +
                       result.setAsidePath.string() + ", but a fresh store cannot be started: " + freshError);
            // setAsidePath stays filled in here, so the caller still learns where the old file
            // went although no store is open.
            result.reason += "; " + freshError;
            return result;
        }
        Log::Warning(where + " is not a readable store (" + result.reason + "); set aside as " +
                     result.setAsidePath.string() + ", starting a fresh store");
        result.status = SaveOpenStatus::SetAside;
        return result;
    }
    result.status = existed ? SaveOpenStatus::Opened : SaveOpenStatus::Created;
    return result;
}

// The checks run from the cheapest and least intrusive to those that write: bytes, open,
// integrity, schema, then journal and statements. Whatever the outcome, db_ is open on return only
// with Probe::Ready.
SaveStore::Probe SaveStore::OpenFile(std::string& reason) {
    reason = InspectFile(path_);
    if (!reason.empty()) {
        return Probe::Damaged;
    }
    const int code = OpenStoreFile(path_, db_);
    if (code != SQLITE_OK) {
        // When SQLite has no memory even for the handle, db_ is null and the message must come
        // from the code alone.
        reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        CloseFile();
        return Probe::Failed;
    }
    if (IsReadOnly(db_)) {
        // SQLite falls back to reading a file it may not write; every save would then fail.
        reason = "it cannot be written";
        CloseFile();
        return Probe::Failed;
    }
    // Until the file is known to be a store, closing it must not checkpoint or remove its write-ahead log.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    bool needsSchema = false;
    Probe probe = CheckIntegrity(reason);
    if (probe == Probe::Ready) {
        probe = CheckSchema(needsSchema, reason);
    }
    // Configure is the first step that writes to the file, so it runs only after both checks have
    // passed. The statements come after it because preparing them needs the table it may have to
    // create.
    if (probe == Probe::Ready && !(Configure(needsSchema, reason) && PrepareStatements(reason))) {
        // Both steps return only true or false, so the kind of failure is read from the
        // connection, before CloseFile does away with it.
        probe = IsDamageCode(sqlite3_extended_errcode(db_)) ? Probe::Damaged : Probe::Failed;
    }
    if (probe != Probe::Ready) {
        CloseFile();
        return probe;
    }
    // Now known to be a store, the file may again be folded and its log removed when the last
    // connection closes.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return probe;
}

// quick_check answers with a single row "ok", or with rows of problems, of which the first is
// reason enough. A query that gives no row at all is damage only if its code says so; a busy file,
// for one, may be fine later.
SaveStore::Probe SaveStore::CheckIntegrity(std::string& reason) {
    SqliteStatement check;
    const int code = check.Query(db_, "PRAGMA quick_check");
    if (code == SQLITE_ROW) {
        const std::string_view verdict = ColumnText(check.Get(), 0);
        if (verdict == "ok") {
            return Probe::Ready;
        }
        reason = "quick_check: " + std::string(verdict);
        return Probe::Damaged;
    }
    reason = sqlite3_errmsg(db_);
    return IsDamageCode(code) ? Probe::Damaged : Probe::Failed;
}

// Tells three cases apart by the two header numbers and the count of schema objects: an empty
// database that still needs its table, a store of this version, and anything else, which is
// reported as damaged and so set aside.
SaveStore::Probe SaveStore::CheckSchema(bool& needsSchema, std::string& reason) {
    int64_t applicationId = 0, version = 0, objects = 0;
    for (auto [sql, out] :
         {std::pair{"PRAGMA application_id", &applicationId}, std::pair{"PRAGMA user_version", &version},
          std::pair{"SELECT count(*) FROM sqlite_schema", &objects}}) {
        SqliteStatement query;
        const int code = query.Query(db_, sql);
        if (code != SQLITE_ROW) {
            reason = sqlite3_errmsg(db_);
            return IsDamageCode(code) ? Probe::Damaged : Probe::Failed;
        }
        *out = sqlite3_column_int64(query.Get(), 0);
    }

    // All three must be zero. A database with tables but no application id is somebody's data, and
    // is refused below as application_id 0.
    if (applicationId == 0 && version == 0 && objects == 0) {
        needsSchema = true;  // an empty database file: nothing in it to keep
        return Probe::Ready;
    }
    if (applicationId != kApplicationId) {
        reason = "another program's database (application_id " + std::to_string(applicationId) + ")";
        return Probe::Damaged;
    }
    // A file with version 2 is set aside whole and not read in part, as its tables may mean
    // something else.
    if (version != kSchemaVersion) {
        reason = "unknown store version " + std::to_string(version);
        return Probe::Damaged;
    }
    SqliteStatement columns;
    // Preparing is enough: SQLite looks up the table and its columns then, and no row needs to be
    // read.
    if (columns.Prepare(db_, "SELECT key, type, value FROM entries") != SQLITE_OK) {
        reason = std::string("wrong schema: ") + sqlite3_errmsg(db_);
        return Probe::Damaged;
    }
    return Probe::Ready;
}

// Sets the journal mode, the sync level and, for an empty file, the table. The journal comes
// first, so the table is already written under the mode the store will use.
bool SaveStore::Configure(bool needsSchema, std::string& reason) {
    const std::string wanted = StoreJournalMode();
    std::string mode;
    {
        // The inner block finalizes the query before the settings below are changed; mode is a
        // copy, because the column's text goes with the statement.
        SqliteStatement journal;
        if (journal.Query(db_, ("PRAGMA journal_mode = " + wanted).c_str()) != SQLITE_ROW) {
            reason = "cannot set the " + wanted + " journal: " + sqlite3_errmsg(db_);
            return false;
        }
        mode = ColumnText(journal.Get(), 0);
    }
    if (sqlite3_stricmp(mode.c_str(), wanted.c_str()) != 0) {
        // WAL needs shared memory, which some file systems lack; the rollback journal is as safe, only
        // slower.
        Log::Warning("save store " + path_.string() + ": " + wanted +
                     " journal unavailable, using journal mode " + mode);
    }
    LimitJournal(db_);
    if (sqlite3_exec(db_, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr) != SQLITE_OK ||
        (needsSchema &&
         sqlite3_exec(db_, CreateSchemaSql().c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)) {
        reason = sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

// Compiled once per connection and reused by each call, which spares parsing the SQL on every
// save. If one fails, OpenFile closes the connection, and CloseFile finalizes those already made.
bool SaveStore::PrepareStatements(std::string& reason) {
    // The upsert replaces the type together with the value, so a key may change its type from one
    // save to the next. BEGIN IMMEDIATE takes the write lock at the start: a store busy with
    // another writer is reported by Begin and not by a save halfway through the batch.
    const std::pair<SqliteStatement*, const char*> statements[] = {
        {&has_, "SELECT 1 FROM entries WHERE key = ?1"},
        {&select_, "SELECT type, value FROM entries WHERE key = ?1"},
        {&upsert_,
         "INSERT INTO entries(key, type, value) VALUES(?1, ?2, ?3) "
         "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&delete_, "DELETE FROM entries WHERE key = ?1"},
        {&keys_, "SELECT key FROM entries ORDER BY key"},
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
    };
    for (const auto& [statement, sql] : statements) {
        if (statement->Prepare(db_, sql) != SQLITE_OK) {
            reason = std::string("cannot prepare \"") + sql + "\": " + sqlite3_errmsg(db_);
            return false;
        }
    }
    return true;
}

void SaveStore::Close() {
    if (InBatch()) {
        Log::Warning("save store " + path_.string() + ": closed inside a batch; its saves are dropped");
        Rollback();
    }
    CloseFile();
}

void SaveStore::CloseFile() {
    // Statements go first: sqlite3_close refuses with SQLITE_BUSY while one is left, and the
    // connection would stay open with its pointer lost. A new prepared statement must be added to
    // this list too.
    for (SqliteStatement* statement :
         {&has_, &select_, &upsert_, &delete_, &keys_, &begin_, &commit_, &rollback_}) {
        statement->Finalize();
    }
    sqlite3_close(db_);
    db_ = nullptr;
}

// Guards the public calls that need a connection. Being closed counts as a failure like any other
// and sets lastError_, but there is no batch to mark as broken.
bool SaveStore::Ready(std::string_view what) {
    if (db_ == nullptr) {
        lastError_ = "no store is open";
        ++failures_;
        Log::Error("save store: cannot " + std::string(what) + ": no store is open");
        return false;
    }
    return true;
}

// Must run before another call on db_, which would replace the message it reads. db_ must not be
// null, so callers pass Ready first or know that a batch is open.
void SaveStore::LogFailure(std::string_view what) {
    lastError_ = DescribeStoreFailure(path_, sqlite3_errmsg(db_));
    ++failures_;
    // Sticky until the next Begin: one failure inside a batch, even of a lookup or a load, is
    // remembered through later successes, and Commit then keeps nothing.
    batchBroken_ = batchBroken_ || InBatch();
    Log::Error("save store " + path_.string() + ": cannot " + std::string(what) + ": " + lastError_);
}

// For statements that return no rows and take no parameters; a row would count as a failure, since
// only SQLITE_DONE passes.
bool SaveStore::Run(const SqliteStatement& statement, std::string_view what) {
    StatementUse use(statement);
    if (sqlite3_step(use.Get()) != SQLITE_DONE) {
        LogFailure(what);
        return false;
    }
    return true;
}

bool SaveStore::HasKey(std::string_view key) {
    const std::string what = "look up " + Quoted(key);
    if (!Ready(what)) {
        return false;
    }
    StatementUse use(has_);
    BindText(use.Get(), 1, key);
    const int code = sqlite3_step(use.Get());
    if (code != SQLITE_ROW && code != SQLITE_DONE) {
        LogFailure(what);
    }
    // False stands for an absent key and for a failed lookup alike; only the failure is logged and
    // counted.
    return code == SQLITE_ROW;
}

template <SaveValue T>
bool SaveStore::Save(std::string_view key, const T& value) {
    const std::string what = "save " + Quoted(key);
    if (!Ready(what)) {
        return false;
    }
    StatementUse use(upsert_);
    // The chain stops at the first step that fails, so a row is never written with a parameter
    // missing. Outside a batch SQLite makes each save a transaction of its own.
    if (BindText(use.Get(), 1, key) != SQLITE_OK ||
        BindText(use.Get(), 2, ValueCodec<T>::kType) != SQLITE_OK ||
        ValueCodec<T>::Bind(use.Get(), 3, value) != SQLITE_OK || sqlite3_step(use.Get()) != SQLITE_DONE) {
        LogFailure(what);
        return false;
    }
    return true;
}

template <SaveValue T>
std::optional<T> SaveStore::Load(std::string_view key) {
    const std::string what = "load " + Quoted(key);
    if (!Ready(what)) {
        return std::nullopt;
    }
    StatementUse use(select_);
    BindText(use.Get(), 1, key);
    const int code = sqlite3_step(use.Get());
    if (code == SQLITE_DONE) {
        return std::nullopt;
    }
    if (code != SQLITE_ROW) {
        LogFailure(what);
        return std::nullopt;
    }
    const std::string_view type = ColumnText(use.Get(), 0);
    // Types must match exactly, with no widening: a value saved as int32 and loaded as int64 is
    // read as absent. The row itself stays as it is until a save replaces it.
    if (type != ValueCodec<T>::kType) {
        Log::Warning("save store " + path_.string() + ": key " + Quoted(key) + " holds " + std::string(type) +
                     ", not " + std::string(ValueCodec<T>::kType) + "; read as absent");
        return std::nullopt;
    }
    std::optional<T> value = ValueCodec<T>::Read(use.Get(), 1);
    if (!value) {
        Log::Warning("save store " + path_.string() + ": key " + Quoted(key) + " holds a damaged " +
                     std::string(type) + " value; read as absent");
    }
    return value;
}

// The template bodies and codecs are in this source file, so other files can link only to the
// types named here. A new value type needs a codec and a line in each of the two groups.
template bool SaveStore::Save(std::string_view, const bool&);
template bool SaveStore::Save(std::string_view, const int32_t&);
template bool SaveStore::Save(std::string_view, const int64_t&);
template bool SaveStore::Save(std::string_view, const LocalDateTime&);
template bool SaveStore::Save(std::string_view, const std::vector<bool>&);
template bool SaveStore::Save(std::string_view, const std::vector<uint8_t>&);
template std::optional<bool> SaveStore::Load(std::string_view);
template std::optional<int32_t> SaveStore::Load(std::string_view);
template std::optional<int64_t> SaveStore::Load(std::string_view);
template std::optional<LocalDateTime> SaveStore::Load(std::string_view);
template std::optional<std::vector<bool>> SaveStore::Load(std::string_view);
template std::optional<std::vector<uint8_t>> SaveStore::Load(std::string_view);

bool SaveStore::Delete(std::string_view key) {
    const std::string what = "delete " + Quoted(key);
    if (!Ready(what)) {
        return false;
    }
    StatementUse use(delete_);
    BindText(use.Get(), 1, key);
    // Deleting a key that is not there also ends in SQLITE_DONE, so it succeeds.
    if (sqlite3_step(use.Get()) != SQLITE_DONE) {
        LogFailure(what);
        return false;
    }
    return true;
}

std::vector<std::string> SaveStore::Keys() {
    std::vector<std::string> keys;
    if (!Ready("list keys")) {
        return keys;
    }
    StatementUse use(keys_);
    int code;
    while ((code = sqlite3_step(use.Get())) == SQLITE_ROW) {
        // Each key is copied because the next step overwrites the row's text. The order is by
        // bytes, so "Z" comes before "a".
        keys.emplace_back(ColumnText(use.Get(), 0));
    }
    // The loop also ends on an error; the keys read so far are still returned, and the failure is
    // logged and counted.
    if (code != SQLITE_DONE) {
        LogFailure("list keys");
    }
    return keys;
}

// Batches do not nest: a second Begin is refused, and the open batch goes on unharmed.
bool SaveStore::Begin() {
    if (!Ready("begin a batch")) {
        return false;
    }
    if (InBatch()) {
        Log::Error("save store " + path_.string() + ": cannot begin a batch inside another");
        return false;
    }
    // Cleared here so that a failure in an earlier batch does not doom this one.
    batchBroken_ = false;
    return Run(begin_, "begin a batch");
}

bool SaveStore::Commit() {
    if (!Ready("commit a batch")) {
        return false;
    }
    if (!InBatch()) {
        Log::Error("save store " + path_.string() + ": cannot commit: no batch is open");
        return false;
    }
    // SQLite undoes only the statement that failed and would commit the rest; dropping the batch
    // here keeps it all or nothing. If one save of three fails, none of the three is kept.
    if (batchBroken_) {
        Log::Error("save store " + path_.string() + ": a save of the batch failed; none of it is kept");
        Rollback();
        return false;
    }
    if (Run(commit_, "commit a batch")) {
        // The batch is committed by now, so a failed fold leaves the saves in the log and is only
        // warned about; the result stays true.
        if (!CheckpointJournal(db_)) {
            Log::Warning("save store " + path_.string() +
                         ": the journal could not be folded back into the file: " + sqlite3_errmsg(db_));
        }
        return true;
    }
    // A commit that failed (busy, disk full) may leave the transaction open; drop it so the store stays
    // usable.
    Rollback();
    return false;
}

void SaveStore::Rollback() {
    // SQLite ends a transaction by itself after some errors, and a ROLLBACK with none open would
    // fail and be counted as one more failure.
    if (InBatch()) {
        Run(rollback_, "roll back a batch");
    }
}

bool SaveStore::InBatch() const {
    // Autocommit is off from BEGIN to COMMIT or ROLLBACK. Asking SQLite, and not a flag kept here,
    // also gives the right answer when SQLite has rolled back by itself.
    return db_ != nullptr && sqlite3_get_autocommit(db_) == 0;
}

}  // namespace eng
