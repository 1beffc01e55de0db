// Every flag of the command line with a value it takes and one it refuses, the ranges at their ends.
#include "app/options.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "support/temp_dir.h"

namespace rr {
namespace {

// "{dir}" in an argument is replaced by a folder holding "scene.json" and "run.script".
ParsedOptions Parse(std::vector<std::string> args, const std::filesystem::path& dir) {
    // The program's name goes first, as in main's argv, so the case tables list just the arguments
    // after it.
    std::vector<std::string> words{"recoil-road"};
    for (std::string& arg : args) {
        // One "{dir}" per argument is replaced, the first; 5 is its length. "{dir}/run.script"
        // becomes the folder's path followed by "/run.script".
        if (const size_t at = arg.find("{dir}"); at != std::string::npos) {
            arg.replace(at, 5, dir.string());
        }
        words.push_back(arg);
    }
    // The pointers are taken in a second pass, once words has stopped growing. A push_back can
    // move the strings, and a short string keeps its characters inside itself, so a pointer taken
    // earlier could dangle.
    std::vector<const char*> argv;
    for (const std::string& word : words) {
        argv.push_back(word.c_str());
    }
    // Both vectors end with this call, so the result must not keep pointers into them.
    return ParseOptions(static_cast<int>(argv.size()), argv.data());
}

// GoogleTest builds a new fixture for each test, so a test gets its own folder with these two
// files. Cases that need a missing file name one that SetUp does not write.
class OptionsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The stream is a temporary: it closes at the end of the statement, so the text is on disk
        // before an option is parsed.
        std::ofstream(dir.Path() / "scene.json") << "{}";
        std::ofstream(dir.Path() / "run.script") << "quit\n";
    }
    test::TempDir dir;
};

// One accepted command line. The check in holds receives the parsed options, so it runs after they
// are known to exist.
struct Good {
    std::vector<std::string> args;
    std::function<bool(const AppOptions&)> holds;
};

TEST_F(OptionsTest, EveryFlagTakesAGoodValue) {
    // The numbers sit on the ends of their ranges: 18446744073709551615 is the largest 64-bit
    // unsigned value, and a side of the window runs from 90 to 8192. --frames also takes decimal
    // and exponent forms when the value is whole, so "2.5e1" is 25. Its largest value,
    // 9223372036854775807, must arrive exactly; a double would round it up by one.
    const Good cases[] = {
        {{},
         [](const AppOptions& o) {
             // These are the defaults when nothing is given; changing one in the parser means
             // changing it here.
             return !o.headless && o.seed == 1 && o.width == 540 && o.height == 960 && o.autoplay == 0 &&
                    o.frames == 0 && !o.quiet && !o.events && !o.bench && !o.render && !o.signedOut &&
                    !o.dumpProfile && o.sets.empty() && o.profile.empty() && o.script.empty();
         }},
        {{"--headless"}, [](const AppOptions& o) { return o.headless; }},
        {{"--quiet"}, [](const AppOptions& o) { return o.quiet; }},
        {{"--events"}, [](const AppOptions& o) { return o.events; }},
        {{"--bench"}, [](const AppOptions& o) { return o.bench; }},
        {{"--render"}, [](const AppOptions& o) { return o.render; }},
        {{"--signed-out"}, [](const AppOptions& o) { return o.signedOut; }},
        {{"--dump-profile"}, [](const AppOptions& o) { return o.dumpProfile; }},
        {{"--seed", "0"}, [](const AppOptions& o) { return o.seed == 0; }},
        {{"--seed", "18446744073709551615"}, [](const AppOptions& o) { return o.seed == UINT64_MAX; }},
        {{"--size", "90x8192"}, [](const AppOptions& o) { return o.width == 90 && o.height == 8192; }},
        {{"--size", "8192x90"}, [](const AppOptions& o) { return o.width == 8192 && o.height == 90; }},
        {{"--autoplay", "1000000"}, [](const AppOptions& o) { return o.autoplay == 1000000; }},
        {{"--frames", "0"}, [](const AppOptions& o) { return o.frames == 0; }},
        {{"--frames", "9223372036854775807"}, [](const AppOptions& o) { return o.frames == INT64_MAX; }},
        {{"--frames", "2.5e1"}, [](const AppOptions& o) { return o.frames == 25; }},
        {{"--frames", "1e3"}, [](const AppOptions& o) { return o.frames == 1000; }},
        {{"--frames", "7."}, [](const AppOptions& o) { return o.frames == 7; }},
        {{"--data", "{dir}"}, [this](const AppOptions& o) { return o.data == dir.Path().string(); }},
        {{"--scene", "{dir}/scene.json"},
         [](const AppOptions& o) { return o.scene.ends_with("/scene.json"); }},
        {{"--script", "{dir}/run.script"},
         [](const AppOptions& o) { return o.script.ends_with("/run.script"); }},
        {{"--profile", "p.db"}, [](const AppOptions& o) { return o.profile == "p.db"; }},
        {{"--server", "http://localhost:8080"},
         [](const AppOptions& o) { return o.server == "http://localhost:8080"; }},
        {{"--server", "https://a"}, [](const AppOptions& o) { return o.server == "https://a"; }},
        {{"--server", "http://127.0.0.1:18200/"},
         [](const AppOptions& o) { return o.server == "http://127.0.0.1:18200/"; }},
        {{"--screenshot", "shot.png"}, [](const AppOptions& o) { return o.screenshot == "shot.png"; }},
        {{"--screenshot", "{dir}/shot.png"},
         [](const AppOptions& o) { return o.screenshot.ends_with("/shot.png"); }},
        {{"--set", "lCoins=5", "--set", "a=b=c", "--set", "bIsAudio="},
         [](const AppOptions& o) {
             using Pair = std::pair<std::string, std::string>;
             // A pair splits at its first '=', so "a=b=c" is key a with value "b=c", and
             // "bIsAudio=" is a key with an empty value. The comparison also fixes the order: as
             // given on the command line.
             return o.sets == std::vector<Pair>{{"lCoins", "5"}, {"a", "b=c"}, {"bIsAudio", ""}};
         }},
    };
    for (const Good& c : cases) {
        const ParsedOptions parsed = Parse(c.args, dir.Path());
        // The first case has no arguments, and c.args[0] would then read past the end.
        const std::string shown = c.args.empty() ? "(none)" : c.args[0] + " " + c.args.back();
        // This has to be an ASSERT: the check below dereferences the options, which a refused line
        // does not have.
        ASSERT_TRUE(parsed.options.has_value()) << shown << ": " << parsed.message;
        EXPECT_EQ(parsed.code, 0) << shown;
        EXPECT_TRUE(parsed.message.empty()) << shown;
        EXPECT_TRUE(c.holds(*parsed.options)) << shown;
    }
}

