// The day's best daily run is kept in the profile beside the fields, and a profile without one is
// opened and written as before.
#include <gtest/gtest.h>

#include "engine/save/save_store.h"
#include "engine/scene/engine.h"
#include "game/data/my_data_manager.h"
#include "support/temp_dir.h"

namespace rr {
namespace {

// The engine and the stores opened by the tests start from this same instant. The day of a run is
// not read from it here: the tests pass day numbers to KeepDailyRun themselves.
const eng::LocalDateTime kLaunch = eng::LocalDateTime::FromSeconds(1'800'000'000.5);

class DailyBestProfile : public ::testing::Test {
  protected:
    void SetUp() override {
        // The path is static and shared by all managers, so it has to be set before Launch; a
        // directory for each test keeps profiles apart.
        MyDataManager::storePath = (dir.Path() / "profile.db").string();
        engine.SetClock(std::make_unique<eng::FixedClock>(kLaunch));
    }
    // Each call adds a new manager that reads the profile from storePath, which stands for one
    // start of the game.
    MyDataManager& Launch() {
        auto& profile = engine.CreateRoot("Data").AddComponent<MyDataManager>();
        profile.InitAllData();
        return profile;
    }
    // Members are destroyed in reverse order, so the engine and its manager go before the
    // directory that holds their file.
    test::TempDir dir;
    eng::FixedClock clock{kLaunch};
    eng::Engine engine;
};

TEST_F(DailyBestProfile, AProfileWithoutADailyRunKeepsItsOwnKeys) {
    MyDataManager& profile = Launch();
    EXPECT_FALSE(profile.dailyBest);
    ASSERT_TRUE(profile.Checkpoint("collect"));
    eng::SaveStore store(clock);
    ASSERT_TRUE(store.Open(MyDataManager::storePath).Usable());
    // The exact count makes this fail when a key is added to or dropped from a plain profile, so a
    // new field means changing the number here.
    EXPECT_EQ(store.Keys().size(), 18u);
    EXPECT_FALSE(store.Load<std::vector<uint8_t>>(MyDataManager::kDailyBestKey));
}

TEST_F(DailyBestProfile, OnlyAFartherRunOfTheSameDayOrAnotherDaysFirstReplacesTheBest) {
    MyDataManager& profile = Launch();
    struct Case {
        int64_t day;
        int64_t metres;
        bool kept;
        int64_t bestMetres;  // afterwards
    };
    const Case cases[] = {
        {20'822, 150, true, 150},   // the day's first
        {20'822, 150, false, 150},  // as far: the first stays
        {20'822, 149, false, 150}, {20'822, 151, true, 151},
        {20'823, 10, true, 10},  // the next day starts again, however short
    };
    for (const Case& c : cases) {
        // The replay is picked up from lastReplay, while the ghost is passed in. Both carry the
        // metres as a byte, which shows whose data was kept: after the 149 m run they must still
        // say 150. Distances in the table therefore have to stay below 256.
        profile.lastReplay = {static_cast<uint8_t>(c.metres)};
        const std::vector<uint8_t> ghost = {static_cast<uint8_t>(c.metres), 0xEE};
        EXPECT_EQ(profile.KeepDailyRun(c.day, c.metres, ghost), c.kept) << c.day << " " << c.metres;
        ASSERT_TRUE(profile.dailyBest);
        EXPECT_EQ(profile.dailyBest->day, c.day);
        EXPECT_EQ(profile.dailyBest->metres, c.bestMetres);
        EXPECT_EQ(profile.dailyBest->replay, std::vector<uint8_t>{static_cast<uint8_t>(c.bestMetres)});
        EXPECT_EQ(profile.dailyBest->ghost, (std::vector<uint8_t>{static_cast<uint8_t>(c.bestMetres), 0xEE}));
    }
    ASSERT_TRUE(profile.Checkpoint("collect"));
    eng::SaveStore store(clock);
    ASSERT_TRUE(store.Open(MyDataManager::storePath).Usable());
    const auto stored = StoredDailyBest::Unpack(
        store.Load<std::vector<uint8_t>>(MyDataManager::kDailyBestKey).value_or(std::vector<uint8_t>{}));
    ASSERT_TRUE(stored);
    // Only the last best is stored: the 10 m of day 20,823 stand, although day 20,822 reached 151
    // m.
    EXPECT_EQ(stored->day, 20'823);
    EXPECT_EQ(stored->metres, 10);
    EXPECT_EQ(stored->replay, std::vector<uint8_t>{10});
    EXPECT_EQ(store.Load<std::vector<uint8_t>>(MyDataManager::kDailyBestGhostKey),
              (std::vector<uint8_t>{10, 0xEE}));
}

// The ghost is written and read with its best, and a best without one leaves no older ghost behind.
TEST_F(DailyBestProfile, TheGhostTrackIsKeptWithItsBest) {
    {
        MyDataManager& profile = Launch();
        ASSERT_TRUE(profile.KeepDailyRun(20'822, 150, {1, 2, 3}));
        ASSERT_TRUE(profile.Checkpoint("collect"));
        profile.FinishSaves();
        engine.Destroy(profile.GetNode());  // lets go of the store's file
        // A tick of zero length runs a frame without moving game time, before the second launch
        // opens the same file.
        engine.Tick(0);
    }
    {
        MyDataManager& again = Launch();
        ASSERT_TRUE(again.dailyBest);
        EXPECT_EQ(again.dailyBest->ghost, (std::vector<uint8_t>{1, 2, 3}));
        // 5 m is less than the stored 150 m but is the first run of another day, so it wins, and
        // it brings an empty ghost.
        ASSERT_TRUE(again.KeepDailyRun(20'823, 5, {}));
        ASSERT_TRUE(again.Checkpoint("collect"));
        again.FinishSaves();
    }
    eng::SaveStore store(clock);
    ASSERT_TRUE(store.Open(MyDataManager::storePath).Usable());
    EXPECT_TRUE(store.Load<std::vector<uint8_t>>(MyDataManager::kDailyBestKey));
    // Skipping the write of an empty ghost would not be enough: the old {1, 2, 3} would remain
    // under this key, beside a best it does not belong to.
    EXPECT_FALSE(store.Load<std::vector<uint8_t>>(MyDataManager::kDailyBestGhostKey));
}

}  // namespace
}  // namespace rr
