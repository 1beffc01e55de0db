/*
 * Checks each kind of value that a component's field table can read from scene JSON. A component
 * with a field of every kind is registered, and its loader runs on small JSON objects through a
 * FieldReader; the tests then look at the loaded members, the logged line or the printed table. A
 * wrong value is expected to give one log line and no component, while an optional field that is
 * left out keeps the member's initial value. Two enums get their names through specialisations of
 * SceneKind.
 */
#include "engine/io/scene_kind.h"

#include <gtest/gtest.h>

#include <array>
#include <span>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/io/component_registry.h"
#include "engine/io/scene_field_tables.h"
#include "engine/io/scene_fields.h"

namespace eng {
namespace {

using nlohmann::json;

enum class Side { kLeft, kRight };
// Five names against the two of Side, because the messages differ: a wrong side is answered with
// the names allowed, a wrong shade only with "unknown name".
enum class Shade { kRed, kGreen, kBlue, kCyan, kMagenta };

// The table is itself a template argument of NamedSceneKind below, so it has to be a constant with
// static storage.
constexpr std::array<std::pair<std::string_view, Side>, 2> kSides{
    {{"left", Side::kLeft}, {"right", Side::kRight}}};
constexpr std::array<std::pair<std::string_view, Shade>, 5> kShades{{{"red", Shade::kRed},
                                                                     {"green", Shade::kGreen},
                                                                     {"blue", Shade::kBlue},
                                                                     {"cyan", Shade::kCyan},
                                                                     {"magenta", Shade::kMagenta}}};

}  // namespace

// A specialisation must stand in a namespace that encloses its template, so the unnamed namespace
// is closed around these two. They also have to come before the field table of Everything, which
// uses both enums as field types.
template <>
struct SceneKind<Side> : NamedSceneKind<Side, kSides> {};
template <>
struct SceneKind<Shade> : NamedSceneKind<Shade, kShades> {};

namespace {

constexpr ValueBounds kCount{0, 100};
// The lower end is above zero, so 0 is refused wherever this bound is used.
constexpr ValueBounds kSpeed{0.01, 1000};
constexpr ValueBounds kText{0, 5};

// A component with one field of every kind; every field but `n` may be left out.
class Everything : public Component {
  public:
    // Several initial values, such as -1 for f and v2, lie outside the bounds in the table below.
    // Bounds apply to what is read from JSON, so these values survive when a field is left out,
    // and a test can tell an untouched member from a loaded one.
    bool b = false;
    int n = -1;
    int64_t big = -1;
    float f = -1;
    std::string text = "default";
    Color colour = Color::White();
    Vec2 v2{-1, -1};
    Vec3 v3{-1, -1, -1};
    std::vector<int> ints{-1};
    std::vector<float> floats{-1};
    std::vector<int64_t> bigs{-1};
    std::vector<bool> bools{false};
    std::vector<std::string> texts{"default"};
    std::vector<Color> colours;
    Side side = Side::kLeft;
    Shade shade = Shade::kRed;
    float setByCall = 0;
    int setterCalls = 0;

    // Counting the calls shows that the setter runs once for a given field and not at all for one
    // left out, which the stored value alone would not prove.
    void SetThroughSetter(float value) {
        setByCall = value;
        ++setterCalls;
    }

    static std::span<const SceneField<Everything>> SceneFields() {
        // The array is static because the returned span only points at it. What a field accepts
        // follows from the type of its member, or for a setter from the type of its parameter, so
        // "setter" is read as a float.
        static constexpr std::array kFields{
            Optional<&Everything::b>("b", ""),
            Required<&Everything::n>("n", "", kCount),
            Optional<&Everything::big>("big", ""),
            Optional<&Everything::f>("f", "", kSpeed),
            Optional<&Everything::text>("text", "", kText),
            Optional<&Everything::colour>("colour", ""),
            Optional<&Everything::v2>("v2", "", kSpeed),
            Optional<&Everything::v3>("v3", ""),
            Optional<&Everything::ints>("ints", "", kCount),
            Optional<&Everything::floats>("floats", "", kSpeed),
            Optional<&Everything::bigs>("bigs", ""),
            Optional<&Everything::bools>("bools", ""),
            Optional<&Everything::texts>("texts", ""),
            Optional<&Everything::colours>("colours", ""),
            Optional<&Everything::side>("side", ""),
            Optional<&Everything::shade>("shade", ""),
            Optional<&Everything::SetThroughSetter>("setter", ""),
        };
        return kFields;
    }
};

class SceneKindTest : public ::testing::Test {
  protected:
    SceneKindTest() { registry_.RegisterFields<Everything>("Everything"); }

