/*
 * Checks how a scene description becomes nodes and components in an Engine. SceneLoader builds a
 * scene in one call, while SceneBuild does it in steps with a node budget and may prepare
 * components before handing over. In both, templates are expanded and components read through the
 * registry, references are resolved once the tree stands, and then the scene enters the engine,
 * where Awake runs. Bad input costs a logged line with file and JSON path, and loading goes on
 * with the rest. The tests compare those lines exactly where they can, so a second report of the
 * same fault fails too.
 */
#include "engine/io/scene_loader.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/io/prepares_ahead.h"
#include "engine/scene/engine.h"
#include "loader_test_support.h"

namespace eng {
namespace {

using testing::Marker;
using testing::Mover;
using testing::ParseScene;

// Gives each test a fresh registry, engine and document. Load parses the text as scenes/test.json,
// which is why that name heads the expected messages, and returns plain pointers to the new roots;
// the engine owns the nodes, so the pointers hold while it keeps them. Tests may add loaders to
// registry_ before calling Load.
class SceneLoaderTest : public ::testing::Test {
  protected:
    std::vector<Node*> Load(const std::string& text) {
        document_ = ParseScene(text);
        return SceneLoader(registry_).LoadInto(engine_, document_);
    }

    ComponentRegistry registry_ = testing::MakeTestRegistry();
    Engine engine_;
    std::shared_ptr<const SceneDocument> document_;
};

bool Near(const Vec3& a, const Vec3& b) {
    // Each axis must differ by less than 0.0001, since rotations go through floating point and
    // rarely come back exact.
    return glm::all(glm::lessThan(glm::abs(a - b), Vec3(1e-4f)));
}

TEST_F(SceneLoaderTest, NodeFieldsAndTransformsComeBackAsWritten) {
    LogCapture log;
    const auto roots = Load(R"({"objects": [
        {"name": "Rig", "tag": "Player", "layer": 5, "position": [1, 2, 3], "rotation": [0, 0, 90],
         "scale": [2, 2, 2], "children": [{"name": "Cam", "position": [1, 0, 0], "active": false}]},
        {}
    ]})");
    EXPECT_TRUE(log.Lines().empty());
    ASSERT_EQ(roots.size(), 2u);
    const Node& rig = *roots[0];
    EXPECT_EQ(rig.Name(), "Rig");
    EXPECT_EQ(rig.Tag(), "Player");
    EXPECT_EQ(rig.Layer(), 5);
    EXPECT_TRUE(Near(rig.LocalPosition(), Vec3(1, 2, 3)));
    EXPECT_TRUE(Near(rig.LocalEulerAngles(), Vec3(0, 0, 90)));
    EXPECT_TRUE(Near(rig.LocalScale(), Vec3(2, 2, 2)));
    const Node* cam = rig.Find("Cam");
    ASSERT_NE(cam, nullptr);
    EXPECT_FALSE(cam->ActiveSelf());
    // (1, 0, 0) turned 90 degrees about z and doubled, from (1, 2, 3).
    EXPECT_TRUE(Near(cam->Position(), Vec3(1, 4, 3)));
    // A node that says nothing keeps the defaults.
    EXPECT_EQ(roots[1]->Name(), "Node");
    EXPECT_EQ(roots[1]->Tag(), "Untagged");
    EXPECT_TRUE(roots[1]->ActiveSelf());
    EXPECT_EQ(engine_.Roots().size(), 2u);
}

TEST_F(SceneLoaderTest, EulerAnglesRoundTrip) {
    const Vec3 angles[] = {{0, 0, 30}, {10, 20, 30}, {0, 0, 315}, {45, 0, 0}, {0, 270, 0}, {350, 10, 180}};
    for (const Vec3& a : angles) {
        // The JSON library reads a list of pairs that start with a string as an object, and the
        // inner list of three numbers as an array, so this is {"rotation": [x, y, z]}.
        const nlohmann::json description = {{"rotation", {a.x, a.y, a.z}}};
        const auto node = SceneLoader(registry_).Instantiate(description, "t.json", "/objects/0");
        ASSERT_NE(node, nullptr);
        // Different angle triples can describe one rotation, so the rotations are compared and not
        // the angles.
        const Quat back = QuatFromEuler(node->LocalEulerAngles());
        // A quaternion and its negative turn the same way, hence the absolute value. The dot
        // product is the cosine of half the angle between the two, so 0.99999 allows about half a
        // degree.
        EXPECT_GT(std::abs(glm::dot(back, QuatFromEuler(a))), 0.99999f) << a.x << " " << a.y << " " << a.z;
    }
}

