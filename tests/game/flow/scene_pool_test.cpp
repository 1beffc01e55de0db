/*
 * Checks that instances made ahead during an asynchronous load end up in the scene's pools, and
 * that such a load gives the same result as one done at once. One test counts, frame by frame, the
 * instances parked under preload roots and then looks for those same nodes in the pool. The other
 * loads the shipped play scene both ways, in separate engines, and compares a text dump of the
 * nodes and the sorted log lines. Both rely on the fixture having put the loaders into the global
 * registry.
 */
#include "game/flow/scene_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

#include "engine/pool/pool_registry.h"
#include "game/data/my_data_manager.h"
#include "game/flow/scene_switcher.h"
#include "game/game_loaders.h"
#include "tests/game/flow/scene_files.h"

namespace rr {
namespace {

// Has to match the ending of the names of the roots that park preloaded instances; otherwise
// Waiting finds nothing and the frame count below stays 0.
constexpr std::string_view kWaiting = " (preload)";

// Instances made ahead and still waiting for their pool.
std::vector<const eng::Node*> Waiting(const eng::Engine& engine) {
    std::vector<const eng::Node*> waiting;
    for (const auto& root : engine.Roots()) {
        if (root->Name().ends_with(kWaiting)) {
            for (const auto& child : root->Children()) {
                waiting.push_back(child.get());
            }
        }
    }
    return waiting;
}

class ScenePoolTest : public SceneFiles {
  protected:
    void SetUp() override {
        SceneFiles::SetUp();
        // The registry is global to the process, so a static local makes the registration run once
        // however many tests use the fixture.
        static const bool registered = [] {
            RegisterGameLoaders(eng::ComponentRegistry::Global());
            return true;
        }();
        (void)registered;
        // Static as well, so it is set again for each test, to a file in that test's own temporary
        // folder.
        MyDataManager::storePath = (dir.Path() / "profile.db").string();
    }
};

// Two pool objects sharing the pool "objs", the second repeating a template of the first.
constexpr const char* kPoolScene = R"({
    "templates": {
        "Shell": {"children": [{"name": "Trail"}]},
        "Boom": {},
        "Spark": {}
    },
    "objects": [
        {"name": "Pools", "components": [{"type": "ScenePool", "pool": "objs", "templates": [
            {"template": "Shell", "preload": 4}, {"template": "Boom", "preload": 3}]}]},
        {"name": "More", "components": [{"type": "ScenePool", "pool": "objs", "templates": [
            {"template": "Boom", "preload": 2}, {"template": "Spark", "preload": 1}]}]}
    ]
})";

TEST_F(ScenePoolTest, AnAsynchronousLoadMakesThePreloadAFewAtATimeAndHandsOverFullPools) {
    WriteScene("Pools", kPoolScene);
    engine.CreateRoot("Old");
    SceneSwitcher& switcher = engine.Service<SceneSwitcher>();
    // With a slice of zero the time is used up at once, which makes the number of instances per
    // frame exact instead of dependent on the machine.
    switcher.SetPrepareSlice(std::chrono::steady_clock::duration::zero());
    ASSERT_TRUE(switcher.LoadSceneAsync("Pools"));

    std::vector<const eng::Node*> madeAhead;
    size_t mostAtOnce = 0;
    int framesPreparing = 0;
    ASSERT_TRUE(RunUntil([&] {
        const std::vector<const eng::Node*> waiting = Waiting(engine);
        // The list is copied while it grows and not when the hand-over empties the preload roots,
        // so madeAhead still holds all the pointers after the load.
        if (switcher.Loading() && waiting.size() > madeAhead.size()) {
            EXPECT_NE(engine.Find("Old"), nullptr) << "the current scene shows while the preload is made";
            mostAtOnce = std::max(mostAtOnce, waiting.size() - madeAhead.size());
            ++framesPreparing;
            madeAhead = waiting;
        }
        return !switcher.Loading();
    }));
    EXPECT_EQ(mostAtOnce, 1u) << "with no time to spare, one instance a frame";
    // Shell 4 and Boom 3 from the first object, Boom 2 and Spark 1 from the second: ten instances,
    // the repeated Boom included.
    EXPECT_EQ(framesPreparing, 4 + 3 + 2 + 1);

    // The scene is in, its pool full of what was made ahead, and nothing waits any more.
    EXPECT_EQ(engine.Find("Old"), nullptr);
    EXPECT_TRUE(Waiting(engine).empty());
    EXPECT_EQ(engine.Roots().size(), 2u);
    eng::SpawnPool* pool = engine.Service<eng::PoolRegistry>().Get("objs");
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->InstanceCount("Shell"), 4);
    // Three and not five: the pool keeps the Boom it was given first and drops the second entry
    // with its two instances. That leaves 4 + 3 + 1 = 8 children out of the ten made.
    EXPECT_EQ(pool->InstanceCount("Boom"), 3);
    EXPECT_EQ(pool->InstanceCount("Spark"), 1);
    ASSERT_EQ(pool->GetNode().ChildCount(), 8u);
    for (const auto& instance : pool->GetNode().Children()) {
        EXPECT_NE(std::find(madeAhead.begin(), madeAhead.end(), instance.get()), madeAhead.end())
            << instance->Name() << " was made in the hand-over";
    }
    EXPECT_EQ(log.Count("pool \"objs\" already holds template \"Boom\""), 1);
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(pool->Spawn("Shell", eng::Vec3(0), eng::Quat(1, 0, 0, 0)), nullptr);
    }
    // Four spawns use up the four preloaded shells, and the unchanged count shows that no fifth
    // had to be made.
    EXPECT_EQ(pool->InstanceCount("Shell"), 4);
    EXPECT_FALSE(log.Contains("ran dry"));
}