// One refused command line and a piece of text its message must contain.
struct Bad {
    std::vector<std::string> args;
    std::string named;  // what the message must say
};

TEST_F(OptionsTest, EveryFlagRefusesABadValueWithExitTwoAndOneMessageNamingIt) {
    // Many rows lie one step outside the accepted ranges: 89 and 8193 for a side, 1000001 for
    // --autoplay, 9223372036854775808 for --frames. "9.223372036854775807e18" writes the same
    // number as the largest accepted --frames, yet is refused in this form. With "lCoins=1"
    // followed by "=5", the one bad pair refuses the whole line and the message quotes that pair.
    const Bad cases[] = {
        {{"--seed", "18446744073709551616"}, "--seed expects a whole number"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "+1"}, "--seed"},
        {{"--seed", "1.0"}, "--seed"},
        {{"--seed", "12 "}, "--seed"},
        {{"--size", "89x960"}, "--size expects WxH"},
        {{"--size", "540x89"}, "--size"},
        {{"--size", "8193x960"}, "--size"},
        {{"--size", "540x8193"}, "--size"},
        {{"--size", "540"}, "--size"},
        {{"--size", "540x960x2"}, "--size"},
        {{"--size", "x960"}, "--size"},
        {{"--autoplay", "1000001"}, "--autoplay"},
        {{"--autoplay", "-1"}, "--autoplay"},
        {{"--autoplay", "two"}, "--autoplay"},
        {{"--frames", "9223372036854775808"}, "--frames expects a whole number"},
        {{"--frames", "9.223372036854775807e18"}, "--frames"},
        {{"--frames", "-1"}, "--frames"},
        {{"--frames", "0.5"}, "--frames"},
        {{"--frames", "+5"}, "--frames"},
        {{"--frames", " 5"}, "--frames"},
        {{"--frames", "0x10"}, "--frames"},
        {{"--frames", "1e400"}, "--frames"},
        {{"--frames", "nan"}, "--frames"},
        {{"--scene", "{dir}/missing.json"}, "--scene"},
        {{"--script", "{dir}/missing.script"}, "--script"},
        {{"--profile", ""}, "--profile expects a file name"},
        {{"--screenshot", "{dir}/missing/shot.png"}, "does not exist"},
        {{"--set", "lCoins"}, "--set expects KEY=VALUE"},
        {{"--set", "=5"}, "--set expects KEY=VALUE"},
        {{"--set", "lCoins=1", "--set", "=5"}, "'=5'"},
        {{"--server", ""}, "--server expects http://HOST[:PORT]"},
        {{"--server", "localhost:8080"}, "--server expects"},
        {{"--server", "ftp://host"}, "--server"},
        {{"--server", "http://"}, "--server"},
        {{"--server", "https://"}, "--server"},
        {{"--server", "http:///path"}, "--server"},
        {{"--server", "http://:8080"}, "--server"},
        {{"--server", "http://a b"}, "--server"},
        {{"--server", "http://a\x7f"}, "--server"},
        {{"--server", "http://a\x1f"}, "--server"},
        {{"--no-such-flag"}, "(see --help)"},
        {{"--headless=maybe"}, "--headless"},
    };
    for (const Bad& c : cases) {
        const ParsedOptions parsed = Parse(c.args, dir.Path());
        // Rows here have at least one argument, so no guard for an empty list is needed. The
        // quotes make stray blanks visible, as in "12 " or " 5".
        const std::string shown = c.args[0] + " '" + c.args.back() + "'";
        EXPECT_FALSE(parsed.options.has_value()) << shown;
        EXPECT_EQ(parsed.code, 2) << shown;
        EXPECT_TRUE(parsed.message.starts_with("recoil-road: ")) << shown << ": " << parsed.message;
        EXPECT_NE(parsed.message.find(c.named), std::string::npos) << shown << ": " << parsed.message;
        // This rules out a trailing line break as well as one in the middle.
        EXPECT_EQ(parsed.message.find('\n'), std::string::npos) << shown << ": " << parsed.message;
    }
}

