/*
 * Checks how the registered PlayDatas loader turns JSON tables into a component, and what it
 * reports when a table breaks its rules. Each case lays one altered table over a valid set and
 * runs the loader on a fresh node, so a refusal can only come from the altered table. The outcome
 * is read in two places: the returned pointer, null when the component is refused, and the
 * captured log, which is cleared before each new case because the tests count its messages.
 */
#include "game/data/data_loaders.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <memory>

#include "engine/core/log.h"
#include "engine/io/component_registry.h"
#include "engine/io/field_reader.h"
#include "engine/io/load_context.h"
#include "engine/scene/engine.h"
#include "game/data/play_datas.h"

namespace rr {
namespace {

// The node is declared last and so destroyed first, while the engine and registry it was loaded
// with still exist.
class DataLoadersTest : public ::testing::Test {
  protected:
    void SetUp() override { RegisterDataLoaders(registry); }

    // The shipped tables with `changed` over them.
    PlayDatas* Load(const nlohmann::json& changed) {
        nlohmann::json fields = {{"nTankAddBullet", {0, 1, 1, 2, 2, 3, 4}},
                                 {"nAddPowerLevel", {0, 2, 4, 6, 9, 12, 16}},
                                 {"nMinusWeightLevel", {0, 1, 4, 6, 9, 12, 16}},
                                 {"nAddMoneyLevel", {0, 1, 2, 4, 6, 8, 10}},
                                 {"fUnlockTankMeters", {0, 300, 800, 1500, 2500, 4000, 6000}}};
        // Replaces a whole list under its key rather than merging entry by entry, so a list of six
        // stays six long and reaches the loader that way.
        fields.update(changed);
        const eng::ComponentLoader* loader = registry.Find("PlayDatas");
        EXPECT_NE(loader, nullptr);
        // The path given here is where the loader's messages place a fault, with the field's key
        // added after it.
        eng::FieldReader reader(fields, "play.json", "/objects/0/components/0");
        eng::LoadContext context(&engine);
        // Assigning a new node destroys the one from the previous call, so a result should be used
        // before loading again.
        node = std::make_unique<eng::Node>("Data");
        // A null from the loader passes through the cast as null, which is how the tests see a
        // refusal.
        return dynamic_cast<PlayDatas*>((*loader)(*node, reader, context));
    }

    eng::LogCapture log;
    eng::Engine engine;
    eng::ComponentRegistry registry;
    std::unique_ptr<eng::Node> node;
};

using Table = std::array<int32_t, kTankCount>;

// Each per-tank table takes exactly seven entries within its bounds; a list one shorter or longer, or an
// entry out of bounds, is reported once with its place and the component is left out.
TEST_F(DataLoadersTest, EveryTankTableTakesSevenEntriesWithinItsBounds) {
    const char* keys[] = {"nTankAddBullet", "nAddPowerLevel", "nMinusWeightLevel", "nAddMoneyLevel"};
    // Any key not named falls through to nAddMoneyLevel, so a key added to the list above needs
    // its own branch here.
    const auto table = [](const PlayDatas& d, const std::string& key) {
        return key == "nTankAddBullet"      ? d.nTankAddBullet
               : key == "nAddPowerLevel"    ? d.nAddPowerLevel
               : key == "nMinusWeightLevel" ? d.nMinusWeightLevel
                                            : d.nAddMoneyLevel;
    };
    for (const char* key : keys) {
        SCOPED_TRACE(key);
        {
            log.Clear();
            // Holds 0 and 1000 together, as both ends of the range are allowed.
            PlayDatas* datas = Load({{key, {0, 1, 2, 3, 4, 5, 1000}}});
            ASSERT_NE(datas, nullptr);
            EXPECT_EQ(table(*datas, key), (Table{0, 1, 2, 3, 4, 5, 1000}));
            EXPECT_TRUE(log.Lines().empty());
        }
        const struct {
            nlohmann::json list;
            const char* problem;
        } bad[] = {{{1, 2, 3, 4, 5, 6}, "needs 7 entries"},
                   {{1, 2, 3, 4, 5, 6, 7, 8}, "needs 7 entries"},
                   {{0, 1, 2, 3, 4, 5, 1001}, "must lie within 0..1000, found 1001"},
                   {{-1, 1, 2, 3, 4, 5, 6}, "must lie within 0..1000, found -1"}};
        for (const auto& b : bad) {
            log.Clear();
            EXPECT_EQ(Load({{key, b.list}}), nullptr) << b.list.dump();
            // Exactly one line: each bad list has a single fault, and the place and the problem
            // must both stand in that same message.
            ASSERT_EQ(log.Lines().size(), 1u) << b.list.dump();
            EXPECT_NE(log.Lines()[0].find(std::string("/objects/0/components/0/") + key), std::string::npos)
                << log.Lines()[0];
            EXPECT_NE(log.Lines()[0].find(b.problem), std::string::npos) << log.Lines()[0];
        }
    }
}

TEST_F(DataLoadersTest, UnlockDistancesArePositiveForEveryTankButTheFirst) {
    // The first tank's 0 is accepted, and so is the upper bound itself in the last place.
    PlayDatas* datas = Load({{"fUnlockTankMeters", {0, 300, 800, 1500, 2500, 4000, 10000000}}});
    ASSERT_NE(datas, nullptr);
    EXPECT_EQ(datas->fUnlockTankMeters,
              (std::array<float, kTankCount>{0, 300, 800, 1500, 2500, 4000, 10000000}));
    EXPECT_TRUE(log.Lines().empty());
    // Zero lies within the general range, so a separate rule has to catch it; it is tried in the
    // middle and at the very end of the list.
    for (const nlohmann::json& list : {nlohmann::json{0, 300, 0, 1500, 2500, 4000, 6000},
                                       nlohmann::json{0, 300, 800, 1500, 2500, 4000, 0}}) {
        log.Clear();
        EXPECT_EQ(Load({{"fUnlockTankMeters", list}}), nullptr);
        EXPECT_EQ(log.Count("entries for tanks 1..6 must be positive"), 1) << list.dump();
    }
    log.Clear();
    // One past the bound is still a distinct number as a float, since whole numbers are exact up
    // to 16777216.
    EXPECT_EQ(Load({{"fUnlockTankMeters", {0, 300, 800, 1500, 2500, 4000, 10000001}}}), nullptr);
    EXPECT_EQ(log.Count("must lie within 0..10000000"), 1);
}

}  // namespace
}  // namespace rr
