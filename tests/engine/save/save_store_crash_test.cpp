#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/core/random.h"
#include "engine/save/save_store.h"
#include "save_test_folder.h"

namespace eng {
namespace {

constexpr int kBits = 20;

std::vector<bool> BitsOf(int64_t n) {
    std::vector<bool> bits(kBits);
    for (int i = 0; i < kBits; ++i) {
        bits[i] = (n >> i) & 1;
    }
    return bits;
}

// Saves one generation under every key in one batch: all keys must always name the same generation.
bool SaveGeneration(SaveStore& store, int64_t n) {
    SaveStore::Batch batch(store);
    return store.Save("coins", n) && store.Save("best", -n) && store.Save("level", static_cast<int32_t>(n)) &&
           store.Save("when", LocalDateTime{n * 1000003}) && store.Save("tanks", BitsOf(n)) &&
           store.Save("odd", n % 2 == 1) && batch.Commit();
}

// The generation the store holds; fails the test when its keys disagree.
int64_t CheckedGeneration(SaveStore& store) {
    const auto n = store.Load<int64_t>("coins");
    if (!n) {
        EXPECT_TRUE(store.Keys().empty()) << "some keys were saved without \"coins\"";
        return 0;
    }
    EXPECT_EQ(store.Load<int64_t>("best"), -*n);
    EXPECT_EQ(store.Load<int32_t>("level"), static_cast<int32_t>(*n));
    EXPECT_EQ(store.Load<LocalDateTime>("when"), LocalDateTime{*n * 1000003});
    EXPECT_EQ(store.Load<std::vector<bool>>("tanks"), BitsOf(*n));
    EXPECT_EQ(store.Load<bool>("odd"), *n % 2 == 1);
    return *n;
}

// Runs in the forked child until it is killed: continues from the stored generation, reports the first
// commit through the pipe, then saves generation after generation.
[[noreturn]] void WriteGenerationsForever(const std::filesystem::path& path, int readyPipe) {
    FixedClock clock{LocalDateTime{0}};
    SaveStore store(clock);
    if (!store.Open(path).Usable()) {
        _exit(2);
    }
    int64_t n = store.Load<int64_t>("coins").value_or(0);
    if (!SaveGeneration(store, ++n)) {
        _exit(3);
    }
    const char ready = 1;
    if (write(readyPipe, &ready, 1) != 1) {
        _exit(4);
    }
    while (SaveGeneration(store, ++n)) {
    }
    _exit(5);
}

TEST(SaveStoreCrashTest, KillDuringBatchedSavesLeavesOneWholeGeneration) {
    SaveTestFolder folder;
    const auto path = folder / "profile.db";
    Random random(20261222);
    FixedClock clock{LocalDateTime{0}};
    int64_t committed = 0;

    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            WriteGenerationsForever(path, fds[1]);
        }
        close(fds[1]);
        char ready = 0;
        const bool started = read(fds[0], &ready, 1) == 1;
        close(fds[0]);
        if (started) {
            std::this_thread::sleep_for(std::chrono::microseconds(random.Range(0, 30000)));
        }
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(started) << "the writer exited early with status " << status;
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with status " << status;

        SaveStore store(clock);
        ASSERT_EQ(store.Open(path).status, SaveOpenStatus::Opened);
        const int64_t generation = CheckedGeneration(store);
        // The child reported a commit before it was killed, so the store moved past the last round.
        EXPECT_GT(generation, committed);
        committed = generation;
    }
}

}  // namespace
}  // namespace eng
