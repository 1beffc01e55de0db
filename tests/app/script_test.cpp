/*
 * Feeds script text straight to ParseScript, without starting the game, and inspects the variant
 * it returns: a Script with its commands in order, or a ScriptError with a line number and a
 * message. Accepted texts are checked command by command, at their limits as well as in the middle
 * of a range. Refused lines share one parameterized body, which wraps each of them in a valid
 * script, and are grouped into suites by kind. The limits appear on both sides, so a change to one
 * in the parser needs both an accepting test and a refusing suite changed here.
 */
#include <gtest/gtest.h>

#include "app/script.h"

namespace rr {
namespace {

using Kind = ScriptCommand::Kind;

TEST(ScriptParser, ReadsEveryCommandAndSkipsCommentsAndBlankLines) {
    const auto parsed = ParseScript(
        "# first launch\n"
        "wait 1.5\n"
        "\n"
        "tap\n"
        "tap 0.5 0.25\r\n"
        "press BtnCollect\n"
        "until run_over 60\n"
        "until collect\n"
        "clock +5\n"
        "screenshot out/menu.png\n"
        "ads fill off\n"
        "ads next skip\n"
        "signin on\n"
        "quit");
    ASSERT_TRUE(std::holds_alternative<Script>(parsed));
    const auto& commands = std::get<Script>(parsed).commands;
    // Fourteen lines less the comment and the blank one leave twelve commands. The assertion ends
    // the test on a shorter list, before the indexing below could run past its end.
    ASSERT_EQ(commands.size(), 12u);
    EXPECT_EQ(commands[0].kind, Kind::Wait);
    EXPECT_DOUBLE_EQ(commands[0].seconds, 1.5);
    EXPECT_EQ(commands[0].line, 2);
    // A bare tap leaves the coordinates unset, which keeps it distinct from a tap at 0 0.
    EXPECT_FALSE(commands[1].x.has_value());
    // This line ends in \r\n, so the carriage return must not spoil the last number.
    EXPECT_FLOAT_EQ(*commands[2].y, 0.25f);
    EXPECT_EQ(commands[3].text, "BtnCollect");
    EXPECT_EQ(commands[4].text, "run_over");
    EXPECT_DOUBLE_EQ(commands[4].seconds, 60);
    EXPECT_DOUBLE_EQ(commands[5].seconds, 3600) << "an until without a timeout waits an hour at most";
    EXPECT_DOUBLE_EQ(commands[6].hours, 5);
    EXPECT_EQ(commands[7].text, "out/menu.png");
    EXPECT_FALSE(commands[8].on);
    EXPECT_EQ(commands[9].text, "skip");
    EXPECT_TRUE(commands[10].on);
    // The text ends without a newline, and its last line must still be read.
    EXPECT_EQ(commands[11].kind, Kind::Quit);
}

// The text is one line without its newline; expected is a fragment searched for in the message,
// not the whole message.
struct BadLine {
    const char* text;
    const char* expected;
};

class ScriptParserErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptParserErrors, NameTheLineAndWhatWasExpected) {
    const std::string text = std::string("wait 1\n") + GetParam().text + "\nquit\n";
    const auto parsed = ParseScript(text);
    ASSERT_TRUE(std::holds_alternative<ScriptError>(parsed)) << GetParam().text;
    const auto& error = std::get<ScriptError>(parsed);
    EXPECT_EQ(error.line, 2);
    EXPECT_NE(error.message.find("line 2: expected"), std::string::npos) << error.message;
    EXPECT_NE(error.message.find(GetParam().expected), std::string::npos) << error.message;
}

// Out-of-range coordinates come one at a time, the other being valid, so that a missing check on
// either x or y shows. "wait nan" needs its own case because NaN compares false with both bounds
// and slips through a test for "below 0 or above 3600".
INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptParserErrors,
    ::testing::Values(BadLine{"wait", "wait SECONDS"}, BadLine{"wait -1", "wait SECONDS"},
                      BadLine{"wait soon", "wait SECONDS"}, BadLine{"wait nan", "wait SECONDS"},
                      BadLine{"tap 0.5", "tap X Y"}, BadLine{"tap 2 0.5", "tap X Y"},
                      BadLine{"tap -0.01 0.5", "tap X Y"}, BadLine{"tap 1.01 0.5", "tap X Y"},
                      BadLine{"tap 0.5 -0.01", "tap X Y"}, BadLine{"tap 0.5 1.01", "tap X Y"},
                      BadLine{"click 1.01 0.5", "click X Y"}, BadLine{"click 0.5 -0.01", "click X Y"},
                      BadLine{"press", "press NAME"}, BadLine{"until", "until EVENT"},
                      BadLine{"until run_over 0", "TIMEOUT"}, BadLine{"clock 5", "clock +HOURS"},
                      BadLine{"clock +x", "HOURS a number"}, BadLine{"screenshot", "screenshot PATH"},
                      BadLine{"quit now", "quit"}, BadLine{"ads fill maybe", "ads fill on|off"},
                      BadLine{"ads next later", "ads next"}, BadLine{"signin", "signin on|off"},
                      BadLine{"jump", "one of wait"}));

