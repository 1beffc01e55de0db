/*
 * Puts damaged, foreign or empty files where the store expects its own and checks what opening
 * does with them. Most cases make a file at path_ and hand over to ExpectSetAside(), which opens
 * it, compares the moved file with the bytes read beforehand and proves that the new store works.
 * The clock is fixed, so the name of the moved file is known in advance; cases that share a folder
 * must therefore close the store and clear the folder between them.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/save/save_store.h"
#include "save_test_folder.h"

namespace eng {
namespace {

// The same count and seed give the same bytes, so a failing case can be repeated.
std::string RandomBytes(size_t count, uint64_t seed) {
    Random random(seed);
    std::string bytes(count, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(random.NextU32());
    }
    return bytes;
}

// Goes to SQLite directly, past the store, to change a file in ways the store would not.
// sqlite3_open creates a missing file, which the case with the foreign database relies on.
void RunSql(const std::filesystem::path& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A real store with enough keys to span several pages.
void WriteValidStore(const std::filesystem::path& path) {
    FixedClock clock{LocalDateTime{0}};
    SaveStore writer(clock);
    ASSERT_TRUE(writer.Open(path).Usable());
    // Gathers the 400 saves into one commit.
    SaveStore::Batch batch(writer);
    for (int i = 0; i < 400; ++i) {
        ASSERT_TRUE(writer.Save("key-" + std::to_string(i), std::vector<bool>(64, i % 2 == 0)));
    }
    ASSERT_TRUE(batch.Commit());
}

class SaveStoreDamageTest : public ::testing::Test {
  protected:
    // Opens the damaged file and checks it went aside untouched, with one log line, and that a fresh
    // store took its place.
    void ExpectSetAside(const std::filesystem::path& expectedAside) {
        // Has to be read before Open(), which moves the file away.
        const std::string original = ReadBytes(path_);
        LogCapture log;
        const SaveOpenResult result = store_.Open(path_);
        ASSERT_EQ(result.status, SaveOpenStatus::SetAside) << result.reason;
        EXPECT_FALSE(result.reason.empty());
        EXPECT_EQ(result.setAsidePath, expectedAside);
        // Compared inside EXPECT_TRUE, as EXPECT_EQ would print both binary strings on failure.
        EXPECT_TRUE(ReadBytes(expectedAside) == original)
            << "the set-aside file differs from the damaged one";
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find(path_.string()), std::string::npos) << log.Lines()[0];
        EXPECT_NE(log.Lines()[0].find(expectedAside.string()), std::string::npos) << log.Lines()[0];

        EXPECT_TRUE(store_.Keys().empty());
        EXPECT_TRUE(store_.Save("lCoins", int64_t{42}));
        // Closing and opening again shows that the value reached the new file at path_ and that
        // this file is now accepted as a normal store. The store is left open for the caller to
        // close.
        store_.Close();
        EXPECT_EQ(store_.Open(path_).status, SaveOpenStatus::Opened);
        EXPECT_EQ(store_.Load<int64_t>("lCoins"), 42);
    }

    // Clears the folder but keeps it, so the next case can use the same paths.
    void RemoveEverything() {
        for (const auto& entry : std::filesystem::directory_iterator(folder_.Path())) {
            std::filesystem::remove(entry.path());
        }
    }

    SaveTestFolder folder_;
    std::filesystem::path path_ = folder_ / "profile.db";
    std::filesystem::path aside_ = folder_ / "profile.db.damaged-20261222-235841";
    // The fraction .75 does not show in the name above, which stops at the second.
    FixedClock clock_{At("2026-12-22T23:58:41.750000")};
    // Declared last, so it is destroyed before the clock and the folder it works with.
    SaveStore store_{clock_};
};

TEST_F(SaveStoreDamageTest, UnreadableFileIsSetAsideWithATimestampAndAFreshStoreStarts) {
    struct Damage {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
    };
    const std::vector<Damage> damages = {
        {"random bytes", [](const std::filesystem::path& path) { WriteBytes(path, RandomBytes(8192, 7)); }},
        {"a text file", [](const std::filesystem::path& path) { WriteBytes(path, "lCoins=100000\n"); }},
        {"an SQLite header over garbage",
         [](const std::filesystem::path& path) {
             // The explicit length 16 keeps the zero byte that ends SQLite's 15-character header
             // text. With 4080 bytes of noise the file is 4096 bytes long.
             WriteBytes(path, std::string("SQLite format 3\0", 16) + RandomBytes(4080, 11));
         }},
        {"a store cut in half",
         [](const std::filesystem::path& path) {
             WriteValidStore(path);
             std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
         }},
        {"a store cut inside its header",
         [](const std::filesystem::path& path) {
             WriteValidStore(path);
             // An SQLite header takes 100 bytes, so 60 bytes end in the middle of it.
             std::filesystem::resize_file(path, 60);
         }},
        {"a store with a page overwritten",
         [](const std::filesystem::path& path) {
             WriteValidStore(path);
             std::string bytes = ReadBytes(path);
             const std::string noise = RandomBytes(4096, 3);
             // Starting at 4096 leaves the header at the front intact, so the damage is found only
             // by looking further than the header.
             bytes.replace(4096, noise.size(), noise);
             WriteBytes(path, bytes);
         }},
        {"another program's database",
         [](const std::filesystem::path& path) {
             RunSql(path, "CREATE TABLE players(name TEXT, coins INTEGER)");
         }},
        {"a store of an unknown version",
         [](const std::filesystem::path& path) {
             WriteValidStore(path);
             // The file stays a sound SQLite database here; only the version number makes it
             // unacceptable.
             RunSql(path, "PRAGMA user_version = 9");
         }},
        {"a store without its table",
         [](const std::filesystem::path& path) {
             WriteValidStore(path);
             RunSql(path, "DROP TABLE entries");
         }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        damage.make(path_);
        ExpectSetAside(aside_);
        store_.Close();
        // Without this the next case would find the name in aside_ taken and its file would get a
        // numbered name instead.
        RemoveEverything();
    }
}

// SQLite discards or replays a write-ahead log it finds beside the file it opens; the log of a damaged
// store must survive, unchanged, beside the file that was set aside.
TEST_F(SaveStoreDamageTest, WriteAheadLogGoesAsideUnchangedWithItsStore) {
    // The empty file matters here: alone it is taken as a new store, but with a log beside it, it
    // must be set aside as well.
    const std::pair<const char*, std::string> mains[] = {
        {"random bytes", RandomBytes(4096, 5)},
        {"an SQLite header over garbage", std::string("SQLite format 3\0", 16) + RandomBytes(8176, 13)},
        {"an empty file", ""},
    };
    const std::string wal = RandomBytes(3000, 17);
    for (const auto& [name, bytes] : mains) {
        SCOPED_TRACE(name);
        WriteBytes(path_, bytes);
        WriteBytes(folder_ / "profile.db-wal", wal);
        WriteBytes(folder_ / "profile.db-shm", "old shm");
        ExpectSetAside(aside_);
        // The -wal ending comes after the time stamp, so the log still carries the name of its
        // moved store plus SQLite's usual suffix.
        EXPECT_TRUE(ReadBytes(folder_ / "profile.db.damaged-20261222-235841-wal") == wal);
        EXPECT_TRUE(std::filesystem::exists(folder_ / "profile.db.damaged-20261222-235841-shm"));
        store_.Close();
        RemoveEverything();
    }
}

TEST_F(SaveStoreDamageTest, EarlierSetAsideFileOfTheSameSecondIsNotOverwritten) {
    WriteBytes(aside_, "earlier damage");
    WriteBytes(path_, RandomBytes(4096, 9));
    // The plain name is taken, so the second file of that second gets the ending -2.
    ExpectSetAside(folder_ / "profile.db.damaged-20261222-235841-2");
    EXPECT_EQ(ReadBytes(aside_), "earlier damage");
}

TEST_F(SaveStoreDamageTest, EmptyFileIsTakenAsANewStore) {
    WriteBytes(path_, "");
    LogCapture log;
    EXPECT_EQ(store_.Open(path_).status, SaveOpenStatus::Opened);
    // Nothing was lost with an empty file, so opening it must not log anything.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(store_.Save("bIsAudio", true));
    EXPECT_FALSE(std::filesystem::exists(aside_));
}

}  // namespace
}  // namespace eng
