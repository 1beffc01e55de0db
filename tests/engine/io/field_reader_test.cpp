/*
 * Reads a shared JSON object through FieldReader and checks values, fallbacks, error counts and
 * the exact place named in each log line. A table runs one getter on one key per row, turning
 * results into text so that getters of different types fit the same table. The later tests cover
 * optional fields, nested readers, per-key file names, quiet readers and values that are not
 * objects.
 */
#include "engine/io/field_reader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/log.h"

namespace eng {
namespace {

using nlohmann::json;

// The numbers sit at type limits: 3000000000 is above the 32-bit maximum of 2147483647 but fits 64
// bits, and 18446744073709551615 is 2^64 - 1, too large for a signed 64-bit integer. The key with
// a slash must be looked up as one name, not as a path.
const json kFields = json::parse(R"({
    "b": true, "i": -7, "big": 3000000000, "huge": 18446744073709551615, "f": 2.5, "fi": 3,
    "s": "Road1", "v2": [1, 2], "v3": [1, 2, 3], "rgb": [1, 0.5, 0], "rgba": [0, 0, 1, 0.25],
    "hex": "#FF8000", "hexa": "#00000080", "lf": [1, 2.5], "li": [1, 2], "ls": ["a", "b"],
    "lb": [true, false], "lc": [[1, 0, 0], "#00FF00"], "obj": {"n": 1}, "objs": [{"n": 1}, {"n": 2}],
    "a/b": 1
})");

// One getter read on one key: the text of its value when the read worked, or nothing when it failed.
struct Case {
    // Used only to label a failing row; the call itself is made by `read`.
    const char* getter;
    const char* key;
    std::function<std::string(const FieldReader&, const std::string&)> read;
    const char* expected;  // nullptr: the read must fail with one line containing `problem`
    const char* problem;
};

// std::to_string prints six decimals, which is why the expected texts read like 1.000000. The
// overloads for Vec3 and Color build on the smaller one and append a component.
std::string Text(Vec2 v) {
    return std::to_string(v.x) + "," + std::to_string(v.y);
}
std::string Text(Vec3 v) {
    return Text(Vec2(v.x, v.y)) + "," + std::to_string(v.z);
}
std::string Text(Color c) {
    return Text(Vec3(c.r, c.g, c.b)) + "," + std::to_string(c.a);
}

// std::to_string has no bool overload, so the value is promoted to int and true reads as "1".
const auto kBool = [](const FieldReader& r, const std::string& k) { return std::to_string(r.Bool(k)); };
const auto kInt = [](const FieldReader& r, const std::string& k) { return std::to_string(r.Int(k)); };
const auto kInt64 = [](const FieldReader& r, const std::string& k) { return std::to_string(r.Int64(k)); };
const auto kFloat = [](const FieldReader& r, const std::string& k) { return std::to_string(r.Float(k)); };
const auto kString = [](const FieldReader& r, const std::string& k) { return r.String(k); };
const auto kVec2 = [](const FieldReader& r, const std::string& k) { return Text(r.Vector2(k)); };
const auto kVec3 = [](const FieldReader& r, const std::string& k) { return Text(r.Vector3(k)); };
const auto kColor = [](const FieldReader& r, const std::string& k) { return Text(r.ColorValue(k)); };
// Every element is followed by a semicolon, the last one too, so the element count shows in the
// text and an empty list gives an empty string.
const auto kFloats = [](const FieldReader& r, const std::string& k) {
    std::string out;
    for (float f : r.FloatList(k)) {
        out += std::to_string(f) + ";";
    }
    return out;
};
const auto kColors = [](const FieldReader& r, const std::string& k) {
    std::string out;
    for (const Color& c : r.ColorList(k)) {
        out += Text(c) + ";";
    }
    return out;
};

TEST(FieldReaderTest, TypedGettersReadGoodValuesAndReportBadOnesWithFileAndPath) {
    // Hex channels are divided by 255, so 80 (128) becomes 0.501961, and alpha is 1 when it is not
    // given. A bad list element is reported with its index in the path. Paths follow JSON Pointer
    // escaping, so the key a~b is printed as a~0b.
    const Case cases[] = {
        {"Bool", "b", kBool, "1", nullptr},
        {"Bool", "i", kBool, nullptr, "/objects/2/i: expected boolean, found number -7"},
        {"Bool", "nope", kBool, nullptr, "/objects/2/nope: missing boolean"},
        {"Int", "i", kInt, "-7", nullptr},
        {"Int", "f", kInt, nullptr, "/objects/2/f: expected integer, found number 2.5"},
        {"Int", "big", kInt, nullptr, "/objects/2/big: expected integer, found number 3000000000"},
        {"Int64", "big", kInt64, "3000000000", nullptr},
        {"Int64", "huge", kInt64, nullptr, "/objects/2/huge: expected 64-bit integer"},
        {"Float", "f", kFloat, "2.500000", nullptr},
        {"Float", "fi", kFloat, "3.000000", nullptr},
        {"Float", "s", kFloat, nullptr, "/objects/2/s: expected number, found string \"Road1\""},
        {"Float", "nope", kFloat, nullptr, "/objects/2/nope: missing number"},
        {"String", "s", kString, "Road1", nullptr},
        {"String", "b", kString, nullptr, "/objects/2/b: expected string, found boolean true"},
        {"Vector2", "v2", kVec2, "1.000000,2.000000", nullptr},
        {"Vector2", "v3", kVec2, nullptr, "/objects/2/v3: expected [x, y], found array"},
        {"Vector3", "v3", kVec3, "1.000000,2.000000,3.000000", nullptr},
        {"Vector3", "v2", kVec3, nullptr, "/objects/2/v2: expected [x, y, z]"},
        {"ColorValue", "rgb", kColor, "1.000000,0.500000,0.000000,1.000000", nullptr},
        {"ColorValue", "rgba", kColor, "0.000000,0.000000,1.000000,0.250000", nullptr},
        {"ColorValue", "hex", kColor, "1.000000,0.501961,0.000000,1.000000", nullptr},
        {"ColorValue", "hexa", kColor, "0.000000,0.000000,0.000000,0.501961", nullptr},
        {"ColorValue", "s", kColor, nullptr, "/objects/2/s: expected colour"},
        {"ColorValue", "v2", kColor, nullptr, "/objects/2/v2: expected colour"},
        {"FloatList", "lf", kFloats, "1.000000;2.500000;", nullptr},
        {"FloatList", "ls", kFloats, nullptr, "/objects/2/ls/0: expected number, found string \"a\""},
        {"FloatList", "f", kFloats, nullptr, "/objects/2/f: expected list of numbers, found number 2.5"},
        {"ColorList", "lc", kColors,
         "1.000000,0.000000,0.000000,1.000000;0.000000,1.000000,0.000000,1.000000;", nullptr},
        {"Int", "a/b", kInt, "1", nullptr},
        {"Int", "a~b", kInt, nullptr, "/objects/2/a~0b: missing integer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.getter) + " " + c.key);
        LogCapture log;
        // A new reader and log capture for each row start the counts at zero, so one bad read must
        // give exactly one error and one line.
        const FieldReader reader(kFields, "assets/play.json", "/objects/2");
        // The getters still return a value after a failure, but for failing rows only the report
        // is checked here; the fallbacks have their own test.
        const std::string value = c.read(reader, c.key);
        if (c.expected) {
            EXPECT_EQ(value, c.expected);
            EXPECT_TRUE(reader.Ok());
            EXPECT_TRUE(log.Lines().empty());
        } else {
            EXPECT_EQ(reader.Errors(), 1);
            // ASSERT ends the test here if the count is wrong, so the index below cannot run past
            // the end.
            ASSERT_EQ(log.Lines().size(), 1u);
            EXPECT_NE(log.Lines()[0].find(std::string("assets/play.json: ") + c.problem), std::string::npos)
                << log.Lines()[0];
        }
    }
}

TEST(FieldReaderTest, RequiredGettersGiveTheFallbackWhenTheValueIsUnusable) {
    LogCapture log;
    const FieldReader reader(kFields, "f.json", "");
    EXPECT_EQ(reader.Float("s", 4.5f), 4.5f);
    EXPECT_EQ(reader.Int("nope", 9), 9);
    EXPECT_EQ(reader.String("i", "x"), "x");
    // One unusable element empties the whole list. Both entries of "ls" are strings, yet the read
    // adds a single error, which gives the total of four for four reads.
    EXPECT_TRUE(reader.FloatList("ls").empty());
    EXPECT_EQ(reader.Errors(), 4);
}

TEST(FieldReaderTest, OptionalGettersAcceptAbsenceButReportAWrongType) {
    LogCapture log;
    const FieldReader reader(kFields, "f.json", "/values/Tank");
    // A missing key is a normal result for the optional getters: no value, and Ok still holds. A
    // value of the wrong type also gives no value, but it is counted and logged.
    EXPECT_FALSE(reader.OptionalFloat("nope").has_value());
    EXPECT_FALSE(reader.OptionalVector3("nope").has_value());
    EXPECT_TRUE(reader.Ok());
    EXPECT_EQ(reader.OptionalInt("i"), -7);
    EXPECT_EQ(reader.OptionalString("s"), "Road1");
    EXPECT_FALSE(reader.OptionalBool("s").has_value());
    EXPECT_EQ(reader.Errors(), 1);
    EXPECT_TRUE(log.Contains("f.json: /values/Tank/s: expected boolean"));
}

TEST(FieldReaderTest, NestedReadersShareTheErrorCountAndExtendThePath) {
    LogCapture log;
    const FieldReader reader(kFields, "f.json", "/objects/0");
    const auto obj = reader.Object("obj");
    ASSERT_TRUE(obj.has_value());
    EXPECT_EQ(obj->Int("n"), 1);
    // The result is ignored on purpose; the read is made for its error, which must show the nested
    // path and reach the parent's count.
    obj->Float("missing");
    EXPECT_TRUE(log.Contains("f.json: /objects/0/obj/missing: missing number"));

    const auto list = reader.ObjectList("objs");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].Int("n"), 2);
    // List items add the list's key and their zero-based index to the path, so the second item
    // ends in /objs/1.
    EXPECT_EQ(list[1].Path(), "/objects/0/objs/1");
    EXPECT_FALSE(reader.Object("s").has_value());
    // One error came from the nested reader and one from asking for an object where "s" is a
    // string. The parent sees both because the count is shared.
    EXPECT_EQ(reader.Errors(), 2);
}

