/*
 * Checks how GameEvents hands an event to its two kinds of listener, those that take the fields as
 * a span and those that take them as JSON. The listeners are shared by the whole process and
 * capture locals of the test by reference, so each test removes its own before returning and then
 * checks that none remain.
 */
#include "game/flow/game_events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/allocation_counter.h"

namespace rr {
namespace {

TEST(GameEventsTest, FieldListenersHearEventsWithoutAnAllocation) {
    int64_t heard = 0;
    const int id = GameEvents::ListenFields([&](std::string_view, std::span<const EventField> fields) {
        // An int given to Emit is held as int64_t; asking std::get for another type would throw.
        heard += std::get<int64_t>(fields[0].value);
    });
    // Long enough that copying it into a std::string would allocate and be counted.
    const std::string longText(100, 'x');
    test::AllocationCounter allocations;
    for (int i = 0; i < 50; ++i) {
        GameEvents::Emit("shot", {{"shells_left", i}, {"text", longText}});
    }
    EXPECT_EQ(allocations.Count(), 0);
    // The sum of 0 to 49, which is 1225, so a lost or repeated event would change it.
    EXPECT_EQ(heard, 49 * 50 / 2);
    GameEvents::Unlisten(id);
    EXPECT_FALSE(GameEvents::HasListeners());
}

TEST(GameEventsTest, BothKindsHearTheSameFieldsAndMayUnlistenOrAddWhileCalled) {
    std::vector<std::string> heard;
    int added = 0;
    int jsonId = 0;
    int fieldsId = 0;
    jsonId = GameEvents::Listen([&](std::string_view name, const nlohmann::json& fields) {
        heard.push_back("json " + std::string(name) + " " + fields.dump());
        // The listener removes itself in the middle of its own call and then still uses its
        // captures, so the callable has to stay alive until it returns.
        GameEvents::Unlisten(jsonId);
        added = GameEvents::ListenFields([&](std::string_view late, std::span<const EventField>) {
            heard.push_back("late " + std::string(late));
        });
    });
    fieldsId = GameEvents::ListenFields([&](std::string_view name, std::span<const EventField> fields) {
        std::string line = "fields " + std::string(name);
        for (const EventField& field : fields) {
            line += std::string(" ") + field.key + " " + std::string(std::get<std::string_view>(field.value));
        }
        heard.push_back(line);
    });
    GameEvents::Emit("saved", {{"reason", "collect"}});
    GameEvents::Emit("best_passed");
    // The listener added during the first event hears only the second.
    EXPECT_EQ(heard,
              (std::vector<std::string>{"json saved {\"reason\":\"collect\"}", "fields saved reason collect",
                                        "fields best_passed", "late best_passed"}));
    GameEvents::Unlisten(fieldsId);
    GameEvents::Unlisten(added);
    EXPECT_FALSE(GameEvents::HasListeners());
}

}  // namespace
}  // namespace rr
