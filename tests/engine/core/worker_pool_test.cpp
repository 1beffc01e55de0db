#include "engine/core/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace eng {
namespace {

TEST(WorkerPoolTest, EveryTaskRunsOnceBeforeRunReturns) {
    for (const int threads : {1, 2, 4}) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        WorkerPool pool(threads);
        EXPECT_EQ(pool.Threads(), threads);
        // Many short rounds, with more and fewer tasks than threads, so a slow worker meets the next round.
        for (int round = 0; round < 300; ++round) {
            const int count = round % 9;
            std::vector<std::atomic<int>> runs(static_cast<size_t>(count));
            auto task = [&](int i) { runs[static_cast<size_t>(i)].fetch_add(1); };
            pool.Run(count, task);
            for (int i = 0; i < count; ++i) {
                ASSERT_EQ(runs[static_cast<size_t>(i)].load(), 1) << "round " << round << ", task " << i;
            }
        }
    }
}

}  // namespace
}  // namespace eng