TEST_F(SceneLoaderTest, ADescriptionThatIsNoNodeGivesNothing) {
    LogCapture log;
    // An array is no node description, so no node comes back, and the line names the path that was
    // passed in.
    EXPECT_EQ(SceneLoader(registry_).Instantiate(nlohmann::json::array(), "t.json", "/templates/X"), nullptr);
    EXPECT_EQ(log.Lines(),
              std::vector<std::string>{"t.json: /templates/X: expected a node object, found array"});
}

TEST_F(SceneLoaderTest, BadComponentValuesAreOneLineEachAndOnlyThatComponentIsSkipped) {
    struct Case {
        const char* component;
        const char* line;
    };
    // Each component is placed at index 1 of the second object, between a good Marker and a good
    // Mover, so the expected paths share the prefix /objects/1/components/1.
    const Case cases[] = {
        {R"({"type": "Mover"})", "scenes/test.json: /objects/1/components/1/fSpeed: missing number"},
        {R"({"type": "Mover", "fSpeed": "fast"})",
         "scenes/test.json: /objects/1/components/1/fSpeed: expected number, found string \"fast\""},
        {R"({"type": "Mover", "fSpeed": 1, "nCount": 1.5})",
         "scenes/test.json: /objects/1/components/1/nCount: expected integer, found number 1.5"},
        {R"({"type": "Jetpack", "fSpeed": 1})",
         "scenes/test.json: /objects/1/components/1/type: unknown component type \"Jetpack\""},
        {R"({"fSpeed": 1})", "scenes/test.json: /objects/1/components/1/type: missing string"},
        {R"({"type": "Marker", "nSize": -1})",
         "scenes/test.json: /objects/1/components/1/nSize: must not be negative"},
        {R"(7)", "scenes/test.json: /objects/1/components/1: expected a component object, found number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        // A fresh engine and log for each case keep the nodes and lines of one case out of the
        // next.
        Engine engine;
        LogCapture log;
        const auto roots = SceneLoader(registry_).LoadInto(
            engine,
            ParseScene(std::string(R"({"objects": [{"name": "Before"}, {"name": "Tank", "components": [
                {"type": "Marker", "nSize": 3}, )") +
                       c.component + R"(, {"type": "Mover", "fSpeed": 4}]}, {"name": "After"}]})"));
        EXPECT_EQ(log.Lines(), std::vector<std::string>{c.line});
        ASSERT_EQ(roots.size(), 3u);
        EXPECT_EQ(roots[2]->Name(), "After");
        const Node& tank = *roots[1];
        // A half-read Mover left on the node would make this 3, and the lookup below could return
        // it in place of the good one with speed 4.
        ASSERT_EQ(tank.Components().size(), 2u);
        ASSERT_NE(tank.GetComponent<Marker>(), nullptr);
        EXPECT_EQ(tank.GetComponent<Marker>()->nSize, 3);
        ASSERT_NE(tank.GetComponent<Mover>(), nullptr);
        EXPECT_EQ(tank.GetComponent<Mover>()->fSpeed, 4.0f);
    }
}

TEST_F(SceneLoaderTest, BadNodeFieldsAreReportedAndTheRestOfTheNodeLoads) {
    LogCapture log;
    const auto roots = Load(R"({"objects": [
        {"name": "Tank", "position": [1, 2], "postion": [1, 2, 3], "active": 0, "layer": 2,
         "components": [{"type": "Marker", "nSize": 1}], "children": {"name": "X"}}
    ]})");
    // The lines follow the order in which the loader looks at things, not the order in the text:
    // the unknown key is first although "position" is written before it. Two numbers are still an
    // array, so that message gives the wanted form rather than another type.
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{
                  "scenes/test.json: /objects/0/postion: unknown node key",
                  "scenes/test.json: /objects/0/active: expected boolean, found number 0",
                  "scenes/test.json: /objects/0/position: expected [x, y, z], found array",
                  "scenes/test.json: /objects/0/children: expected a list of nodes, found object",
              }));
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0]->Layer(), 2);
    // The bad "active" leaves the default, true. The 0 is not taken to mean false.
    EXPECT_TRUE(roots[0]->ActiveSelf());
    EXPECT_NE(roots[0]->GetComponent<Marker>(), nullptr);
}