    // The component loaded from `fields` (with "n": 1 unless given), or nullptr when it was refused.
    Everything* Load(json fields) {
        // "n" is the one required field. Without this default, a test of another field would also
        // log a missing "n" and have its component refused for the wrong reason.
        if (!fields.contains("n")) {
            fields["n"] = 1;
        }
        // The JSON moves into the fixture, so the reader works on an object that outlives it.
        json_ = std::move(fields);
        FieldReader reader(json_, "kinds.json", "/objects/0/components/0");
        LoadContext context(nullptr);
        // Find is dereferenced unchecked because the constructor has registered this name, and for
        // this very type, which also makes the cast valid. A refused component stays nullptr
        // through the cast.
        return static_cast<Everything*>((*registry_.Find("Everything"))(node_, reader, context));
    }

    ComponentRegistry registry_;
    json json_;
    Node node_{"Node"};
};

TEST_F(SceneKindTest, EveryKindReadsItsValueIntoTheComponent) {
    // 3000000000 is above the largest 32-bit int (2147483647), so a `big` read through an int
    // would show. The two entries of "ints" and of "floats" sit exactly on their bounds.
    Everything* e = Load({{"b", true},
                          {"n", 7},
                          {"big", 3000000000LL},
                          {"f", 2.5},
                          {"text", "hello"},
                          {"colour", "#FF000080"},
                          {"v2", {1, 2}},
                          {"v3", {1, 2, 3}},
                          {"ints", {0, 100}},
                          {"floats", {0.01, 1000}},
                          {"bigs", {-3000000000LL}},
                          {"bools", {true, false}},
                          {"texts", {"a", "b"}},
                          {"colours", {{0, 1, 0}}},
                          {"side", "right"},
                          {"shade", "magenta"},
                          {"setter", 4.5}});
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->b);
    EXPECT_EQ(e->n, 7);
    EXPECT_EQ(e->big, 3000000000LL);
    EXPECT_FLOAT_EQ(e->f, 2.5f);
    EXPECT_EQ(e->text, "hello");
    EXPECT_FLOAT_EQ(e->colour.r, 1);
    // The last two digits of "#FF000080" are the alpha: hexadecimal 80 is 128, and 128 / 255 is
    // about 0.502.
    EXPECT_NEAR(e->colour.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(e->v2, Vec2(1, 2));
    EXPECT_EQ(e->v3, Vec3(1, 2, 3));
    EXPECT_EQ(e->ints, (std::vector<int>{0, 100}));
    EXPECT_EQ(e->floats, (std::vector<float>{0.01f, 1000}));
    EXPECT_EQ(e->bigs, (std::vector<int64_t>{-3000000000LL}));
    EXPECT_EQ(e->bools, (std::vector<bool>{true, false}));
    EXPECT_EQ(e->texts, (std::vector<std::string>{"a", "b"}));
    ASSERT_EQ(e->colours.size(), 1u);
    EXPECT_FLOAT_EQ(e->colours[0].g, 1);
    EXPECT_EQ(e->side, Side::kRight);
    EXPECT_EQ(e->shade, Shade::kMagenta);
    EXPECT_FLOAT_EQ(e->setByCall, 4.5f);
    EXPECT_EQ(e->setterCalls, 1);
}

TEST_F(SceneKindTest, LeftOutOptionalFieldsKeepTheDefaultsAndCallNoSetter) {
    LogCapture log;
    // Load adds "n", so this is a component with its required field and nothing else.
    Everything* e = Load(json::object());
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(e->b);
    EXPECT_EQ(e->big, -1);
    EXPECT_EQ(e->f, -1);
    EXPECT_EQ(e->text, "default");
    EXPECT_EQ(e->v2, Vec2(-1, -1));
    EXPECT_EQ(e->ints, std::vector<int>{-1});
    EXPECT_EQ(e->texts, std::vector<std::string>{"default"});
    EXPECT_EQ(e->side, Side::kLeft);
    EXPECT_EQ(e->setterCalls, 0);
}

// Each bad value is one line naming the file, the path and the problem, and the component is refused.
TEST_F(SceneKindTest, AWrongValueIsOneLineAndTheComponentIsRefused) {
    const std::string at = "kinds.json: /objects/0/components/0/";
    // A wrong entry of a list is named by its index from 0, so "ints/1" is the second entry. A
    // vector with the wrong number of parts is refused as a whole, without an index.
    const struct Case {
        json fields;
        std::string line;
    } cases[] = {
        {{{"n", "one"}}, "n: expected integer, found string \"one\""},
        {{{"b", 1}}, "b: expected boolean, found number 1"},
        {{{"big", 1.5}}, "big: expected 64-bit integer, found number 1.5"},
        {{{"f", "fast"}}, "f: expected number, found string \"fast\""},
        {{{"text", 3}}, "text: expected string, found number 3"},
        {{{"colour", "#GG0000"}},
         "colour: expected colour ([r, g, b], [r, g, b, a] or \"#RRGGBB\"), found string"},
        {{{"v2", {1, 2, 3}}}, "v2: expected [x, y], found array"},
        {{{"v3", {1, 2}}}, "v3: expected [x, y, z], found array"},
        {{{"ints", {1, 2.5}}}, "ints/1: expected integer, found number 2.5"},
        {{{"floats", 1}}, "floats: expected list of numbers, found number 1"},
        {{{"bigs", {"x"}}}, "bigs/0: expected 64-bit integer, found string \"x\""},
        {{{"bools", {0}}}, "bools/0: expected boolean, found number 0"},
        {{{"texts", {1}}}, "texts/0: expected string, found number 1"},
        {{{"colours", {{1, 2}}}}, "colours/0: expected colour"},
        {{{"side", "middle"}}, "side: must be \"left\" or \"right\", not \"middle\""},
        {{{"shade", "pink"}}, "shade: unknown name \"pink\""},
        {{{"setter", true}}, "setter: expected number, found boolean true"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(Load(c.fields), nullptr) << c.line;
        // ASSERT ends the whole test on the first wrong count, because the line below reads the
        // first entry.
        ASSERT_EQ(log.Lines().size(), 1u) << c.line;
        // The expected text may be only the beginning of the message, as with "colours/0: expected
        // colour", so it is searched for and not compared whole.
        EXPECT_NE(log.Lines()[0].find(at + c.line), std::string::npos) << log.Lines()[0];
    }
}

TEST_F(SceneKindTest, ARequiredFieldLeftOutIsReportedMissing) {
    LogCapture log;
    // Load would fill in "n", so this test builds the reader itself and calls the registered
    // loader directly.
    json_ = json::object();
    FieldReader reader(json_, "kinds.json", "/objects/0/components/0");
    LoadContext context(nullptr);
    EXPECT_EQ((*registry_.Find("Everything"))(node_, reader, context), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("kinds.json: /objects/0/components/0/n: missing integer"),
              std::string::npos);
}

// Bounds hold both ends included, for every number of a vector and every entry of a list, and a text's
// bound is on its length.
TEST_F(SceneKindTest, ValuesOnTheBoundsAreTakenAndOneStepPastIsRefused) {
    // 0.01 as a float is about 0.0099999998, slightly below the bound, so comparing the narrowed
    // float with 0.01 would refuse a value that must be taken. An entry out of bounds is reported
    // under the list's own name, "ints" and not "ints/1", unlike an entry of the wrong type.
    const struct Case {
        json fields;
        bool taken;
        std::string line;
    } cases[] = {
        {{{"n", 0}}, true, ""},
        {{{"n", 100}}, true, ""},
        {{{"n", -1}}, false, "n: must lie within 0..100, found -1"},
        {{{"n", 101}}, false, "n: must lie within 0..100, found 101"},
        {{{"f", 0.01}}, true, ""},
        {{{"f", 0.0099}}, false, "f: must lie within 0.01..1000, found 0.0099"},
        {{{"f", 1000.001}}, false, "f: must lie within 0.01..1000, found 1000.001"},
        {{{"v2", {0.01, 1000}}}, true, ""},
        {{{"v2", {1, 1001}}}, false, "v2: must lie within 0.01..1000, found 1001"},
        {{{"v2", {0, 1}}}, false, "v2: must lie within 0.01..1000, found 0"},
        {{{"ints", {0, 100, 50}}}, true, ""},
        {{{"ints", {0, 101}}}, false, "ints: must lie within 0..100, found 101"},
        {{{"floats", {1, 0.0099}}}, false, "floats: must lie within 0.01..1000, found 0.0099"},
        {{{"text", "12345"}}, true, ""},
        {{{"text", "123456"}}, false, "text: must be at most 5 bytes long, found 6"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        Everything* e = Load(c.fields);
        // Loads in this loop share one node, so a case must depend only on its own fields and not
        // on what was loaded before it.
        EXPECT_EQ(e != nullptr, c.taken) << c.fields.dump();
        if (c.taken) {
            EXPECT_TRUE(log.Lines().empty()) << c.fields.dump();
        } else {
            ASSERT_EQ(log.Lines().size(), 1u) << c.fields.dump();
            EXPECT_NE(log.Lines()[0].find("/objects/0/components/0/" + c.line), std::string::npos)
                << log.Lines()[0];
        }
    }
}

TEST_F(SceneKindTest, TheFieldTablesNameEachKind) {
    const std::string tables = SceneFieldTables(registry_);
    // The third column shows the bounds as low..high and stays empty for a field without any. An
    // enum is listed as "name", and a setter under the type of its parameter. Rows that stop after
    // the kind leave their bounds unchecked.
    for (const std::string row :
         {"| `b` | bool |  |", "| `n` | int | 0..100 |", "| `big` | 64-bit int |  |",
          "| `f` | float | 0.01..1000 |", "| `text` | string | 0..5 |", "| `colour` | colour |  |",
          "| `v2` | vector | 0.01..1000 |", "| `v3` | vector |  |", "| `ints` | list of ints | 0..100 |",
          "| `floats` | list of floats |", "| `bigs` | list of 64-bit ints |", "| `bools` | list of bools |",
          "| `texts` | list of strings |", "| `colours` | list of colours |", "| `side` | name |",
          "| `setter` | float |"}) {
        EXPECT_NE(tables.find(row), std::string::npos) << row << "\n" << tables;
    }
}

}  // namespace
}  // namespace eng