// A key line names one key the game knows; a driver never gets a key it cannot press.
INSTANTIATE_TEST_SUITE_P(Keys, ScriptParserErrors,
                         ::testing::Values(BadLine{"key", "key escape|space|enter|f11"},
                                           BadLine{"key tab", "key escape|space|enter|f11"},
                                           BadLine{"key escape space", "key escape|space|enter|f11"},
                                           BadLine{"key Escape", "key escape|space|enter|f11"}));

// A clock line takes one sign and a number of hours that keeps dates real.
INSTANTIATE_TEST_SUITE_P(
    Clock, ScriptParserErrors,
    ::testing::Values(BadLine{"clock ++5", "clock +HOURS"}, BadLine{"clock +-5", "clock +HOURS"},
                      BadLine{"clock --5", "clock +HOURS"}, BadLine{"clock +", "'clock +HOURS' (or -HOURS)"},
                      BadLine{"clock +1e300", "up to 1000000"}, BadLine{"clock -3e9", "up to 1000000"},
                      BadLine{"clock +1000000.5", "up to 1000000"}));

// No line waits for ever: waits and timeouts stop at an hour, and an until names an event that exists.
INSTANTIATE_TEST_SUITE_P(Waits, ScriptParserErrors,
                         ::testing::Values(BadLine{"wait 3600.001", "from 0 to 3600"},
                                           BadLine{"wait 1e300", "from 0 to 3600"},
                                           BadLine{"until run_over 3600.001", "up to 3600"},
                                           BadLine{"until no_such_event", "one of the game's events"},
                                           BadLine{"until Run_Over 5", "one of the game's events"}));

TEST(ScriptParser, WaitsUpToAnHourAndUntilsForEveryEvent) {
    // The list is written out by hand: an event added to the game is covered here only once its
    // name is added too.
    const char* events[] = {"run_start",   "shot",        "run_over",       "collect",      "purchase",
                            "tank_chosen", "unlock",      "best_passed",    "hourly_offer", "hourly_collect",
                            "ad_load",     "ad_show",     "ad_show_failed", "ad_end",       "score_posted",
                            "saved",       "save_failed", "daily_road",     "daily_best"};
    // Exactly 3600 is accepted for a wait and for a timeout, while the Waits suite refuses
    // 3600.001.
    std::string text = "wait 3600\nuntil shot 3600\n";
    for (const char* event : events) {
        text += std::string("until ") + event + "\n";
    }
    const auto parsed = ParseScript(text);
    // The streamed message is evaluated only when the assertion fails, so std::get<ScriptError>
    // does not throw on a successful parse. One refused name fails the whole text, and the message
    // tells which line it was.
    ASSERT_TRUE(std::holds_alternative<Script>(parsed)) << std::get<ScriptError>(parsed).message;
    const auto& commands = std::get<Script>(parsed).commands;
    EXPECT_DOUBLE_EQ(commands[0].seconds, 3600);
    EXPECT_DOUBLE_EQ(commands[1].seconds, 3600);
}