TEST_F(SceneLoaderTest, ReferencesResolveAcrossTheSceneAfterTheWholeTreeIsBuilt) {
    LogCapture log;
    // Manager comes first, so none of the nodes it refers to exist while its Mover is being read.
    // Resolving a path on the spot would fail here.
    const auto roots = Load(R"({"objects": [
        {"name": "Manager", "components": [{"type": "Mover", "fSpeed": 1, "transShotPos": "Tank/Body/ShotPos",
                                            "lstTargets": ["Tank", "Tank/Body"]}]},
        {"name": "Tank", "children": [{"name": "Body", "children": [{"name": "ShotPos"}]}]}
    ]})");
    EXPECT_TRUE(log.Lines().empty());
    const Mover* mover = roots[0]->GetComponent<Mover>();
    ASSERT_NE(mover, nullptr);
    EXPECT_EQ(mover->transShotPos, engine_.Find("Tank/Body/ShotPos"));
    EXPECT_EQ(mover->lstTargets, (std::vector<Node*>{roots[1], engine_.Find("Tank/Body")}));
    // Resolved before the scene entered the engine, so Awake already saw it.
    EXPECT_TRUE(mover->referencesSeenAtAwake);
}

TEST_F(SceneLoaderTest, AnUnresolvedReferenceIsOneLineAndLeavesTheComponent) {
    LogCapture log;
    const auto roots = Load(R"({"objects": [
        {"name": "Tank", "children": [{"name": "Body"}],
         "components": [{"type": "Mover", "fSpeed": 1, "transShotPos": "Tank/Body/Muzzle",
                         "lstTargets": ["Tank", "Nowhere"]}]}
    ]})");
    // Each reference field gives its own line, and the one for the list names just the entry that
    // was not found.
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{
                  "scenes/test.json: /objects/0/components/0/transShotPos: no node at \"Tank/Body/Muzzle\"",
                  "scenes/test.json: /objects/0/components/0/lstTargets: no node at \"Nowhere\""}));
    const Mover* mover = roots[0]->GetComponent<Mover>();
    ASSERT_NE(mover, nullptr);
    EXPECT_EQ(mover->transShotPos, nullptr);
    // A list is assigned whole or not at all: "Tank" does exist, yet it is not stored, because
    // "Nowhere" failed.
    EXPECT_TRUE(mover->lstTargets.empty());
}

TEST_F(SceneLoaderTest, ASkippedComponentForgetsTheReferencesItAskedFor) {
    // The reference would be assigned into a component that was never added (a use after free under ASan).
    LogCapture log;
    // The Mover loader does not stop at the missing fSpeed, so it still asks for "Tank", a path
    // that exists and would resolve. The request has to be dropped together with the component.
    const auto roots = Load(R"({"objects": [
        {"name": "Tank", "components": [{"type": "Mover", "transShotPos": "Tank"}]}
    ]})");
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{"scenes/test.json: /objects/0/components/0/fSpeed: missing number"}));
    EXPECT_TRUE(roots[0]->Components().empty());
}

