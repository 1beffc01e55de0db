// The manual page is kept in step with the game: every option of --help and every script command.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>

#include "app/script.h"
#include "app/support/game_process.h"
#include "support/manual_page.h"

namespace {

const test::ManualPage& Page() {
    static const test::ManualPage page(RR_SOURCE_DIR "/dist/recoil-road.6");
    return page;
}

TEST(GameManualPage, NamesEveryOptionOfTheHelpAndNoOther) {
    ASSERT_FALSE(Page().Empty());
    const test::GameResult help = test::RunWithArgs({"--help"});
    ASSERT_EQ(help.exitCode, 0) << help.Describe();
    const std::set<std::string> options = test::HelpOptions(help.out);
    ASSERT_TRUE(options.contains("--headless")) << help.out;
    EXPECT_EQ(Page().Options("OPTIONS"), options);
}

// Each command's synopsis with example values for its placeholders ("wait SECONDS" -> "wait 0.5"); each
// alternative ("on|off") and an optional part with and without ("[TIMEOUT]") make lines of their own.
std::vector<std::string> ExampleLines(const std::string& synopsis) {
    static const std::map<std::string, std::string> kValues = {
        {"SECONDS", "0.5"},    {"X", "0.25"},    {"Y", "0.75"},    {"NAME", "btnCollect"},
        {"EVENT", "run_over"}, {"TIMEOUT", "5"}, {"+HOURS", "+2"}, {"PATH", "shot.png"}};
    auto value = [](const std::string& word) {
        const auto it = kValues.find(word);
        return it == kValues.end() ? word : it->second;
    };
    std::vector<std::string> lines = {""};
    std::istringstream words(synopsis);
    for (std::string word; words >> word;) {
        std::vector<std::string> longer;
        for (const std::string& line : lines) {
            const std::string head = line.empty() ? "" : line + " ";
            if (word.front() == '[' && word.back() == ']') {
                longer.push_back(line);
                longer.push_back(head + value(word.substr(1, word.size() - 2)));
                continue;
            }
            std::istringstream choices(word);
            for (std::string choice; std::getline(choices, choice, '|');) {
                longer.push_back(head + value(choice));
            }
        }
        lines = std::move(longer);
    }
    return lines;
}

TEST(GameManualPage, NamesEveryScriptCommandAndEachSynopsisParses) {
    std::set<std::string> documented;
    for (const std::string& synopsis : Page().Tags("SCRIPT COMMANDS")) {
        documented.insert(synopsis.substr(0, synopsis.find(' ')));
        for (const std::string& line : ExampleLines(synopsis)) {
            SCOPED_TRACE(synopsis + " as '" + line + "'");
            const auto parsed = rr::ParseScript(line);
            const auto* error = std::get_if<rr::ScriptError>(&parsed);
            EXPECT_EQ(error, nullptr) << error->message;
        }
    }
    // The parser's own list of commands, from its message for a line it does not know.
    const auto unknown = rr::ParseScript("no-such-command");
    ASSERT_TRUE(std::holds_alternative<rr::ScriptError>(unknown));
    std::smatch list;
    const std::string message = std::get<rr::ScriptError>(unknown).message;
    ASSERT_TRUE(std::regex_search(message, list, std::regex("one of (.*), got '"))) << message;
    std::set<std::string> known;
    std::istringstream names(list[1].str());
    for (std::string name; std::getline(names, name, ',');) {
        known.insert(std::regex_replace(name, std::regex(" "), ""));
    }
    EXPECT_EQ(documented, known);
}

}  // namespace
