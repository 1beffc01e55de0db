/*
 * Checks when the engine calls the methods of behaviours, and how nodes are found and placed. Most
 * tests attach behaviours that write their calls to one shared list or counter, drive the engine
 * with Tick, and compare the exact order or count. The list is cleared before each test, and again
 * inside a test once the setup calls are of no interest.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/engine.h"

namespace eng {
namespace {

// Shared by all recorders, so calls from different nodes land in one sequence and their relative
// order can be compared.
std::vector<std::string> calls;

class Recorder : public Behaviour {
  public:
    explicit Recorder(std::string name) : name_(std::move(name)) {}
    void Awake() override { calls.push_back(name_ + ".Awake"); }
    void OnEnable() override { calls.push_back(name_ + ".OnEnable"); }
    void Start() override { calls.push_back(name_ + ".Start"); }
    void FixedUpdate() override { calls.push_back(name_ + ".FixedUpdate"); }
    void Update() override { calls.push_back(name_ + ".Update"); }
    void LateUpdate() override { calls.push_back(name_ + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(name_ + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(name_ + ".OnDestroy"); }

  private:
    std::string name_;
};

class LifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override { calls.clear(); }
};

TEST_F(LifecycleTest, EveryBehaviourOfASubtreeIsCreatedBeforeAnyIsEnabledOrStarted) {
    Engine engine;
    // The subtree is built before the engine knows it, so AddRoot meets both behaviours at once.
    // Added one by one to a live root, a would be enabled before b existed.
    auto root = std::make_unique<Node>("Scene");
    root->AddComponent<Recorder>("a");
    root->CreateChild("Child").AddComponent<Recorder>("b");
    engine.AddRoot(std::move(root));
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "b.Awake", "a.OnEnable", "b.OnEnable"}));

    calls.clear();
    // Start waits for the first tick and comes before the fixed step. The 0.02 seconds make
    // exactly one fixed step.
    engine.Tick(0.02);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Start", "b.Start", "a.FixedUpdate", "b.FixedUpdate",
                                               "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveNodeWakesOnlyWhenFirstActivated) {
    Engine engine;
    Node& root = engine.CreateRoot("Scene");
    auto pooled = std::make_unique<Node>("Pooled");
    pooled->SetActive(false);
    pooled->AddComponent<Recorder>("p");
    Node& node = root.AddChild(std::move(pooled));
    EXPECT_TRUE(calls.empty());

    node.SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    calls.clear();
    // Awake belongs to the first activation only, so switching off and on again repeats just the
    // enable and disable calls.
    node.SetActive(false);
    node.SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"p.OnDisable", "p.OnEnable"}));
}

TEST_F(LifecycleTest, FixedStepsFollowTheAccumulatorAndTheStepCap) {
    Engine engine;
    engine.CreateRoot("Scene").AddComponent<Recorder>("a");
    engine.Tick(0.05);  // two steps, 0.01 left over
    EXPECT_EQ(engine.GetTime().fixedStepCount, 2);
    engine.Tick(0.01);  // 0.02 accumulated: one more
    EXPECT_EQ(engine.GetTime().fixedStepCount, 3);
    engine.GetTime().maxStepsPerFrame = 3;
    // One second would be 50 steps of 0.02, but the cap allows three, so the count goes from 3 to
    // 6.
    engine.Tick(1.0);  // capped, backlog dropped
    EXPECT_EQ(engine.GetTime().fixedStepCount, 6);
    // Had the other 47 steps been kept, this tick of no time would run three more and reach 9.
    engine.Tick(0.0);
    EXPECT_EQ(engine.GetTime().fixedStepCount, 6);
}

TEST_F(LifecycleTest, DestroyDuringUpdateIsDeferredToTheEndOfTheFrame) {
    struct Killer : Behaviour {
        Node* victim = nullptr;
        void Update() override {
            if (victim) {
                GetEngine()->Destroy(*victim);
                calls.push_back("destroy requested");
                // Cleared so that the request is made only once, and so that no pointer to the
                // destroyed node is kept.
                victim = nullptr;
            }
        }
    };
    Engine engine;
    Node& root = engine.CreateRoot("Scene");
    auto& killer = root.CreateChild("Killer").AddComponent<Killer>();
    Node& victim = root.CreateChild("Victim");
    victim.AddComponent<Recorder>("v");
    victim.CreateChild("Grandchild").AddComponent<Recorder>("g");
    // Gets the Start calls out of the way before recording. Ticks of zero time run no fixed steps,
    // so FixedUpdate does not appear in the list below.
    engine.Tick(0.0);
    calls.clear();
    killer.victim = &victim;
    engine.Tick(0.0);
    // The victim still gets its Update and LateUpdate in the frame of the request. Then the
    // subtree is disabled from the parent down and destroyed from the child up.
    EXPECT_EQ(calls, (std::vector<std::string>{"destroy requested", "v.Update", "g.Update", "v.LateUpdate",
                                               "g.LateUpdate", "v.OnDisable", "g.OnDisable", "g.OnDestroy",
                                               "v.OnDestroy"}));
    EXPECT_EQ(root.FindChild("Victim"), nullptr);
}

TEST_F(LifecycleTest, FindByPathReachesNestedAndInactiveNodes) {
    Engine engine;
    Node& root = engine.CreateRoot("Play");
    Node& tank = root.CreateChild("Tank");
    tank.CreateChild("Turret").CreateChild("Muzzle");
    // An inactive parent must not hide its descendants from a search.
    tank.SetActive(false);
    EXPECT_NE(engine.Find("Play/Tank/Turret/Muzzle"), nullptr);
    // Engine paths begin with the name of the root, while a node's own Find starts at its children
    // and leaves its name out.
    EXPECT_EQ(root.Find("Tank/Turret/Muzzle")->Path(), "Play/Tank/Turret/Muzzle");
    EXPECT_EQ(root.Find("Tank/Nope"), nullptr);
}

TEST_F(LifecycleTest, WorldTransformComposesParentRotationAndScale) {
    Node parent("Parent");
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalEulerAngles({0, 0, 90});
    parent.SetLocalScale({2, 2, 2});
    Node& child = parent.CreateChild("Child");
    child.SetLocalPosition({1, 0, 0});
    // Scale applies first, then rotation, then position: (1,0,0) becomes (2,0,0), then (0,2,0),
    // then (10,2,0).
    const Vec3 world = child.Position();
    EXPECT_NEAR(world.x, 10, 1e-5);
    EXPECT_NEAR(world.y, 2, 1e-5);
    // SetPosition takes a world position and has to undo the parent: (-10,0,0) turned back by 90
    // degrees is (0,10,0), and halved is a local (0,5,0). Neither node's rotation may change.
    child.SetPosition({0, 0, 0});
    EXPECT_NEAR(child.Position().x, 0, 1e-5);
    EXPECT_NEAR(child.LocalEulerAngles().z, 0, 1e-3);
    EXPECT_NEAR(parent.LocalEulerAngles().z, 90, 1e-3);
}

TEST_F(LifecycleTest, EachStepAnOverrideHasKeepsBeingCalledWhileTheOthersAreSkipped) {
    // One behaviour per step, each overriding only that one, beside one overriding none.
    struct Counts {
        // Declared before the engine so that it outlives the behaviours, which hold references to
        // it.
        int fixed = 0, update = 0, late = 0;
    } counts;
    struct OnlyFixed : Behaviour {
        explicit OnlyFixed(Counts& c) : c_(c) {}
        void FixedUpdate() override { ++c_.fixed; }
        Counts& c_;
    };
    struct OnlyUpdate : Behaviour {
        explicit OnlyUpdate(Counts& c) : c_(c) {}
        void Update() override { ++c_.update; }
        Counts& c_;
    };
    struct OnlyLate : Behaviour {
        explicit OnlyLate(Counts& c) : c_(c) {}
        void LateUpdate() override { ++c_.late; }
        Counts& c_;
    };
    struct None : Behaviour {};
    Engine engine;
    Node& node = engine.CreateRoot("Scene");
    node.AddComponent<OnlyFixed>(counts);
    node.AddComponent<OnlyUpdate>(counts);
    node.AddComponent<OnlyLate>(counts);
    node.AddComponent<None>();
    for (int frame = 0; frame < 10; ++frame) {
        engine.Tick(engine.GetTime().fixedDeltaTime);
    }
    // Compared with the engine's own step count rather than 10, so rounding in the accumulated
    // time cannot fail the test.
    EXPECT_EQ(counts.fixed, engine.GetTime().fixedStepCount);
    EXPECT_EQ(counts.update, 10);
    EXPECT_EQ(counts.late, 10);
}

}  // namespace
}  // namespace eng