TEST_F(SceneLoaderTest, TemplatesAreInstantiatedWithOverridesAndTheirOwnReferences) {
    LogCapture log;
    // "RedTank" builds on "Tank", so its instance gets the Mover from one and the Marker from the
    // other. References inside a template are written relative to the node it makes, and "." is
    // that node itself.
    const auto roots = Load(R"({
        "templates": {
            "Tank": {"name": "Tank", "tag": "Player", "position": [0, 1, 0],
                     "components": [{"type": "Mover", "fSpeed": 2, "transShotPos": "Body/ShotPos", "lstTargets": ["."]}],
                     "children": [{"name": "Body", "children": [{"name": "ShotPos", "position": [1, 0, 0]}]}]},
            "RedTank": {"template": "Tank", "name": "RedTank", "components": [{"type": "Marker", "nSize": 7}]}
        },
        "objects": [
            {"template": "Tank", "name": "Left", "position": [-5, 0, 0]},
            {"template": "RedTank", "position": [5, 0, 0], "active": false, "tag": "Enemy",
             "children": [{"name": "Flag"}]}
        ]
    })");
    EXPECT_TRUE(log.Lines().empty());
    ASSERT_EQ(roots.size(), 2u);
    const Node& left = *roots[0];
    const Node& red = *roots[1];
    EXPECT_EQ(left.Name(), "Left");
    EXPECT_EQ(left.Tag(), "Player");
    EXPECT_TRUE(Near(left.LocalPosition(), Vec3(-5, 0, 0)));
    // The second object gives no name, so the one from RedTank stands, which in turn has replaced
    // "Tank".
    EXPECT_EQ(red.Name(), "RedTank");
    EXPECT_EQ(red.Tag(), "Enemy");
    EXPECT_FALSE(red.ActiveSelf());
    // The instance's position replaces the template's [0, 1, 0] instead of adding to it: (5, 0, 0)
    // for the root, nothing for Body and (1, 0, 0) for ShotPos give (6, 0, 0).
    EXPECT_TRUE(Near(red.Find("Body/ShotPos")->Position(), Vec3(6, 0, 0)));
    // The template's children first, then the instance's own.
    ASSERT_EQ(red.ChildCount(), 2u);
    EXPECT_EQ(red.Child(0)->Name(), "Body");
    EXPECT_EQ(red.Child(1)->Name(), "Flag");
    EXPECT_NE(red.GetComponent<Marker>(), nullptr);
    // Each instance's references point into itself.
    EXPECT_EQ(left.GetComponent<Mover>()->transShotPos, left.Find("Body/ShotPos"));
    EXPECT_EQ(red.GetComponent<Mover>()->transShotPos, red.Find("Body/ShotPos"));
    EXPECT_EQ(red.GetComponent<Mover>()->lstTargets, std::vector<Node*>{roots[1]});
}

TEST_F(SceneLoaderTest, TemplateProblemsSkipOnlyTheNodeThatUsesThem) {
    LogCapture log;
    // "Loop" contains itself as a child, so only that child is dropped. "A" and "B" are each
    // other's base, so no node can be made from either.
    const auto roots = Load(R"({
        "templates": {
            "Loop": {"name": "Loop", "children": [{"name": "Kept"}, {"template": "Loop"}]},
            "A": {"template": "B"}, "B": {"template": "A"}
        },
        "objects": [{"template": "Loop"}, {"template": "Missing"}, {"template": "A"}, {"template": 3}, {"name": "Last"}]
    })");
    // A cycle is reported at the link that closes it. Starting from A, that link is the "template"
    // key inside B, not the object that asked for A.
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{
                  "scenes/test.json: /templates/Loop/children/1/template: template cycle Loop -> Loop",
                  "scenes/test.json: /objects/1/template: no template named \"Missing\"",
                  "scenes/test.json: /templates/B/template: template cycle A -> B -> A",
                  "scenes/test.json: /objects/3/template: expected a template name, found number",
              }));
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->Name(), "Loop");
    ASSERT_EQ(roots[0]->ChildCount(), 1u);
    EXPECT_EQ(roots[0]->Child(0)->Name(), "Kept");
    EXPECT_EQ(roots[1]->Name(), "Last");
}

TEST_F(SceneLoaderTest, MultiplyingTemplatesStopAtTheNodeLimit) {
    LogCapture log;
    std::string templates = R"("T0": {})";
    // Each level holds three copies of the one below plus its own node, so the count grows as 1,
    // 4, 13, 40 and reaches 797161 at T12. A short text can therefore ask for far more nodes than
    // it contains.
    for (int i = 1; i <= 12; ++i) {
        const std::string inner = "{\"template\": \"T" + std::to_string(i - 1) + "\"}";
        templates +=
            ", \"T" + std::to_string(i) + "\": {\"children\": [" + inner + ", " + inner + ", " + inner + "]}";
    }
    SceneLoader loader(registry_);
    loader.SetNodeLimit(1000);
    const auto roots = loader.LoadInto(
        engine_, ParseScene("{\"templates\": {" + templates + "}, \"objects\": [{\"template\": \"T12\"}]}"));
    // One line for the whole scene, not one for each node left out.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("more than 1000 nodes; the rest is skipped"), std::string::npos);
    // The root was made before the limit was hit, and it stays with the part of its tree that
    // fitted.
    ASSERT_EQ(roots.size(), 1u);
}

