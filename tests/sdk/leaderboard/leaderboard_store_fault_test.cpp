// A healthy board file that only cannot be opened right now (held by another program, on a full or
// read-only disk) is never taken for a damaged one: it is left as it is and the open fails.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"
#include "sdk/leaderboard/leaderboard_store.h"
#include "support/held_database.h"
#include "support/read_only_file.h"
#include "support/small_disk.h"
#include "support/temp_dir.h"

namespace sdk {
namespace {

namespace fs = std::filesystem;

constexpr eng::LocalDateTime kNow{1'800'000'000'000'000};

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int SetAsideCount(const fs::path& folder) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        count += entry.path().filename().string().find(".damaged-") != std::string::npos;
    }
    return count;
}

void WriteBoard(const fs::path& path) {
    LeaderboardStore store;
    ASSERT_TRUE(store.Open(path.string(), kNow).Usable());
    ASSERT_TRUE(store.Submit("best", "You", 777));
}

// Opens the healthy board at `path` under a fault, expecting the open to fail naming `cause`, nothing
// set aside and the file unchanged.
void ExpectLeftAlone(const fs::path& path, const std::string& cause) {
    const std::string before = ReadBytes(path);
    for (int attempt = 0; attempt < 2; ++attempt) {
        LeaderboardStore store;
        const eng::SaveOpenResult result = store.Open(path.string(), kNow);
        EXPECT_EQ(result.status, eng::SaveOpenStatus::Failed) << "attempt " << attempt;
        EXPECT_NE(result.reason.find(cause), std::string::npos) << result.reason;
    }
    EXPECT_EQ(SetAsideCount(path.parent_path()), 0);
    EXPECT_EQ(ReadBytes(path), before);
}

TEST(LeaderboardStoreFaultTest, BoardHeldByAnotherProgramIsLeftAlone) {
    test::TempDir dir;
    const fs::path path = dir.Path() / "leaderboard.db";
    ASSERT_NO_FATAL_FAILURE(WriteBoard(path));
    test::HeldDatabase other(path);
    ASSERT_TRUE(other.Held());
    ExpectLeftAlone(path, "locked");
    other.Release();
    LeaderboardStore store;
    ASSERT_TRUE(store.Open(path.string(), kNow).Usable());
    EXPECT_EQ(store.EntryOf("best", "You")->score, 777);
}

// Taken by another program after it was opened: a score is refused with one line naming the file and
// the cause, and the board keeps what it had; once the other program lets go, scores land again.
TEST(LeaderboardStoreFaultTest, AScoreWhileAnotherProgramWritesIsRefusedWithOneLine) {
    test::TempDir dir;
    const fs::path path = dir.Path() / "leaderboard.db";
    ASSERT_NO_FATAL_FAILURE(WriteBoard(path));
    LeaderboardStore store;
    ASSERT_TRUE(store.Open(path.string(), kNow).Usable());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        eng::LogCapture log;
        EXPECT_FALSE(store.Submit("best", "You", 900));
        EXPECT_EQ(log.Count("leaderboard store " + path.string() + ": database is locked"), 1)
            << testing::PrintToString(log.Lines());
        EXPECT_EQ(log.Count("leaderboard store"), 1) << testing::PrintToString(log.Lines());
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(store.EntryOf("best", "You")->score, 777);
    EXPECT_TRUE(store.Submit("best", "You", 900));
    EXPECT_EQ(store.EntryOf("best", "You")->score, 900);
}

TEST(LeaderboardStoreFaultTest, ReadOnlyBoardIsLeftAlone) {
    test::TempDir dir;
    const fs::path path = dir.Path() / "leaderboard.db";
    ASSERT_NO_FATAL_FAILURE(WriteBoard(path));
    test::ReadOnlyFile readOnly(path);
    if (!readOnly.Ok()) {
        GTEST_SKIP() << "the file cannot be made read-only here";
    }
    ExpectLeftAlone(path, "read-only");
}

TEST(LeaderboardStoreFaultTest, BoardOnAFullDiskIsLeftAloneAndOpensOnceThereIsRoom) {
    test::SmallDisk disk(1 << 20);
    if (!disk.Mounted()) {
        GTEST_SKIP() << disk.Why();
    }
    const fs::path path = disk.Path() / "leaderboard.db";
    ASSERT_NO_FATAL_FAILURE(WriteBoard(path));
    ASSERT_TRUE(disk.FillLeaving(0));
    ExpectLeftAlone(path, "full");
    disk.Empty();
    LeaderboardStore store;
    ASSERT_EQ(store.Open(path.string(), kNow).status, eng::SaveOpenStatus::Opened);
    EXPECT_EQ(store.EntryOf("best", "You")->score, 777);
}

}  // namespace
}  // namespace sdk
