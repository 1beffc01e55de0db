/*
 * Checks how numbers are read from JSON within bounds. The Optional readers answer with an empty
 * optional and the others with a fallback. A value out of bounds is an error on the FieldReader
 * either way, but an absent field is one only for the readers with a fallback. Errors add up on a
 * reader, so the tables of cases make a new one per value.
 */
#include "engine/io/value_bounds.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace eng {
namespace {

using nlohmann::json;

constexpr ValueBounds kSpacing{0.01, 1000};
constexpr ValueBounds kCount{0, 100};

// Values on a bound and one step of their kind past it: a bound written in a file ("0.01") is inside.
TEST(ValueBoundsTest, ValuesOnTheBoundsAreInsideAndOneStepPastIsOutside) {
    struct Case {
        json value;
        bool inside;
    };
    // The nearest float to 0.01 is slightly smaller than the nearest double, so narrowing only one
    // side of the comparison would push the value on the bound outside.
    const Case floats[] = {{0.01, true}, {0.0099, false}, {1000, true}, {1000.001, false},
                           {-1, false},  {1e38, false},   {0.5, true}};
    for (const Case& c : floats) {
        const json object = {{"f", c.value}};
        const FieldReader fields(object, "play.json", "/objects/0", true);
        EXPECT_EQ(OptionalBoundedFloat(fields, "f", kSpacing).has_value(), c.inside) << c.value;
        EXPECT_EQ(fields.Ok(), c.inside) << c.value;
    }
    const Case ints[] = {{0, true}, {-1, false}, {100, true}, {101, false}, {2147483647, false}};
    for (const Case& c : ints) {
        const json object = {{"n", c.value}};
        const FieldReader fields(object, "play.json", "/objects/0", true);
        EXPECT_EQ(OptionalBoundedInt(fields, "n", kCount).has_value(), c.inside) << c.value;
        EXPECT_EQ(fields.Ok(), c.inside) << c.value;
    }
}

TEST(ValueBoundsTest, AValueOutOfBoundsIsOneLineNamingFilePathFieldBoundsAndValue) {
    LogCapture log;
    const json object = {{"fSpacing", 1e38}, {"nShakes", 2147483647}};
    const FieldReader fields(object, "world.json", "/objects/0/components/0");
    // The caller gets its own fallback of 40, not the value clamped to the upper bound of 1000.
    EXPECT_EQ(BoundedFloat(fields, "fSpacing", kSpacing, 40), 40);
    EXPECT_EQ(BoundedInt(fields, "nShakes", kCount, 10), 10);
    EXPECT_EQ(
        log.Count("world.json: /objects/0/components/0/fSpacing: must lie within 0.01..1000, found 1e+38"),
        1);
    EXPECT_EQ(
        log.Count("world.json: /objects/0/components/0/nShakes: must lie within 0..100, found 2147483647"),
        1);
    EXPECT_EQ(fields.Errors(), 2);
}

TEST(ValueBoundsTest, RequiredValuesAreReportedMissingAndOptionalOnesAreNot) {
    const json object = json::object();
    const FieldReader fields(object, "world.json", "/objects/0", true);
    EXPECT_FALSE(OptionalBoundedFloat(fields, "f", kSpacing).has_value());
    EXPECT_FALSE(OptionalBoundedInt(fields, "n", kCount).has_value());
    EXPECT_TRUE(fields.Ok());
    // The same absent fields passed Ok() just above, so both counted errors come from these two
    // calls, which still return their fallbacks.
    EXPECT_EQ(BoundedFloat(fields, "f", kSpacing, 3), 3);
    EXPECT_EQ(BoundedInt(fields, "n", kCount, 4), 4);
    EXPECT_EQ(fields.Errors(), 2);
}

}  // namespace
}  // namespace eng
