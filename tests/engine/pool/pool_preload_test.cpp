/*
 * Tests making pool instances ahead of time, one per call, so that a pool added later takes them
 * instead of making its own. A fixture supplies an engine, a scene root, a log capture and a
 * factory that counts what it makes by name. The tests queue batches, step MakeNext, then hand
 * Made(batch) to AddTemplate, which moves the nodes under the pool. The remaining cases cover what
 * happens when a scene switch, a failing factory or the end of the engine comes between those
 * steps.
 */
#include "engine/pool/pool_preload.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/pool/pool_registry.h"
#include "engine/pool/pooled_instance.h"
#include "engine/pool/spawn_pool.h"
#include "engine/scene/engine.h"

namespace eng {
namespace {

// Counts what the pool and the engine ask of an instance, and whether it was in an engine when pre-warmed
// (a physics body needs one).
class Warmable : public Behaviour {
  public:
    void Prewarm() override {
        ++prewarmed;
        prewarmedInEngine = GetEngine() != nullptr;
    }
    void Awake() override { ++awoken; }
    // A count instead of a flag, so that a second pre-warming by the pool would show as 2.
    int prewarmed = 0;
    bool prewarmedInEngine = false;
    int awoken = 0;
};

struct PreloadFixture : ::testing::Test {
    // Declared before the engine, so it is destroyed after it and still captures lines logged
    // during the engine's teardown.
    LogCapture log;
    Engine engine;
    Node& scene = engine.CreateRoot("Play");
    std::map<std::string, int> made;

