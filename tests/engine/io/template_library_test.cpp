/*
 * Pins down how the templates of a scene document turn into node factories. A library is built
 * from a parsed document and a component registry, hands out a callable by template name, and each
 * call of that callable builds a new tree. The tests go from direct lookup, through the log lines
 * a faulty template causes, to a component loader that asks its LoadContext for factories while a
 * scene is loading. Log lines are compared in full or counted, so wording and JSON paths are part
 * of the contract.
 */
#include "engine/io/template_library.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/io/scene_loader.h"
#include "engine/scene/engine.h"
#include "loader_test_support.h"

namespace eng {
namespace {

using testing::Mover;
using testing::ParseScene;

// What an object pool does with the templates it is given.
class Pool : public Component {
  public:
    // Filled while the scene loads but called only after LoadInto has returned, so a factory has
    // to outlive the load that produced it.
    std::vector<LoadContext::NodeFactory> factories;
};

TEST(TemplateLibraryTest, AFactoryBuildsAFreshIndependentTreeEachCall) {
    const ComponentRegistry registry = testing::MakeTestRegistry();
    const TemplateLibrary library(ParseScene(R"({"templates": {
        "Shell": {"name": "Shell", "active": false,
                  "components": [{"type": "Mover", "fSpeed": 30, "transShotPos": "Tip"}],
                  "children": [{"name": "Tip", "position": [0.5, 0, 0]}]}}})"),
                                  registry);
    EXPECT_TRUE(library.Has("Shell"));
    EXPECT_EQ(library.Names(), std::vector<std::string>{"Shell"});
    // An unknown name gives an empty factory, which callers can test before they call it.
    EXPECT_FALSE(library.GetFactory("Bullet"));

    const auto factory = library.GetFactory("Shell");
    ASSERT_TRUE(factory);
    const auto first = factory();
    const auto second = factory();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(first->GetComponent<Mover>()->fSpeed, 30.0f);
    // The path "Tip" is resolved anew in each copy. A reference shared between copies would make
    // the second shell point into the first one's tree.
    EXPECT_EQ(first->GetComponent<Mover>()->transShotPos, first->Find("Tip"));
    EXPECT_EQ(second->GetComponent<Mover>()->transShotPos, second->Find("Tip"));
}

TEST(TemplateLibraryTest, ProblemsOfATemplateAreLoggedOnlyForTheFirstCopy) {
    const ComponentRegistry registry = testing::MakeTestRegistry();
    const TemplateLibrary library(ParseScene(R"({"templates": {
        "Shell": {"components": [{"type": "Mover"}, {"type": "Mover", "fSpeed": 1, "transShotPos": "Nope"}]},
        "Self": {"template": "Self"}}})"),
                                  registry);
    // Capturing starts after the library is built, so the lines expected below come from asking
    // for factories and calling them.
    LogCapture log;
    const auto factory = library.GetFactory("Shell");
    for (int i = 0; i < 5; ++i) {
        // A missing fSpeed and an unresolved path do not stop the build: each of the five calls
        // still returns a node, yet only two lines are logged in total.
        ASSERT_NE(factory(), nullptr);
    }
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{
                  "scenes/test.json: /templates/Shell/components/0/fSpeed: missing number",
                  "scenes/test.json: /templates/Shell/components/1/transShotPos: no node at \"Nope\""}));
    log.Clear();
    // A template that names itself cannot be built. The factory still exists, and calling it ends
    // with null and one line instead of recursing.
    EXPECT_EQ(library.GetFactory("Self")(), nullptr);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(TemplateLibraryTest, ALoaderGetsFactoriesForTheTemplatesItNames) {
    ComponentRegistry registry = testing::MakeTestRegistry();
    registry.Register<Pool>("Pool", [](Pool& pool, const FieldReader& f, LoadContext& c) {
        for (const FieldReader& entry : f.ObjectList("lstTemplates")) {
            if (auto factory = c.TemplateFactory(entry, "strName")) {
                pool.factories.push_back(std::move(factory));
            }
        }
    });
    Engine engine;
    LogCapture log;
    auto document = ParseScene(R"({"templates": {"Shell": {"name": "Shell"}},
        "objects": [{"name": "objs", "components": [{"type": "Pool", "lstTemplates": [{"strName": "Shell"}]}]},
                    {"name": "bad", "components": [{"type": "Pool", "lstTemplates": [{"strName": "Shel"}]}]}]})");
    const auto roots = SceneLoader(registry).LoadInto(engine, std::move(document));
    EXPECT_EQ(
        log.Lines(),
        std::vector<std::string>{
            "scenes/test.json: /objects/1/components/0/lstTemplates/0/strName: no template named \"Shel\""});
    const Pool* pool = roots[0]->GetComponent<Pool>();
    ASSERT_NE(pool, nullptr);
    ASSERT_EQ(pool->factories.size(), 1u);
    EXPECT_EQ(pool->factories[0]()->Name(), "Shell");
    // The misspelt "Shel" costs the second object its whole Pool component, while the node itself
    // is still created.
    EXPECT_EQ(roots[1]->GetComponent<Pool>(), nullptr);
}

}  // namespace
}  // namespace eng
