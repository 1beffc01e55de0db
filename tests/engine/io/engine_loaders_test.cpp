/*
 * Registers the engine's component loaders in a ComponentRegistry, then checks the registered type
 * names and loads a small JSON scene through them. The registry must be filled before SceneLoader
 * uses it.
 */
#include "engine/io/engine_loaders.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/io/scene_loader.h"
#include "engine/scene/engine.h"
#include "loader_test_support.h"

namespace eng {
namespace {

TEST(EngineLoadersTest, EveryEngineModuleRegistersItsComponentTypes) {
    ComponentRegistry registry;
    RegisterEngineLoaders(registry);
    const std::vector<std::string> types = registry.Types();
    for (const char* type : {"Rigidbody2D", "EdgeCollider2D", "SpriteRenderer", "Camera", "UILabel",
                             "UIButton", "AudioSource"}) {
        EXPECT_NE(std::find(types.begin(), types.end(), type), types.end()) << type;
    }
}

TEST(EngineLoadersTest, ASceneOfEngineComponentsLoadsWithoutComplaint) {
    ComponentRegistry registry;
    RegisterEngineLoaders(registry);
    Engine engine;
    // Capturing starts before the load, so complaints from both loading and the first tick are
    // caught.
    LogCapture log;
    const auto roots = SceneLoader(registry).LoadInto(engine, testing::ParseScene(R"({"objects": [
        {"name": "Box", "position": [0, 3, 0], "components": [
            {"type": "Rigidbody2D", "bodyType": "dynamic"}, {"type": "BoxCollider2D", "size": [1, 1]},
            {"type": "Interpolated"}]},
        {"name": "Ears", "components": [{"type": "AudioListener"}]}
    ]})"));
    engine.Tick(0.02);
    // The message after << is evaluated only when the check fails, so Lines()[0] is not read while
    // the list is empty.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0];
    ASSERT_EQ(roots.size(), 2u);
    // One component is expected for each entry in the JSON, so a skipped entry would show up as a
    // lower count.
    EXPECT_EQ(roots[0]->Components().size(), 3u);
    EXPECT_EQ(roots[1]->Components().size(), 1u);
}

}  // namespace
}  // namespace eng
