/*
 * Checks which display names the server accepts and the exact words it gives for a refusal.
 */
#include <gtest/gtest.h>

#include "server/core/display_name.h"

namespace {

TEST(DisplayName, AcceptsLettersDigitsAndSingleInnerSpacesUpTo16) {
    const struct {
        const char* name;
        bool accepted;
    } cases[] = {
        {"A", true},
        {"Ann 2", true},
        {"abcdefghijklmnop", true},    // 16
        {"abcdefghijklmnopq", false},  // 17
        {"", false},
        {" Ann", false},
        {"Ann ", false},
        {"An  n", false},
        {"Ann_B", false},
        {"<b>x</b>", false},
        {"Ann\tB", false},
        {"Zoë", false},  // letters are A-Z only: one policy for every board and font
        {"0 9 Z z", true},
    };
    for (const auto& c : cases) {
        // DisplayNameProblem returns an empty optional for a good name, hence the negation. The
        // quotes in the message make outer spaces visible.
        EXPECT_EQ(!srv::DisplayNameProblem(c.name).has_value(), c.accepted) << '"' << c.name << '"';
    }
}

TEST(DisplayName, ARefusalNamesTheRule) {
    EXPECT_EQ(srv::DisplayNameProblem("abcdefghijklmnopq"), "the name is longer than 16 characters");
    EXPECT_EQ(srv::DisplayNameProblem("a-b"), "the name may hold only letters A-Z, digits and spaces");
    // The default takes the first four characters of the id, giving 11 in all, so it passes the
    // server's own rule.
    EXPECT_EQ(srv::DefaultDisplayName("3692140e"), "Player 3692");
    EXPECT_FALSE(srv::DisplayNameProblem(srv::DefaultDisplayName("ffffffff")));
}

}  // namespace