    // The name is captured by value because the callable is kept and run long after this call
    // returns. The count goes up before the node is built.
    SpawnPool::Factory Factory(std::string name) {
        return [this, name] {
            ++made[name];
            auto node = std::make_unique<Node>(name);
            node->CreateChild("Part");
            node->AddComponent<Warmable>();
            return node;
        };
    }
    // Makes every queued instance; returns the calls it took.
    static int MakeAll(PoolPreload& preload) {
        // Starts at 1 because the call that returns false did work too: two queued instances give
        // true, then false, which is 2 calls.
        int calls = 1;
        while (preload.MakeNext()) {
            ++calls;
        }
        return calls;
    }
    // Looks the root up by name afresh, so a test sees null once it is gone instead of holding a
    // stale pointer.
    Node* WaitingRoot() const { return engine.Find("Play (preload)"); }
};

TEST_F(PreloadFixture, InstancesAreMadeOneACallBatchByBatchAndWaitInactiveAndPrewarmed) {
    PoolPreload preload(engine, "Play (preload)", scene);
    preload.Queue(Factory("Shell"), 2);
    preload.Queue(Factory("Boom"), 1);
    ASSERT_NE(WaitingRoot(), nullptr);
    EXPECT_FALSE(WaitingRoot()->ActiveSelf());
    EXPECT_TRUE(WaitingRoot()->KeepOnLoad());
    EXPECT_TRUE(made.empty()) << "queuing makes nothing yet";

    // The result says whether more is left to make, not whether this call made something: the
    // third call makes the boom and still returns false.
    EXPECT_TRUE(preload.MakeNext());
    EXPECT_EQ(made, (std::map<std::string, int>{{"Shell", 1}}));
    EXPECT_TRUE(preload.MakeNext());
    EXPECT_EQ(made, (std::map<std::string, int>{{"Shell", 2}}));
    EXPECT_FALSE(preload.MakeNext()) << "the last one";
    EXPECT_EQ(made, (std::map<std::string, int>{{"Shell", 2}, {"Boom", 1}}));
    // A call after the end must be harmless: it returns false again and the counts stay as they
    // were.
    EXPECT_FALSE(preload.MakeNext());
    EXPECT_EQ(made["Boom"], 1);

    ASSERT_EQ(preload.Made(0).size(), 2u);
    ASSERT_EQ(preload.Made(1).size(), 1u);
    EXPECT_EQ(preload.Made(1)[0]->Name(), "Boom");
    // Batches are numbered in the order they were queued: 0 is the shells, 1 the boom.
    for (size_t batch : {0u, 1u}) {
        for (Node* node : preload.Made(batch)) {
            EXPECT_EQ(node->Parent(), WaitingRoot());
            EXPECT_FALSE(node->ActiveSelf());
            const auto* warmable = node->GetComponent<Warmable>();
            EXPECT_EQ(warmable->prewarmed, 1);
            EXPECT_TRUE(warmable->prewarmedInEngine);
            EXPECT_EQ(warmable->awoken, 0);
            EXPECT_EQ(PooledInstance::PoolOf(*node), nullptr) << "no pool has it yet";
        }
    }
}

TEST_F(PreloadFixture, ThePoolTakesWhatWasMadeAheadAndMakesOnlyTheRest) {
    SpawnPool& pool = engine.Service<PoolRegistry>().Create("objs", scene);
    auto preload = std::make_unique<PoolPreload>(engine, "Play (preload)", scene);
    preload->Queue(Factory("Shell"), 3);
    preload->Queue(Factory("Boom"), 2);
    ASSERT_TRUE(preload->MakeNext());
    ASSERT_TRUE(preload->MakeNext());  // two of the three shells, no boom
    // A copy of the pointers, taken before the pool adopts the nodes, to prove below that the very
    // same objects moved over.
    const std::vector<Node*> shells = preload->Made(0);

    // Three shells are wanted and two are handed over, so the factory runs once more. No boom was
    // made ahead, so both come from the factory, which gives the totals 3 and 2.
    ASSERT_TRUE(pool.AddTemplate("Shell", Factory("Shell"), 3, preload->Made(0)));
    ASSERT_TRUE(pool.AddTemplate("Boom", Factory("Boom"), 2, preload->Made(1)));
    EXPECT_EQ(made, (std::map<std::string, int>{{"Shell", 3}, {"Boom", 2}}));
    EXPECT_EQ(pool.InstanceCount("Shell"), 3);
    EXPECT_EQ(pool.InstanceCount("Boom"), 2);
    ASSERT_EQ(pool.GetNode().ChildCount(), 5u);
    EXPECT_EQ(pool.GetNode().Child(0), shells[0]);
    EXPECT_EQ(pool.GetNode().Child(1), shells[1]);
    EXPECT_EQ(PooledInstance::PoolOf(*shells[0]), &pool);

    preload.reset();
    EXPECT_EQ(WaitingRoot(), nullptr) << "the emptied waiting root goes with the preload";
    // Spawning the whole preload finds every instance waiting: nothing is made, nothing is said.
    for (int i = 0; i < 3; ++i) {
        Node* shell = pool.Spawn("Shell", Vec3(static_cast<float>(i), 0, 0), Quat(1, 0, 0, 0));
        ASSERT_NE(shell, nullptr);
        // Holds for the two shells made ahead and for the third, made by the pool itself: both
        // ways pre-warm exactly once, and Awake waits for the first spawn.
        EXPECT_EQ(shell->GetComponent<Warmable>()->prewarmed, 1);
        EXPECT_EQ(shell->GetComponent<Warmable>()->awoken, 1);
    }
    EXPECT_EQ(made["Shell"], 3);
    EXPECT_FALSE(log.Contains("ran dry"));
}

TEST_F(PreloadFixture, InstancesWaitThroughASceneSwitchAndWhatNoPoolTookGoesWithThePreload) {
    auto preload = std::make_unique<PoolPreload>(engine, "Play (preload)", scene);
    preload->Queue(Factory("Shell"), 2);
    MakeAll(*preload);
    // The switch takes effect in the next Tick. The empty loader builds no new scene, so the only
    // root that can remain is the one marked to be kept on load.
    engine.RequestSceneSwitch([](Engine&) {});
    engine.Tick(0.02);
    EXPECT_EQ(engine.Find("Play"), nullptr);
    ASSERT_NE(WaitingRoot(), nullptr);
    EXPECT_EQ(WaitingRoot()->ChildCount(), 2u);

    preload.reset();
    EXPECT_EQ(WaitingRoot(), nullptr);
    EXPECT_TRUE(engine.Roots().empty());
}

TEST_F(PreloadFixture, AFactoryThatMakesNothingEndsItsBatchAndThePoolReportsItOnce) {
    PoolPreload preload(engine, "Play (preload)", scene);
    preload.Queue([] { return std::unique_ptr<Node>(); }, 3);
    preload.Queue(Factory("Boom"), 1);
    // Without the early end the three empty tries and the boom would take 4 calls.
    EXPECT_EQ(MakeAll(preload), 2) << "one failed try ends the batch, then the boom";
    EXPECT_TRUE(preload.Made(0).empty());

    SpawnPool& pool = engine.Service<PoolRegistry>().Create("objs", scene);
    EXPECT_FALSE(pool.AddTemplate(
        "Broken", [] { return std::unique_ptr<Node>(); }, 3, preload.Made(0)));
    // The capture has been open since before the preload ran, so a count of 1 also shows that the
    // preload itself did not log this.
    EXPECT_EQ(log.Count("made no object"), 1);
}

TEST(PoolPreloadTest, APreloadOutlivingItsEngineLeavesItAlone) {
    // Held by pointer so the engine can be destroyed while the preload, a local declared after it,
    // is still in scope.
    auto engine = std::make_unique<Engine>();
    Node& owner = engine->CreateRoot("World");
    PoolPreload preload(*engine, "World (preload)", owner);
    preload.Queue([] { return std::make_unique<Node>("Road"); }, 2);
    ASSERT_TRUE(preload.MakeNext());
    engine.reset();
    EXPECT_TRUE(preload.Made(0).empty()) << "the instance went with the engine";
    // One of the two roads was still queued, yet with no engine left to hold it nothing more is
    // made.
    EXPECT_FALSE(preload.MakeNext());
}

TEST(PoolPreloadTest, TheWaitingRootStandsWhereItsOwnerStands) {
    Engine engine;
    Node& owner = engine.CreateRoot("Parent").CreateChild("World");
    // The parent is neither turned nor scaled, so the owner's world position is (10 + 0, 0 + 5, 0)
    // = (10, 5, 0). The waiting root has no parent and must take the world values, not the owner's
    // local (0, 5, 0).
    owner.Parent()->SetLocalPosition(Vec3(10, 0, 0));
    owner.SetLocalPosition(Vec3(0, 5, 0));
    owner.SetLocalScale(Vec3(2, 2, 1));
    PoolPreload preload(engine, "World (preload)", owner);
    const Node* root = engine.Find("World (preload)");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Position(), Vec3(10, 5, 0));
    EXPECT_EQ(root->LossyScale(), Vec3(2, 2, 1));
}

}  // namespace
}  // namespace eng
