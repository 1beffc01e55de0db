// The store under faults that are not damage: another program holding the file, a read-only file, a
// link to nowhere, odd file names, a full disk. None of them sets the file aside or changes it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/core/log.h"
#include "engine/save/save_store.h"
#include "save_test_folder.h"
#include "support/held_database.h"
#include "support/read_only_file.h"
#include "support/small_disk.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// The 14 values of a profile, as the game saves them at every checkpoint.
bool SaveProfile(SaveStore& store, int64_t coins) {
    SaveStore::Batch batch(store);
    bool saved = store.Save("bIsAudio", true);
    for (const char* key :
         {"nChooseTankIndex", "nBulletLevel", "nPowerLevel", "nWeightLevel", "nEarnMoneyLevel"}) {
        saved &= store.Save(key, int32_t{3});
    }
    for (const char* key : {"lCoins", "lBulletUpNeedCoin", "lPowerUpNeedCoin", "lWeightUpNeedCoin",
                            "lEarnMoneyUpNeedCoin", "lBestScore"}) {
        saved &= store.Save(key, coins);
    }
    saved &= store.Save("dtLastGetCoinDatatime", LocalDateTime{coins});
    saved &= store.Save("bLockTankState", std::vector<bool>{true, true, false, false, false, false, false});
    return saved && batch.Commit();
}

uint64_t FileSize(const fs::path& path) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    return ec ? 0 : size;
}

// The store's file with its journal and shared-memory index.
uint64_t StoreBytes(const fs::path& path) {
    return FileSize(path) + FileSize(path.string() + "-wal") + FileSize(path.string() + "-shm");
}

int SetAsideCount(const fs::path& folder) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        count += entry.path().filename().string().find(".damaged-") != std::string::npos;
    }
    return count;
}

class SaveStoreFaultTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SaveStore writer(clock_);
        ASSERT_TRUE(writer.Open(path_).Usable());
        ASSERT_TRUE(SaveProfile(writer, 50000));
    }

    FixedClock clock_{LocalDateTime{0}};
    SaveTestFolder folder_;
    fs::path path_ = folder_ / "profile.db";
};

TEST_F(SaveStoreFaultTest, FileHeldByAnotherProgramFailsWithoutBeingSetAsideAndOpensOnceFreed) {
    const std::string before = ReadBytes(path_);
    auto holder = std::make_unique<test::HeldDatabase>(path_);
    ASSERT_TRUE(holder->Held());
    SaveStore store(clock_);
    {
        LogCapture log;
        const SaveOpenResult result = store.Open(path_);
        EXPECT_EQ(result.status, SaveOpenStatus::Failed);
        EXPECT_NE(result.reason.find("locked"), std::string::npos) << result.reason;
        EXPECT_TRUE(log.Lines().empty());
    }
    EXPECT_EQ(SetAsideCount(folder_.Path()), 0);

    // Held a moment longer than one busy timeout: the patience of the open outlasts it.
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        holder->Release();
    });
    const SaveOpenResult later = store.Open(path_, std::chrono::milliseconds(3000));
    release.join();
    ASSERT_EQ(later.status, SaveOpenStatus::Opened) << later.reason;
    EXPECT_EQ(store.Load<int64_t>("lCoins"), 50000);
    EXPECT_EQ(SetAsideCount(folder_.Path()), 0);
    store.Close();
    EXPECT_EQ(ReadBytes(path_), before);
}

// Held past the whole patience: the open keeps trying until the patience is spent, then fails as a
// held file, leaving it as it was. Only the lower bound of the wait is checked: a loaded machine makes
// it longer, never shorter.
TEST_F(SaveStoreFaultTest, AFileHeldPastThePatienceIsTriedForAllOfItThenLeftAlone) {
    const std::string before = ReadBytes(path_);
    test::HeldDatabase holder(path_);
    ASSERT_TRUE(holder.Held());
    SaveStore store(clock_);
    const auto start = std::chrono::steady_clock::now();
    const SaveOpenResult result = store.Open(path_, std::chrono::milliseconds(1600));
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(result.status, SaveOpenStatus::Failed);
    EXPECT_NE(result.reason.find("locked"), std::string::npos) << result.reason;
    EXPECT_GE(waited, std::chrono::milliseconds(1600));
    EXPECT_FALSE(store.IsOpen());
    holder.Release();
    EXPECT_EQ(SetAsideCount(folder_.Path()), 0);
    EXPECT_EQ(ReadBytes(path_), before);
}

