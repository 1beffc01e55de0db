/*
 * Checks the text side of reading JSON: turning a byte offset into a line and column, reporting a
 * fault with its file and place, refusing input that is nested too deeply, and escaping keys for a
 * JSON pointer. ParseJsonText returns an empty result for bad input and describes the fault in the
 * caller's string. The messages are compared from their start with rfind(prefix, 0), which leaves
 * the words after the prefix free.
 */
#include "engine/io/json_text.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(JsonTextTest, PositionOfByteCountsLinesAndColumnsFromOne) {
    const std::string text = "ab\ncd\n\nef";
    struct Case {
        size_t offset;
        int line;
        int column;
    };
    const Case cases[] = {{0, 1, 1}, {1, 1, 2}, {2, 1, 3}, {3, 2, 1},
                          {6, 3, 1}, {7, 4, 1}, {8, 4, 2}, {99, 4, 3}};
    for (const Case& c : cases) {
        const TextPosition at = PositionOfByte(text, c.offset);
        EXPECT_EQ(at.line, c.line) << c.offset;
        EXPECT_EQ(at.column, c.column) << c.offset;
    }
}

TEST(JsonTextTest, InvalidJsonNamesFileLineAndColumnOfTheFault) {
    struct Case {
        const char* text;
        const char* position;
    };
    const Case cases[] = {
        {"{\n  \"a\": 1,\n  \"b\": ]\n}", "play.json:3:8: invalid JSON: "},  // the stray ']'
        {"{\"a\": 1", "play.json:1:8: invalid JSON: "},                      // ends inside the object
        // The parser's own words, without its prefix of kind and place.
        {"{\"a\": 1",
         "play.json:1:8: invalid JSON: syntax error while parsing object - unexpected end of input; expected "
         "'}'"},
        {"", "play.json:1:1: invalid JSON: "},
        {"[1,\n 1e999]", "play.json:2:6: invalid JSON: number overflow"},  // too large for a double
        {"{\"a\": tru}", "play.json:1:10: invalid JSON: "},                // where reading stopped
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseJsonText(c.text, "play.json", error).has_value());
        EXPECT_EQ(error.rfind(c.position, 0), 0u) << error;
        EXPECT_EQ(error.find("json.exception"), std::string::npos) << error;
    }
}

std::string Nested(const std::string& open, const std::string& inner, const std::string& close, int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i) {
        text += open;
    }
    text += inner;
    for (int i = 0; i < levels; ++i) {
        text += close;
    }
    return text;
}

TEST(JsonTextTest, NestingIsRefusedOneLevelPastTheLimitAtTheBracketThatGoesTooDeep) {
    struct Case {
        std::string text;
        const char* error;  // nullptr: parsed
    };
    const Case cases[] = {
        {Nested("[", "", "]", kMaxJsonNesting), nullptr},
        {Nested("[", "", "]", kMaxJsonNesting + 1),
         "deep.json:1:257: invalid JSON: arrays and objects nested "
         "more than 256 deep"},
        {Nested("{\"a\":", "1", "}", kMaxJsonNesting), nullptr},
        {Nested("{\"a\":", "1", "}", 150000), "deep.json:1:1281: invalid JSON: arrays and objects nested"},
        // Brackets inside strings do not count.
        {"[\"" + std::string(1000, '[') + "\"]", nullptr},
        {"[\"\\\"[\",\n" + Nested("[", "", "]", kMaxJsonNesting), "deep.json:2:256: invalid JSON"},
    };
    for (const Case& c : cases) {
        std::string error;
        const bool parsed = ParseJsonText(c.text, "deep.json", error).has_value();
        if (!c.error) {
            EXPECT_TRUE(parsed) << error;
        } else {
            EXPECT_FALSE(parsed);
            EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        }
    }
}

TEST(JsonTextTest, JsonPointerChildEscapesSlashAndTilde) {
    EXPECT_EQ(JsonPointerChild("", "objects"), "/objects");
    // The tilde has to be escaped before the slash: the other way round, the "~1" made from a
    // slash would become "~01". The parent path is taken as already escaped and keeps its slash.
    EXPECT_EQ(JsonPointerChild("/values", "a/b~c"), "/values/a~1b~0c");
}

}  // namespace
}  // namespace eng
