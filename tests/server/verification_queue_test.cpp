#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <set>

#include "server/verify/verification_queue.h"

namespace {

// Work that waits until the test lets it go, so that what is queued meanwhile can be seen.
struct HeldWork {
    std::mutex mutex;
    std::condition_variable changed;
    bool released = false;
    int started = 0;
    std::vector<std::string> done;

    void operator()(const std::string& post, const std::string& replay) {
        std::unique_lock lock(mutex);
        ++started;
        changed.notify_all();
        changed.wait(lock, [&] { return released; });
        done.push_back(post + "=" + replay);
    }
    void AwaitStarted(int count) {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(30), [&] { return started >= count; }));
    }
    void Release() {
        std::lock_guard lock(mutex);
        released = true;
        changed.notify_all();
    }
};

TEST(VerificationQueue, QueuesAPostOnceAndRefusesPastItsCapacity) {
    HeldWork work;
    {
        srv::VerificationQueue queue(1, 2, [&](const std::string& p, const std::string& r) { work(p, r); });
        ASSERT_TRUE(queue.Enqueue("a", "1"));
        work.AwaitStarted(1);                  // a is being worked on
        EXPECT_TRUE(queue.Enqueue("a", "1"));  // already in hand: not queued again
        EXPECT_TRUE(queue.Enqueue("b", "2"));
        EXPECT_TRUE(queue.Enqueue("b", "2"));
        EXPECT_TRUE(queue.Enqueue("c", "3"));
        EXPECT_EQ(queue.Waiting(), 2u);
        EXPECT_FALSE(queue.Enqueue("d", "4"));  // two wait: full
        work.Release();
    }
    // Stopping finished the post in hand; what waited may or may not have run, but nothing ran twice.
    ASSERT_FALSE(work.done.empty());
    EXPECT_EQ(work.done[0], "a=1");
    std::set<std::string> unique(work.done.begin(), work.done.end());
    EXPECT_EQ(unique.size(), work.done.size());
    EXPECT_EQ(unique.count("d=4"), 0u);
}

}  // namespace