TEST_F(SaveStoreFaultTest, ReadOnlyFileFailsAtOpenInsteadOfFailingEverySave) {
    const std::string before = ReadBytes(path_);
    test::ReadOnlyFile readOnly(path_);
    if (!readOnly.Ok()) {
        GTEST_SKIP() << "the file cannot be made read-only here (needs CAP_LINUX_IMMUTABLE as root)";
    }
    SaveStore store(clock_);
    const SaveOpenResult result = store.Open(path_);
    EXPECT_EQ(result.status, SaveOpenStatus::Failed);
    EXPECT_NE(result.reason.find("read-only"), std::string::npos) << result.reason;
    EXPECT_FALSE(store.IsOpen());
    EXPECT_EQ(SetAsideCount(folder_.Path()), 0);
    EXPECT_EQ(ReadBytes(path_), before);
}

TEST_F(SaveStoreFaultTest, LinkToNowhereFailsAndCreatesNothingAtItsTarget) {
    const fs::path link = folder_ / "linked.db";
    const fs::path target = folder_ / "unmounted" / "profile.db";
    fs::create_symlink(target, link);
    SaveStore store(clock_);
    const SaveOpenResult result = store.Open(link);
    EXPECT_EQ(result.status, SaveOpenStatus::Failed);
    EXPECT_NE(result.reason.find("does not exist"), std::string::npos) << result.reason;
    EXPECT_FALSE(fs::exists(target.parent_path()));
}

// Names SQLite would take for an in-memory database or a URI are files like any other.
TEST_F(SaveStoreFaultTest, SpecialLookingNamesAreOrdinaryFilesInTheWorkingFolder) {
    const fs::path previous = fs::current_path();
    fs::current_path(folder_.Path());
    for (const char* name : {":memory:", "file:x.db?mode=memory", "file:sub/b.db", "name?cache=shared"}) {
        {
            SaveStore store(clock_);
            ASSERT_EQ(store.Open(name).status, SaveOpenStatus::Created) << name;
            ASSERT_TRUE(store.Save("lCoins", int64_t{7})) << name;
        }
        EXPECT_TRUE(fs::is_regular_file(folder_.Path() / name)) << name;
        SaveStore reopened(clock_);
        ASSERT_EQ(reopened.Open(folder_.Path() / name).status, SaveOpenStatus::Opened) << name;
        EXPECT_EQ(reopened.Load<int64_t>("lCoins"), 7) << name;
    }
    fs::current_path(previous);
}

// Every commit folds the journal back into the file: over many saves the files stay as small as after
// the first. On a tmpfs when one can be mounted (fast); otherwise fewer saves on the temporary folder.
TEST_F(SaveStoreFaultTest, JournalStaysAFewPagesOverManySaves) {
    test::SmallDisk disk(8 << 20);
    const fs::path path = disk.Mounted() ? disk.Path() / "profile.db" : path_;
    const int saves = disk.Mounted() ? 10000 : 500;
    SaveStore store(clock_);
    ASSERT_TRUE(store.Open(path).Usable());
    uint64_t largest = 0;
    uint64_t largestJournal = 0;
    for (int i = 1; i <= saves; ++i) {
        ASSERT_TRUE(SaveProfile(store, i)) << "save " << i;
        largest = std::max(largest, StoreBytes(path));
        largestJournal = std::max(largestJournal, FileSize(path.string() + "-wal"));
    }
    RecordProperty("saves", saves);
    RecordProperty("largest_bytes", static_cast<int>(largest));
    RecordProperty("largest_journal_bytes", static_cast<int>(largestJournal));
    // Two pages of file, at most four pages of journal (a 32-byte header, 24 bytes before each page) and
    // SQLite's 32 KB index.
    EXPECT_LE(largestJournal, 32u + 4 * (24 + 4096)) << "journal of " << largestJournal << " bytes";
    EXPECT_LE(largest, 56u * 1024) << largest << " bytes";
    EXPECT_EQ(store.Load<int64_t>("lCoins"), saves);
}

