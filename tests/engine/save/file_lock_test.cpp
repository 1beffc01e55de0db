/*
 * Takes and releases a lock on a file and checks who holds it, and what the error says when it
 * cannot be had. Each test works in its own folder and reads the outcome from Acquire, Held and
 * the error text.
 */
#include "engine/save/file_lock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "save_test_folder.h"

namespace eng {
namespace {

TEST(FileLockTest, OneHolderAtATimeAndTheNextTakesItOnceItIsLetGo) {
    SaveTestFolder folder;
    const auto path = folder / "profile.db.lock";
    FileLock first, second;
    std::string error;
    ASSERT_TRUE(first.Acquire(path, error)) << error;
    EXPECT_TRUE(first.Held());
    // Both locks live in one process, so the refusal must work there too; classic fcntl record
    // locks belong to the process and would let the second one through.
    EXPECT_FALSE(second.Acquire(path, error));
    EXPECT_FALSE(second.Held());
    EXPECT_EQ(error, "another copy of the game is using it (it holds a lock on " + path.string() + ")");
    first.Release();
    EXPECT_FALSE(first.Held());
    error.clear();
    EXPECT_TRUE(second.Acquire(path, error)) << error;
    EXPECT_TRUE(error.empty());
}

TEST(FileLockTest, AFileThatCannotBeMadeIsNamed) {
    SaveTestFolder folder;
    // The parent folder does not exist, and opening a file does not create folders.
    const auto path = folder / "missing" / "profile.db.lock";
    FileLock lock;
    std::string error;
    EXPECT_FALSE(lock.Acquire(path, error));
    EXPECT_FALSE(lock.Held());
    EXPECT_EQ(error, "cannot open " + path.string() + " to lock it: No such file or directory");
}

// A game started with its standard input closed gets descriptor 0 for the lock file: still a lock.
TEST(FileLockTest, TheFirstDescriptorIsALockLikeAnyOther) {
    SaveTestFolder folder;
    const int input = dup(STDIN_FILENO);
    ASSERT_GE(input, 0);
    // Opening a file takes the lowest free descriptor, so the lock file now gets 0.
    close(STDIN_FILENO);
    FileLock lock;
    std::string error;
    const bool acquired = lock.Acquire(folder / "profile.db.lock", error);
    const bool held = lock.Held();
    lock.Release();
    const bool heldAfterRelease = lock.Held();
    FileLock next;
    std::string nextError;
    const bool nextAcquired = next.Acquire(folder / "profile.db.lock", nextError);
    next.Release();
    // Standard input is restored before anything is checked, which is why the results are kept in
    // variables.
    dup2(input, STDIN_FILENO);
    close(input);
    EXPECT_TRUE(acquired) << error;
    EXPECT_TRUE(held);
    EXPECT_FALSE(heldAfterRelease);
    EXPECT_TRUE(nextAcquired) << nextError;
}

}  // namespace
}  // namespace eng
