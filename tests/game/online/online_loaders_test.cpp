/*
 * Runs the loader that RegisterOnlineLoaders puts in a fresh registry on small JSON objects and
 * checks both outcomes: a MirelManager carrying the id with nothing logged, or no component and a
 * single log line naming the field by its path.
 */
#include "game/online/online_loaders.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/io/component_registry.h"
#include "engine/io/field_reader.h"
#include "engine/io/load_context.h"
#include "engine/scene/node.h"
#include "game/online/mirel_manager.h"

namespace rr {
namespace {

// The leaderboard's id is required and must not be empty: a run posted to a board with no name would be
// lost without a word.
TEST(OnlineLoadersTest, TheLeaderboardIdIsRequiredAndNotEmpty) {
    eng::ComponentRegistry registry;
    RegisterOnlineLoaders(registry);
    const struct Case {
        nlohmann::json fields;
        const char* line;  // nullptr: the manager loads
    } cases[] = {
        {{{"strLeaderboardId", "rr_best_distance"}}, nullptr},
        {{{"strLeaderboardId", "x"}}, nullptr},
        {{{"strLeaderboardId", ""}},
         "online.json: /objects/0/components/0/strLeaderboardId: must not be empty"},
        {nlohmann::json::object(), "online.json: /objects/0/components/0/strLeaderboardId: missing string"},
        {{{"strLeaderboardId", 7}},
         "online.json: /objects/0/components/0/strLeaderboardId: expected string, found number 7"},
    };
    for (const Case& c : cases) {
        // Made anew for each case and before the loader runs, so the line counts below hold this
        // case's messages and no earlier ones.
        eng::LogCapture log;
        eng::Node node("Online");
        eng::FieldReader reader(c.fields, "online.json", "/objects/0/components/0");
        eng::LoadContext context(nullptr);
        // A refused load gives null, and dynamic_cast passes null through, so one pointer serves
        // both branches. A component of another type would also turn into null here and fail the
        // loading cases.
        auto* manager = dynamic_cast<MirelManager*>((*registry.Find("MirelManager"))(node, reader, context));
        if (!c.line) {
            ASSERT_NE(manager, nullptr) << c.fields.dump();
            EXPECT_EQ(manager->strLeaderboardId, c.fields["strLeaderboardId"].get<std::string>());
            EXPECT_TRUE(log.Lines().empty()) << c.fields.dump();
        } else {
            EXPECT_EQ(manager, nullptr) << c.fields.dump();
            // The total is checked as well as the text, so a refusal that also logged a second,
            // vaguer complaint would fail.
            EXPECT_EQ(log.Lines().size(), 1u) << c.fields.dump();
            EXPECT_EQ(log.Count(c.line), 1) << c.fields.dump();
        }
    }
}

}  // namespace
}  // namespace rr
