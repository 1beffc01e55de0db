/*
 * Checks the time stamp used in names of damaged files: fractions of a second are cut off, not
 * rounded, so 23:58:41.999999 still gives 235841.
 */
#include "engine/save/damaged_file.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(DamageStampTest, FormatsLocalDateTimeToTheSecond) {
    const std::pair<const char*, const char*> cases[] = {
        {"2026-12-22T23:58:41.999999", "20261222-235841"},
        {"2000-01-01T00:00:00", "20000101-000000"},
        {"1999-02-03T04:05:06.000001", "19990203-040506"},
    };
    for (const auto& [iso, stamp] : cases) {
        LocalDateTime when;
        ASSERT_TRUE(LocalDateTime::FromIso(iso, when));
        EXPECT_EQ(DamageStamp(when), stamp) << iso;
    }
}

}  // namespace
}  // namespace eng
