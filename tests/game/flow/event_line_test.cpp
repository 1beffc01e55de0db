/*
 * Compares the event lines made by FormatEventLine, byte for byte, with a reference built through
 * the JSON library, and counts the allocations made on the way. LibraryLine defines the expected
 * form: the event name, the time, then the fields in key order and a line end. The allocation
 * tests reserve the output string before they start counting, so growth of that string is not
 * mistaken for work inside the formatter.
 */
#include "game/flow/event_line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/allocation_counter.h"

namespace rr {
namespace {

// The line as the JSON library writes it: the reference the printed events were always made by.
std::string LibraryLine(std::string_view name, double time, const std::vector<EventField>& fields) {
    // This object type keeps its keys sorted and holds one value per key, so a repeated key ends
    // up with the value given last.
    nlohmann::json object = nlohmann::json::object();
    for (const EventField& field : fields) {
        std::visit(
            [&](const auto& v) {
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string_view>) {
                    object[field.key] = std::string(v);
                } else {
                    object[field.key] = v;
                }
            },
            field.value);
    }
    // The ordered type keeps insertion order, which puts event and t ahead of the sorted fields.
    // With the plain type they would be sorted in among the others.
    nlohmann::ordered_json line;
    line["event"] = name;
    line["t"] = time;
    for (const auto& [key, value] : object.items()) {
        line[key] = value;
    }
    return line.dump() + "\n";
}

TEST(EventLineTest, WritesWhatTheJsonLibraryWrites) {
    struct Case {
        std::string_view name;
        double time;
        std::vector<EventField> fields;
    };
    // JSON has no number for NaN or infinity, and the library writes both as null.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The "twice" case covers order and repeats together: b is given as 1 and then 3, and capitals
    // sort before small letters, so its fields come out as B 4, a 2, ab "é", b 3.
    const std::vector<Case> cases = {
        {"best_passed", 0, {}},
        {"shot", 0.65, {{"shells_left", 4}}},
        {"run_over", 12.017, {{"x", 161.25f}, {"metres", 161}, {"coins", int64_t{-3}}, {"shells_left", 0}}},
        {"collect", 1, {{"doubled", false}, {"coins", 9223372036854775807LL}}},
        {"ad_end", 1e-7, {{"reason", "the \"advert\" \\ could\tnot\nbe\x01played\x1f"}, {"filled", true}}},
        {"numbers", 1e21, {{"a", 1e15}, {"b", 1e16}, {"c", 0.0001}, {"d", 0.00001}, {"e", -0.0}, {"f", nan}}},
        {"big", 123456789.125, {{"inf", std::numeric_limits<double>::infinity()}, {"min", 5e-324}}},
        {"twice", 2.5, {{"b", 1}, {"a", 2}, {"b", 3}, {"ab", "é"}, {"B", 4}}},
    };
    // One string serves all cases without being cleared, so text left over from an earlier case
    // would make the next comparison fail.
    std::string line;
    for (const Case& c : cases) {
        FormatEventLine(line, c.name, c.time, c.fields);
        EXPECT_EQ(line, LibraryLine(c.name, c.time, c.fields)) << c.name;
    }
}

TEST(EventLineTest, ManyFieldsAreWrittenInKeyOrderToo) {
    std::vector<EventField> fields;
    static const char* const kKeys[] = {"q", "p", "o", "n", "m", "l", "k", "j", "i",
                                        "h", "g", "f", "e", "d", "c", "b", "a"};
    for (const char* key : kKeys) {
        // The value is the field's position, q 0 down to a 16, so a value that parted from its key
        // during sorting would show.
        fields.emplace_back(key, static_cast<int>(fields.size()));
    }
    // The two counts lie on either side of the limit for sorting in place. The first 16 fields
    // stop at b, so only the second line contains a.
    for (size_t count : {size_t{16}, size_t{17}}) {
        const std::vector<EventField> some(fields.begin(),
                                           fields.begin() + static_cast<std::ptrdiff_t>(count));
        std::string line;
        FormatEventLine(line, "many", 3, some);
        EXPECT_EQ(line, LibraryLine("many", 3, some)) << count;
    }
}

TEST(EventLineTest, AllocatesNothingInRoomMadeAhead) {
    std::string line;
    line.reserve(256);
    // Too long for a string's inline buffer, so a copy of it into a std::string would be counted.
    // It is built before the counter starts.
    const std::string placement = "tavex-test/a-placement-with-a-long-id-that-no-string-keeps-inside";
    test::AllocationCounter allocations;
    for (int i = 0; i < 100; ++i) {
        FormatEventLine(line, "ad_load", i * 0.017,
                        {{{"network", "Tavex"}, {"placement", placement}, {"filled", true}, {"x", 1.5 * i}}});
    }
    EXPECT_EQ(allocations.Count(), 0);
}

TEST(EventLineTest, SixteenFieldsAreSortedInPlaceAndMoreGoThroughTheLibrary) {
    static const char* const kKeys[] = {"q", "p", "o", "n", "m", "l", "k", "j", "i",
                                        "h", "g", "f", "e", "d", "c", "b", "a"};
    std::vector<EventField> fields;
    for (const char* key : kKeys) {
        fields.emplace_back(key, 1);
    }
    std::string line;
    // Room for all 17 short fields, so the allocations expected from the second call cannot come
    // from the line growing.
    line.reserve(512);
    const std::span<const EventField> all(fields);
    test::AllocationCounter allocations;
    FormatEventLine(line, "many", 1, all.first(16));
    EXPECT_EQ(allocations.Count(), 0);
    FormatEventLine(line, "many", 1, all);
    // The count runs on from the first call, which left it at zero, so anything above zero belongs
    // to the call with 17 fields.
    EXPECT_GT(allocations.Count(), 0);
}

}  // namespace
}  // namespace rr
