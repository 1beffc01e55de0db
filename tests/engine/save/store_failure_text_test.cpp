// The cause a failed open or save adds to SQLite's own message: the one that holds for the file and its
// folder, and none when nothing about them explains the failure.
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/save/sqlite_store_file.h"
#include "save_test_folder.h"
#include "support/read_only_file.h"
#include "support/small_disk.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// A folder that takes no new file but whose files stay writable: by its mode for an ordinary user (read
// and enter, no write), by the immutable flag for root.
class ClosedFolder {
  public:
    explicit ClosedFolder(const fs::path& path) : path_(path) {
        if (geteuid() != 0) {
            fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_exec);
            ok_ = true;
            return;
        }
        immutable_.emplace(path_);
        ok_ = immutable_->Ok();
    }
    ~ClosedFolder() {
        if (!immutable_) {
            fs::permissions(path_, fs::perms::owner_all);
        }
    }
    ClosedFolder(const ClosedFolder&) = delete;
    ClosedFolder& operator=(const ClosedFolder&) = delete;

    bool Ok() const { return ok_; }

  private:
    fs::path path_;
    std::optional<test::ReadOnlyFile> immutable_;
    bool ok_ = false;
};

TEST(StoreFailureTextTest, FilesAndFoldersOnAnOrdinaryDiskGetTheCauseThatHolds) {
    SaveTestFolder folder;
    fs::create_directories(folder / "open");
    fs::create_directories(folder / "closed");
    WriteBytes(folder / "open" / "old.db", "x");
    WriteBytes(folder / "closed" / "old.db", "x");
    WriteBytes(folder / "locked.db", "x");

    const test::ReadOnlyFile lockedFile(folder / "locked.db");
    const ClosedFolder closed(folder / "closed");
    if (!lockedFile.Ok() || !closed.Ok()) {
        GTEST_SKIP() << "files cannot be made read-only here (root needs CAP_LINUX_IMMUTABLE)";
    }
    const struct {
        fs::path path;
        std::string expected;
    } cases[] = {
        {folder / "open" / "new.db", "disk I/O error"},
        {folder / "open" / "old.db", "disk I/O error"},
        {folder / "locked.db", "disk I/O error (the file is read-only)"},
        {folder / "closed" / "new.db",
         "disk I/O error (no permission to write in " + (folder / "closed").string() + ")"},
        // The file itself can still be written: the folder's mode explains nothing.
        {folder / "closed" / "old.db", "disk I/O error"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DescribeStoreFailure(c.path, "disk I/O error"), c.expected) << c.path;
    }
}

TEST(StoreFailureTextTest, AFullOrReadOnlyFileSystemIsNamedForNewAndExistingFiles) {
    test::SmallDisk disk(1 << 20);
    if (!disk.Mounted()) {
        GTEST_SKIP() << disk.Why();
    }
    WriteBytes(disk.Path() / "old.db", "x");
    ASSERT_TRUE(disk.FillLeaving(0));
    for (const char* name : {"old.db", "new.db"}) {
        EXPECT_EQ(DescribeStoreFailure(disk.Path() / name, "database or disk is full"),
                  "database or disk is full (the disk is full)")
            << name;
    }
    // Read-only outranks full: making room would not help.
    ASSERT_TRUE(disk.SetReadOnly(true));
    for (const char* name : {"old.db", "new.db"}) {
        EXPECT_EQ(DescribeStoreFailure(disk.Path() / name, "attempt to write a readonly database"),
                  "attempt to write a readonly database (the file system is read-only)")
            << name;
    }
}

}  // namespace
}  // namespace eng