TEST_F(SceneLoaderTest, NodesNestedTooDeeplyAreSkipped) {
    std::string nested = "{}";
    // Five wrappers more than the limit, plus the innermost {}, put several nodes beyond it. With
    // a limit of 64 that is 69 wrappers of two brackets each, 141 levels of JSON in all, which
    // stays under the parser's own limit of 256, so the node limit is the one that is met.
    for (int i = 0; i < NodeBuilder::kMaxDepth + 5; ++i) {
        nested = "{\"name\": \"N\", \"children\": [" + nested + "]}";
    }
    LogCapture log;
    const auto roots = Load("{\"objects\": [" + nested + "]}");
    // The first node that is too deep is skipped with everything below it, so the deeper ones give
    // no lines of their own.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("nested more than 64 deep; skipped"), std::string::npos);
    ASSERT_EQ(roots.size(), 1u);
}

TEST_F(SceneLoaderTest, DisabledComponentsAndThrowingLoadersAreHandled) {
    registry_.Register("Throws", [](Node&, const FieldReader& f, LoadContext&) -> Component* {
        // at() throws for a key that is absent. The cast marks the result as unused on purpose.
        static_cast<void>(f.Json().at("absent"));
        return nullptr;
    });
    LogCapture log;
    const auto roots = Load(R"({"objects": [{"components": [
        {"type": "Mover", "fSpeed": 1, "enabled": false}, {"type": "Throws"}]}]})");
    ASSERT_EQ(log.Lines().size(), 1u);
    // The text after the colon comes from the exception and belongs to the JSON library, so only
    // the part in front of it is compared.
    EXPECT_EQ(log.Lines()[0].rfind("scenes/test.json: /objects/0/components/1: Throws cannot be loaded: ", 0),
              0u);
    const Mover* mover = roots[0]->GetComponent<Mover>();
    ASSERT_NE(mover, nullptr);
    // The Mover loader never reads "enabled"; the key is handled for components in general, and a
    // disabled component is still added.
    EXPECT_FALSE(mover->Enabled());
}

// Logs its Awake and Start calls in one list shared by the instances, so the order across objects
// can be seen. The list is static and outlives a test, so it must be cleared before use. The
// loader sets the name before Awake, or the entries would be blank.
class Counter : public Behaviour {
  public:
    static inline std::vector<std::string> calls;
    std::string name;
    void Awake() override { calls.push_back("Awake " + name); }
    void Start() override { calls.push_back("Start " + name); }
};

TEST_F(SceneLoaderTest, EveryBehaviourOfTheSceneIsCreatedBeforeAnyStarts) {
    registry_.Register<Counter>(
        "Counter", [](Counter& c, const FieldReader& f, LoadContext&) { c.name = f.String("name"); });
    Counter::calls.clear();
    // "c" sits on a child of the object with "b", so the expected order also shows a parent's
    // Awake before its child's.
    Load(R"({"objects": [{"components": [{"type": "Counter", "name": "a"}]},
                         {"components": [{"type": "Counter", "name": "b"}],
                          "children": [{"components": [{"type": "Counter", "name": "c"}]}]}]})");
    // The frame gives the behaviours their Start; the list is read after it.
    engine_.Tick(0.02);
    EXPECT_EQ(Counter::calls,
              (std::vector<std::string>{"Awake a", "Awake b", "Awake c", "Start a", "Start b", "Start c"}));
}