// Every node of the engine, one line each: name, activity, transform and component types, indented.
void Describe(const eng::Node& node, int depth, std::string& out) {
    // Ten %g values of at most 13 characters and 16 characters of punctuation come to 146, so the
    // line fits with its terminator.
    char transform[160];
    const eng::Vec3 p = node.LocalPosition();
    const eng::Quat r = node.LocalRotation();
    const eng::Vec3 s = node.LocalScale();
    std::snprintf(transform, sizeof transform, " (%g %g %g) (%g %g %g %g) (%g %g %g)", p.x, p.y, p.z, r.w,
                  r.x, r.y, r.z, s.x, s.y, s.z);
    // Two spaces per level put the parentage into the text, so a node under the wrong parent
    // changes the dump.
    out += std::string(static_cast<size_t>(depth) * 2, ' ') + node.Name() +
           (node.ActiveSelf() ? "" : " off") + transform;
    for (const auto& component : node.Components()) {
        out += std::string(" ") + typeid(*component).name() + (component->Enabled() ? "" : " disabled");
    }
    out += "\n";
    for (const auto& child : node.Children()) {
        Describe(*child, depth + 1, out);
    }
}

// Holds plain strings, so the result can be compared after the engine it came from is gone.
struct Loaded {
    std::string scene;
    std::vector<std::string> lines;
};

// The shipped play scene just after it has replaced an empty one (woken and enabled, not yet started).
Loaded LoadPlay(bool inSlices) {
    eng::LogCapture log;
    eng::Engine engine;
    engine.Service<SceneDirectory>().SetRoot(RR_SOURCE_DIR "/assets");
    SceneSwitcher& switcher = engine.Service<SceneSwitcher>();
    if (inSlices) {
        EXPECT_TRUE(switcher.LoadSceneAsync(SceneDirectory::kPlay));
        // The bound ends a hang; how long the worker takes to read the file does not matter.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // Ends on the tick that finishes the load, so the dump is taken at the same stage as after
        // the single tick of the other branch.
        while (switcher.Loading() && std::chrono::steady_clock::now() < giveUp) {
            engine.Tick(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_FALSE(switcher.Loading());
    } else {
        EXPECT_TRUE(switcher.LoadScene(SceneDirectory::kPlay));
        engine.Tick(1.0 / 60);
    }
    Loaded loaded;
    for (const auto& root : engine.Roots()) {
        Describe(*root, 0, loaded.scene);
    }
    loaded.lines = log.Lines();
    // The two ways of loading may log in a different order; sorting ignores that but still shows a
    // missing or repeated line.
    std::sort(loaded.lines.begin(), loaded.lines.end());
    return loaded;
}

TEST_F(ScenePoolTest, ThePlaySceneLoadedInSlicesIsTheOneLoadedAtOnce) {
    const Loaded atOnce = LoadPlay(false);
    const Loaded inSlices = LoadPlay(true);
    // Two empty dumps would also be equal, so this first makes sure that the scene really came in.
    ASSERT_NE(atOnce.scene.find("RoadBase"), std::string::npos) << "the pool's instances are in the scene";
    EXPECT_EQ(inSlices.scene, atOnce.scene);
    EXPECT_EQ(inSlices.lines, atOnce.lines);
}

}  // namespace
}  // namespace rr