TEST(SaveStoreFullDiskTest, SavesLandWithLittleRoomAndABatchThatDoesNotFitLeavesTheLastOne) {
    test::SmallDisk disk(1 << 20);
    if (!disk.Mounted()) {
        GTEST_SKIP() << disk.Why();
    }
    FixedClock clock{LocalDateTime{0}};
    const fs::path path = disk.Path() / "profile.db";
    SaveStore store(clock);
    ASSERT_TRUE(store.Open(path).Usable());
    ASSERT_TRUE(SaveProfile(store, 1));
    ASSERT_TRUE(disk.FillLeaving(100 * 1024));
    for (int i = 2; i <= 300; ++i) {
        ASSERT_TRUE(SaveProfile(store, i)) << "save " << i << " with " << disk.FreeBytes() << " bytes free";
    }
    // Nothing left: the journal's own pages still take a save of the same size.
    ASSERT_TRUE(disk.FillLeaving(0));
    EXPECT_TRUE(SaveProfile(store, 301));

    // A batch that needs new pages fails whole: none of its saves is kept, the last checkpoint stands.
    {
        LogCapture log;
        SaveStore::Batch batch(store);
        bool saved = store.Save("lCoins", int64_t{999});
        for (int i = 0; i < 200; ++i) {
            saved &= store.Save("filler-" + std::to_string(i), std::vector<bool>(2000, true));
        }
        EXPECT_FALSE(saved && batch.Commit());
        EXPECT_FALSE(store.LastError().empty());
    }
    EXPECT_EQ(store.Load<int64_t>("lCoins"), 301);
    EXPECT_FALSE(store.HasKey("filler-0"));
    disk.Empty();
    EXPECT_TRUE(SaveProfile(store, 302));
    store.Close();

    // Full at the start: the store cannot make its journal, says the disk is full, and keeps the file.
    const std::string before = ReadBytes(path);
    ASSERT_TRUE(disk.FillLeaving(0));
    const SaveOpenResult result = store.Open(path);
    EXPECT_EQ(result.status, SaveOpenStatus::Failed);
    EXPECT_NE(result.reason.find("(the disk is full)"), std::string::npos) << result.reason;
    EXPECT_EQ(SetAsideCount(disk.Path()), 0);
    EXPECT_EQ(ReadBytes(path), before);
}

TEST(SaveStoreFullDiskTest, ReadOnlyFileSystemFailsAtOpenAndSaysSo) {
    test::SmallDisk disk(1 << 20);
    if (!disk.Mounted()) {
        GTEST_SKIP() << disk.Why();
    }
    FixedClock clock{LocalDateTime{0}};
    const fs::path path = disk.Path() / "profile.db";
    {
        SaveStore store(clock);
        ASSERT_TRUE(store.Open(path).Usable());
        ASSERT_TRUE(SaveProfile(store, 5));
    }
    ASSERT_TRUE(disk.SetReadOnly(true));
    for (const fs::path& attempt : {path, disk.Path() / "new.db"}) {
        SaveStore store(clock);
        const SaveOpenResult result = store.Open(attempt);
        EXPECT_EQ(result.status, SaveOpenStatus::Failed) << attempt;
        EXPECT_NE(result.reason.find("read-only"), std::string::npos) << result.reason;
    }
    ASSERT_TRUE(disk.SetReadOnly(false));
    EXPECT_EQ(SetAsideCount(disk.Path()), 0);
}

}  // namespace
}  // namespace eng
