#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/engine.h"
#include "support/allocation_counter.h"

namespace eng {
namespace {

class Ticker : public Behaviour {
  public:
    void Update() override { ++updates; }
    int updates = 0;
};

// A pooled effect: a root with many behaviour children, made while the scene runs and kept inactive.
std::unique_ptr<Node> Effect(int children) {
    auto node = std::make_unique<Node>("Effect");
    node->SetActive(false);
    node->AddComponent<Ticker>();
    for (int i = 0; i < children; ++i) {
        node->CreateChild("Part").AddComponent<Ticker>();
    }
    return node;
}

TEST(ActivationAllocationTest, FirstActivationOfAnInactiveSubtreeAllocatesNothing) {
    Engine engine;
    Node& scene = engine.CreateRoot("Scene");
    scene.AddComponent<Ticker>();
    engine.Tick(0.02);
    // Larger than anything activated before, so the lists would have to grow at activation.
    Node& small = scene.AddChild(Effect(3));
    Node& large = scene.AddChild(Effect(300));
    engine.Tick(0.02);

    test::AllocationCounter allocations;
    small.SetActive(true);
    large.SetActive(true);
    engine.Tick(0.02);
    EXPECT_EQ(allocations.Count(), 0);
    EXPECT_EQ(large.GetComponent<Ticker>()->updates, 1);
    EXPECT_EQ(large.Children().back()->GetComponent<Ticker>()->updates, 1);
}

TEST(ActivationAllocationTest, PooledObjectsGiveTheirRoomBackWhetherTheyWokeOrNot) {
    Engine engine;
    Node& scene = engine.CreateRoot("Scene");
    engine.Tick(0.02);
    engine.Destroy(scene.AddChild(Effect(50)));  // never woke
    Node& woke = scene.AddChild(Effect(50));
    woke.SetActive(true);
    engine.Tick(0.02);
    engine.Destroy(woke);
    engine.Tick(0.02);
    Node& next = scene.AddChild(Effect(300));
    engine.Tick(0.02);

    test::AllocationCounter allocations;
    next.SetActive(true);
    engine.Tick(0.02);
    EXPECT_EQ(allocations.Count(), 0);
    EXPECT_EQ(next.Children().back()->GetComponent<Ticker>()->updates, 1);
}

TEST(ActivationAllocationTest, SubtreeAddedInsideAnActivationDoesNotDisturbIt) {
    // An Awake that adds a large inactive subtree (a pool filling itself) while its own activation is
    // being walked: the walk must go on over the same components.
    class Filler : public Behaviour {
      public:
        void Awake() override { GetNode().AddChild(Effect(500)); }
    };
    Engine engine;
    auto root = std::make_unique<Node>("Scene");
    root->AddComponent<Filler>();
    for (int i = 0; i < 20; ++i) {
        root->CreateChild("Sibling").AddComponent<Ticker>();
    }
    Node& scene = engine.AddRoot(std::move(root));
    engine.Tick(0.02);
    for (const auto& child : scene.Children()) {
        if (child->ActiveSelf()) {
            EXPECT_EQ(child->GetComponent<Ticker>()->updates, 1) << child->Name();
        }
    }
}

}  // namespace
}  // namespace eng