TEST_F(SceneLoaderTest, ASceneBuiltInSlicesEntersTheEngineOnlyWhenComplete) {
    const auto document = ParseScene(R"({
        "templates": {"Piece": {"children": [{"name": "A"}, {"name": "B"}]}},
        "objects": [{"name": "One", "template": "Piece"}, {"name": "Two", "template": "Piece"},
                    {"name": "Three", "components": [{"type": "Mover", "fSpeed": 1, "transShotPos": "One/B"}]}]
    })");
    // "One" and "Two" make three nodes each and "Three" makes one, 7 in all. With a budget of two,
    // the steps build 2, 2, 2 and 1.
    SceneBuild build(engine_, document, SceneBuild::Mode::Add, registry_);
    int steps = 0;
    float progress = 0;
    while (!build.Step(2)) {
        // The step that finishes returns true and skips the body, so this counts the unfinished
        // ones: 3 of the 4.
        ++steps;
        EXPECT_TRUE(engine_.Roots().empty());
        // Progress may stand still but not go back, and it reaches 1 no earlier than the finishing
        // step.
        EXPECT_GE(build.Progress(), progress);
        EXPECT_LT(build.Progress(), 1.0f);
        progress = build.Progress();
    }
    EXPECT_EQ(steps, 3);  // 7 nodes, two per step
    EXPECT_EQ(build.Progress(), 1.0f);
    ASSERT_EQ(engine_.Roots().size(), 3u);
    EXPECT_EQ(build.Roots(), (std::vector<Node*>{engine_.Roots()[0].get(), engine_.Roots()[1].get(),
                                                 engine_.Roots()[2].get()}));
    // The reference crosses slices: "One/B" was built in an earlier step than the Mover that
    // points to it.
    EXPECT_EQ(engine_.Roots()[2]->GetComponent<Mover>()->transShotPos, engine_.Find("One/B"));
}

TEST_F(SceneLoaderTest, ReplacingASceneKeepsOnlyTheObjectsKeptOnLoad) {
    engine_.CreateRoot("Old");
    engine_.CreateRoot("Kept").SetKeepOnLoad(true);
    SceneBuild build(engine_, ParseScene(R"({"objects": [{"name": "New"}]})"), SceneBuild::Mode::Replace,
                     registry_);
    // The largest budget puts no bound on the nodes, so a single step builds the scene.
    EXPECT_TRUE(build.Step(std::numeric_limits<size_t>::max()));
    // These are still "Old" and "Kept". The count is 2 again after the tick, so the names below
    // are what tell the two states apart.
    EXPECT_EQ(engine_.Roots().size(), 2u);  // the switch happens at the end of the frame
    engine_.Tick(0.02);
    ASSERT_EQ(engine_.Roots().size(), 2u);
    EXPECT_EQ(engine_.Roots()[0]->Name(), "Kept");
    // A root that is kept stays in front and the new ones follow. The pointer from the build is
    // the very node the engine now owns.
    EXPECT_EQ(engine_.Roots()[1].get(), build.Roots()[0]);
    EXPECT_EQ(build.Roots()[0]->Name(), "New");
}

// A component with `nPieces` pieces of work to do before its Awake, which notes how many it found done.
class Preparer : public Behaviour, public PreparesAhead {
  public:
    static inline std::vector<std::string> calls;
    std::string name;
    int pieces = 0;
    int prepared = 0;
    // Stays -1 until Awake runs, so "Awake found nothing done" (0) differs from "no Awake yet".
    int preparedAtAwake = -1;
    // Null as long as PrepareNext has not been called; otherwise the engine it was called with.
    Engine* preparedFor = nullptr;

    // Does at most one piece and tells whether more are left. With 2 pieces the first call returns
    // true and the second false, so the caller need not ask a third time. With none it returns
    // false at once and logs nothing.
    bool PrepareNext(Engine& engine) override {
        preparedFor = &engine;
        if (prepared < pieces) {
            ++prepared;
            calls.push_back("Prepare " + name);
        }
        return prepared < pieces;
    }
    void Awake() override { preparedAtAwake = prepared; }
};

class SceneBuildPreparationTest : public SceneLoaderTest {
  protected:
    // The base fixture has already built registry_ when this runs, so the extra loader can be
    // added here. The shared call list is emptied as well, since it keeps entries from the test
    // before.
    void SetUp() override {
        registry_.Register<Preparer>("Preparer", [](Preparer& p, const FieldReader& f, LoadContext&) {
            p.name = f.String("name");
            p.pieces = f.Int("nPieces");
        });
        Preparer::calls.clear();
    }
    // Four nodes, with 2 pieces of work on A, 1 on the nested C, and 5 on an inactive object.
    // Those 5 must not be done, so a wrong count shows up clearly.
    static constexpr const char* kScene = R"({"objects": [
        {"name": "A", "components": [{"type": "Preparer", "name": "a", "nPieces": 2}]},
        {"name": "Off", "active": false, "components": [{"type": "Preparer", "name": "off", "nPieces": 5}]},
        {"name": "B", "children": [{"name": "C", "components": [{"type": "Preparer", "name": "c", "nPieces": 1}]}]}
    ]})";
    // The path must lead to a node with a Preparer, because both pointers are used unchecked.
    Preparer& Find(const char* path) const { return *engine_.Find(path)->GetComponent<Preparer>(); }
};

