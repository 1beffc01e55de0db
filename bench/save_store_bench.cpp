// Cost of the profile's checkpoint: one batch of the 14 profile values committed with a full sync, and
// reading them back. The checkpoint runs on the main thread, so its latency is what a frame may pay.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/save/save_store.h"

namespace {

// Owns a store in a temporary folder named after the process id, so two benchmark processes
// running at once do not share a file. The clock is declared before the store because the store is
// constructed from it and members are built in declaration order.
class ProfileStore {
  public:
    ProfileStore()
        : folder_(std::filesystem::temp_directory_path() / ("save_store_bench-" + std::to_string(getpid()))),
          store_(clock_) {
        // Clears what an earlier process with the same id may have left, so the run starts without
        // old values.
        std::filesystem::remove_all(folder_);
        store_.Open(folder_ / "profile.db");
    }
    ~ProfileStore() {
        // The store is closed before its folder is deleted, so the file is no longer in use by
        // then.
        store_.Close();
        std::filesystem::remove_all(folder_);
    }

    // Writes 1 + 5 + 6 + 1 + 1 = 14 values in one batch and returns true only if each save and the
    // commit succeed. The &= does not short-circuit, so later keys are still attempted after a
    // failure, but the final && then skips the commit.
    bool SaveAll(int64_t coins) {
        eng::SaveStore::Batch batch(store_);
        bool saved = store_.Save("bIsAudio", true);
        for (const char* key :
             {"nChooseTankIndex", "nBulletLevel", "nPowerLevel", "nWeightLevel", "nEarnMoneyLevel"}) {
            // The explicit int32_t matches the type BM_LoadProfile reads these keys back with; the
            // two key lists and their types must be kept in step.
            saved &= store_.Save(key, int32_t{3});
        }
        for (const char* key : {"lCoins", "lBulletUpNeedCoin", "lPowerUpNeedCoin", "lWeightUpNeedCoin",
                                "lEarnMoneyUpNeedCoin", "lBestScore"}) {
            saved &= store_.Save(key, coins);
        }
        saved &= store_.Save("dtLastGetCoinDatatime", eng::LocalDateTime{coins});
        saved &=
            store_.Save("bLockTankState", std::vector<bool>{true, true, false, false, false, false, false});
        return saved && batch.Commit();
    }

    eng::SaveStore& Store() { return store_; }

  private:
    std::filesystem::path folder_;
    eng::FixedClock clock_{eng::LocalDateTime{0}};
    eng::SaveStore store_;
};

void BM_SaveProfileBatch(benchmark::State& state) {
    ProfileStore profile;
    int64_t coins = 0;
    for (auto _ : state) {
        // The counter rises before each save, so the six coin values and the date differ every
        // time, while the flag, the five levels and the lock list stay the same.
        if (!profile.SaveAll(++coins)) {
            state.SkipWithError("save failed");
            // SkipWithError does not leave the loop by itself, so the break is needed.
            break;
        }
    }
}
BENCHMARK(BM_SaveProfileBatch)->Unit(benchmark::kMicrosecond);

void BM_LoadProfile(benchmark::State& state) {
    ProfileStore profile;
    // The store is filled once, outside the timed loop; each iteration then reads all 14 values
    // back.
    profile.SaveAll(1);
    eng::SaveStore& store = profile.Store();
    for (auto _ : state) {
        // DoNotOptimize keeps the compiler from dropping loads whose results are not used.
        benchmark::DoNotOptimize(store.Load<bool>("bIsAudio"));
        for (const char* key :
             {"nChooseTankIndex", "nBulletLevel", "nPowerLevel", "nWeightLevel", "nEarnMoneyLevel"}) {
            benchmark::DoNotOptimize(store.Load<int32_t>(key));
        }
        for (const char* key : {"lCoins", "lBulletUpNeedCoin", "lPowerUpNeedCoin", "lWeightUpNeedCoin",
                                "lEarnMoneyUpNeedCoin", "lBestScore"}) {
            benchmark::DoNotOptimize(store.Load<int64_t>(key));
        }
        benchmark::DoNotOptimize(store.Load<eng::LocalDateTime>("dtLastGetCoinDatatime"));
        benchmark::DoNotOptimize(store.Load<std::vector<bool>>("bLockTankState"));
    }
}
BENCHMARK(BM_LoadProfile)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