TEST(FieldReaderTest, MergedObjectsNameTheFileEachKeyCameFrom) {
    LogCapture log;
    FieldReader reader(kFields, "play.json", "/values/Tank");
    // The map goes from key to source file. A key listed there is reported under that file, while
    // an unlisted one such as "missing" falls back to the file given to the constructor.
    reader.SetKeyFiles(
        std::make_shared<const FieldReader::KeyFiles>(FieldReader::KeyFiles{{"s", "tanks.json"}}));
    reader.Float("s");
    reader.Float("missing");
    EXPECT_TRUE(log.Contains("tanks.json: /values/Tank/s: expected number"));
    EXPECT_TRUE(log.Contains("play.json: /values/Tank/missing: missing number"));
}

TEST(FieldReaderTest, AQuietReaderCountsWithoutLogging) {
    LogCapture log;
    // The fourth argument makes the reader quiet: errors still raise the count, so a caller can
    // test whether a read would work without filling the log.
    const FieldReader reader(kFields, "f.json", "", true);
    reader.Float("missing");
    EXPECT_EQ(reader.Errors(), 1);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(FieldReaderTest, ANonObjectHasNoFields) {
    LogCapture log;
    // The reader wraps a plain number, so it has no keys to look up. Has must answer false and a
    // required getter must report the field as missing, just as for an object without that key.
    const json number = 5;
    const FieldReader reader(number, "f.json", "/objects/0");
    EXPECT_FALSE(reader.Has("x"));
    reader.Int("x");
    EXPECT_TRUE(log.Contains("f.json: /objects/0/x: missing integer"));
}

}  // namespace
}  // namespace eng