TEST_F(SceneBuildPreparationTest, WithNoTimeToSpareEachStepPreparesOnePieceAndTheHandOverComesAlone) {
    SceneBuild build(engine_, ParseScene(kScene), SceneBuild::Mode::Replace, registry_);
    // With no time allowed, a step still does one piece, or the build would never come to an end.
    build.PrepareAhead(std::chrono::steady_clock::duration::zero());
    EXPECT_FALSE(build.Step(std::numeric_limits<size_t>::max())) << "the nodes are built, nothing prepared";
    EXPECT_TRUE(Preparer::calls.empty());
    // The step that does the last piece returns false too. Handing over, which runs each Awake, is
    // left to the step after it so that the two costs do not fall into one frame.
    for (const char* piece : {"Prepare a", "Prepare a", "Prepare c"}) {
        EXPECT_FALSE(build.Step(std::numeric_limits<size_t>::max()));
        ASSERT_FALSE(Preparer::calls.empty());
        EXPECT_EQ(Preparer::calls.back(), piece);
        EXPECT_TRUE(engine_.Roots().empty());
    }
    EXPECT_EQ(Preparer::calls.size(), 3u) << "an inactive object has no Awake to take the work";
    EXPECT_TRUE(build.Step(std::numeric_limits<size_t>::max()));
    // Replace mode switches scenes during the tick, so the new nodes can be found by path only
    // from here on.
    engine_.Tick(0.02);
    EXPECT_EQ(Preparer::calls.size(), 3u);
    // Awake ran after the preparation: it found 2 of 2 pieces done here and 1 of 1 on the nested
    // node.
    EXPECT_EQ(Find("A").preparedAtAwake, 2);
    EXPECT_EQ(Find("B/C").preparedAtAwake, 1);
    EXPECT_EQ(Find("A").preparedFor, &engine_);
    EXPECT_EQ(Find("Off").prepared, 0);
}

TEST_F(SceneBuildPreparationTest, WithTimeToSpareOneStepPreparesEverything) {
    SceneBuild build(engine_, ParseScene(kScene), SceneBuild::Mode::Add, registry_);
    build.PrepareAhead(std::chrono::hours(1));
    // Starts at 1 because the step that returns true leaves the loop without being counted in the
    // body.
    int steps = 1;
    while (!build.Step(2)) {
        ++steps;
    }
    EXPECT_EQ(steps, 4) << "two of building two nodes, one of preparing, the hand-over";
    // An hour is far more than three pieces need, so they all fit into the third step. The five of
    // the inactive object are left out here too.
    EXPECT_EQ(Preparer::calls, (std::vector<std::string>{"Prepare a", "Prepare a", "Prepare c"}));
}

TEST_F(SceneBuildPreparationTest, ASceneBuiltAtOnceLeavesAllTheWorkToAwake) {
    Load(kScene);
    EXPECT_TRUE(Preparer::calls.empty());
    // 0 and not -1: Awake did run, but no piece had been done for it.
    EXPECT_EQ(Find("A").preparedAtAwake, 0);
    EXPECT_EQ(Find("A").preparedFor, nullptr);
}

TEST_F(SceneBuildPreparationTest, ASceneWithNothingToPrepareIsHandedOverWithItsLastNodes) {
    SceneBuild build(engine_, ParseScene(R"({"objects": [{"name": "A"}, {"name": "B"}]})"),
                     SceneBuild::Mode::Add, registry_);
    build.PrepareAhead(std::chrono::hours(1));
    // With no component to prepare, the time allowed changes nothing: no extra step is spent on
    // the hand-over, and the first one returns true.
    EXPECT_TRUE(build.Step(std::numeric_limits<size_t>::max()));
    // Add mode puts the roots into the engine within the step itself, so no tick is needed before
    // counting them.
    EXPECT_EQ(engine_.Roots().size(), 2u);
}

}  // namespace
}  // namespace eng