// The limit itself belongs to the range in both directions; the Clock suite refuses 1000000.5. The
// sign is carried in hours, so there is no separate direction to check.
TEST(ScriptParser, ClockTakesHoursUpToAMillionEitherWay) {
    const auto parsed = ParseScript("clock +1000000\nclock -1000000\nclock -0.5\n");
    ASSERT_TRUE(std::holds_alternative<Script>(parsed));
    const auto& commands = std::get<Script>(parsed).commands;
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_DOUBLE_EQ(commands[0].hours, 1e6);
    EXPECT_DOUBLE_EQ(commands[1].hours, -1e6);
    EXPECT_DOUBLE_EQ(commands[2].hours, -0.5);
}

TEST(ScriptParser, AHashAfterACommandStartsACommentAndAByteOrderMarkIsSkipped) {
    // A hex escape takes in as many hex digits as follow it. The byte order mark ends properly
    // here because 'w' is not one; a first command such as "clock" would need the literal split
    // after \xBF.
    const auto parsed = ParseScript(
        "\xEF\xBB\xBFwait 1 # let the menu settle\n  # indented note\npress btnShop#x\nquit #done");
    ASSERT_TRUE(std::holds_alternative<Script>(parsed)) << std::get<ScriptError>(parsed).message;
    const auto& commands = std::get<Script>(parsed).commands;
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].kind, Kind::Wait);
    EXPECT_DOUBLE_EQ(commands[0].seconds, 1);
    EXPECT_EQ(commands[0].line, 1);
    // A '#' inside a word is part of it.
    EXPECT_EQ(commands[1].text, "btnShop#x");
    EXPECT_EQ(commands[2].kind, Kind::Quit);
    EXPECT_EQ(commands[2].line, 4);
}

TEST(ScriptParser, TapsAndClicksTakeTheEdgesOfTheScreen) {
    const auto parsed = ParseScript("tap 0 0\ntap 1 1\nclick 0 1\nclick 1 0\n");
    ASSERT_TRUE(std::holds_alternative<Script>(parsed)) << std::get<ScriptError>(parsed).message;
    const auto& commands = std::get<Script>(parsed).commands;
    ASSERT_EQ(commands.size(), 4u);
    // Rows are x, y in script order. The clicks use unequal pairs, so swapped coordinates would
    // show; 0 0 and 1 1 alone could not reveal that.
    const float expected[4][2] = {{0, 0}, {1, 1}, {0, 1}, {1, 0}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(*commands[i].x, expected[i][0]) << i;
        EXPECT_FLOAT_EQ(*commands[i].y, expected[i][1]) << i;
    }
}

// Both forms give the same kind, and what is filled in tells them apart: a point leaves text
// empty, a control's name leaves x unset.
TEST(ScriptParser, ReadsAClickAtAPointOrOnAControl) {
    const auto parsed = ParseScript("click 0.25 0.75\nclick btnHourCollect\n");
    ASSERT_TRUE(std::holds_alternative<Script>(parsed));
    const auto& commands = std::get<Script>(parsed).commands;
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].kind, Kind::Click);
    EXPECT_FLOAT_EQ(*commands[0].x, 0.25f);
    EXPECT_FLOAT_EQ(*commands[0].y, 0.75f);
    EXPECT_TRUE(commands[0].text.empty());
    EXPECT_EQ(commands[1].kind, Kind::Click);
    EXPECT_FALSE(commands[1].x.has_value());
    EXPECT_EQ(commands[1].text, "btnHourCollect");
}

// The prefix must differ from the other suites on this fixture, since GoogleTest builds the test
// names from it. With the click cases in Lines, each coordinate is tried below 0 and above 1.
INSTANTIATE_TEST_SUITE_P(ClickLines, ScriptParserErrors,
                         ::testing::Values(BadLine{"click", "click X Y"},
                                           BadLine{"click 0.5 1.01", "click X Y"},
                                           BadLine{"click -0.01 0.5", "click X Y"},
                                           BadLine{"click a b c", "click NAME"}));

}  // namespace
}  // namespace rr
