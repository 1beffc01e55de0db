/*
 * Checks how many instances the shot pools hold after stocking for a run. The fixture builds a
 * bare pool with empty nodes under the real names, three of each, and the test then stocks it for
 * one tank with rising shell counts. The chosen tank's pools and the shared sounds must follow the
 * shell count up to a limit, while the other tanks' pools stay as they were.
 */
#include "game/tank/shot_stock.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/pool/pool_registry.h"
#include "engine/pool/spawn_pool.h"
#include "engine/scene/engine.h"
#include "game/flow/pool_names.h"

namespace rr {
namespace {

struct ShotStockTest : ::testing::Test {
    // Members are built in this order, and each of the next two needs the one before it.
    eng::Engine engine;
    eng::Node& scene = engine.CreateRoot("Play");
    eng::SpawnPool& pool = engine.Service<eng::PoolRegistry>().Create("objs", scene);

    void SetUp() override {
        std::vector<std::string> names = {PoolNames::Audio_Shoot, PoolNames::Audio_Boom1,
                                          PoolNames::Audio_Boom2, PoolNames::Audio_Boom3};
        for (int t = 0; t < 7; ++t) {
            names.insert(names.end(),
                         {PoolNames::strBullet[t], PoolNames::strEFXShoot[t], PoolNames::strEFXBoom[t]});
        }
        for (const std::string& name : names) {
            // The name is captured by value because the pool can call the factory again after this
            // list is gone.
            pool.AddTemplate(
                name, [name] { return std::make_unique<eng::Node>(name); }, 3);
        }
    }
};

// What one run can have live: one of each per shell for the chosen tank, whatever the tap rate.
TEST_F(ShotStockTest, StocksTheChosenTanksPoolsForEveryShellOfTheRun) {
    struct Case {
        int shells;
        int stocked;
    };
    // The cases share one pool, so the counts have to rise: two shells leave the three instances
    // already there, and a larger stock from an earlier case would hide a smaller one.
    for (const Case c : {Case{2, 3}, Case{12, 12}, Case{kMostShellsStocked, kMostShellsStocked},
                         Case{kMostShellsStocked + 1, kMostShellsStocked}}) {
        SCOPED_TRACE(c.shells);
        for (int index = 0; index < kShotPools; ++index) {
            StockShotPool(pool, 4, c.shells, index);
        }
        for (const std::string* name :
             {&PoolNames::strBullet[4], &PoolNames::strEFXShoot[4], &PoolNames::strEFXBoom[4],
              &PoolNames::Audio_Shoot, &PoolNames::Audio_Boom1, &PoolNames::Audio_Boom2,
              &PoolNames::Audio_Boom3}) {
            EXPECT_EQ(pool.InstanceCount(*name), c.stocked) << *name;
        }
        // The neighbours of tank 4 would show an index that is off by one.
        for (int other : {3, 5}) {
            EXPECT_EQ(pool.InstanceCount(PoolNames::strBullet[other]), 3);
            EXPECT_EQ(pool.InstanceCount(PoolNames::strEFXShoot[other]), 3);
            EXPECT_EQ(pool.InstanceCount(PoolNames::strEFXBoom[other]), 3);
        }
    }
}

}  // namespace
}  // namespace rr