TEST_F(OptionsTest, HelpExitsZeroWithTheFlagList) {
    const ParsedOptions parsed = Parse({"--help"}, dir.Path());
    EXPECT_FALSE(parsed.options.has_value());
    // Help comes back without options, just as a refusal does; the code tells them apart, 0 here
    // against 2 for a bad value.
    EXPECT_EQ(parsed.code, 0);
    // A sample of the flags, so a new one needs no entry here.
    for (const char* flag : {"--headless", "--seed", "--frames", "--autoplay", "--set", "--screenshot"}) {
        EXPECT_NE(parsed.message.find(flag), std::string::npos) << flag;
    }
}

}  // namespace
}  // namespace rr

namespace rr {
namespace {

// The server comes from --server, else from RECOIL_ROAD_SERVER, which is checked as strictly; an empty
// variable means no server.
TEST(ServerOptionTest, TheEnvironmentNamesTheServerWhenTheFlagDoesNot) {
    // An unset variable and an empty one are separate rows with the same outcome. When the flag is
    // given, the variable is not judged: "nonsense" passes beside a good --server. An empty
    // --server is refused even though the variable holds a good address, so it neither falls back
    // to the variable nor means "no server".
    const struct {
        const char* variable;  // nullptr: unset
        std::vector<std::string> args;
        std::string server;   // what the options hold
        std::string refusal;  // or the message, when refused
    } cases[] = {
        {nullptr, {}, "", ""},
        {"", {}, "", ""},
        {"http://h:1", {}, "http://h:1", ""},
        {"http://h:1", {"--server", "http://flag:2"}, "http://flag:2", ""},
        {"nonsense", {"--server", "http://flag:2"}, "http://flag:2", ""},
        {"nonsense", {}, "", "RECOIL_ROAD_SERVER expects http://HOST[:PORT]"},
        {"http://h:1", {"--server", ""}, "", "--server expects"},
    };
    for (const auto& c : cases) {
        // Tests the pointer, not the text, so the row with "" really sets an empty variable. The
        // final 1 lets setenv overwrite the previous row's value.
        if (c.variable) {
            setenv("RECOIL_ROAD_SERVER", c.variable, 1);
        } else {
            // Clears what an earlier row or the calling shell may have left.
            unsetenv("RECOIL_ROAD_SERVER");
        }
        // The pointers lead straight into the table's strings, which outlive the call, so no
        // copies are made as in Parse.
        std::vector<const char*> argv{"recoil-road"};
        for (const std::string& arg : c.args) {
            argv.push_back(arg.c_str());
        }
        const ParsedOptions parsed = ParseOptions(static_cast<int>(argv.size()), argv.data());
        const std::string shown =
            std::string(c.variable ? c.variable : "(unset)") + " " + (c.args.empty() ? "" : c.args.back());
        // An empty refusal marks a row that must be accepted, even where the expected server is
        // empty too.
        if (c.refusal.empty()) {
            ASSERT_TRUE(parsed.options) << shown << ": " << parsed.message;
            EXPECT_EQ(parsed.options->server, c.server) << shown;
        } else {
            EXPECT_FALSE(parsed.options) << shown;
            EXPECT_EQ(parsed.code, 2) << shown;
            EXPECT_NE(parsed.message.find(c.refusal), std::string::npos) << shown << ": " << parsed.message;
        }
    }
    // The environment belongs to the whole process: the last row's address would otherwise reach
    // tests that run later.
    unsetenv("RECOIL_ROAD_SERVER");
}

}  // namespace
}  // namespace rr
