#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/engine.h"

namespace eng {
namespace {

struct Plain : Behaviour {};
struct OnlyUpdate : Behaviour {
    void Update() override { ++updates; }
    int updates = 0;
};
struct FixedAndLate : Behaviour {
    void FixedUpdate() override {}
    void LateUpdate() override {}
};
// Overrides reached only through a class in between, or that the engine cannot name.
struct InheritsAnOverride : OnlyUpdate {};
struct PrivateOverride : Behaviour {
    int updates = 0;

  private:
    void Update() override { ++updates; }
};
struct OverloadedUpdate : Behaviour {
    void Update() override { ++updates; }
    void Update(int times) { updates += times; }
    int updates = 0;
};
// The old way of marking a step skipped was the base's default; an override that calls it must go on.
struct CallsTheBase : Behaviour {
    void Update() override {
        Behaviour::Update();
        ++updates;
    }
    int updates = 0;
};
struct NotABehaviour : Component {};

static_assert(StepsLeftToDefault<Plain>() == (kUpdateStep | kFixedUpdateStep | kLateUpdateStep));
static_assert(StepsLeftToDefault<OnlyUpdate>() == (kFixedUpdateStep | kLateUpdateStep));
static_assert(StepsLeftToDefault<FixedAndLate>() == kUpdateStep);
static_assert(StepsLeftToDefault<InheritsAnOverride>() == (kFixedUpdateStep | kLateUpdateStep));
static_assert(StepsLeftToDefault<PrivateOverride>() == (kFixedUpdateStep | kLateUpdateStep));
static_assert(StepsLeftToDefault<OverloadedUpdate>() == (kFixedUpdateStep | kLateUpdateStep));
static_assert(StepsLeftToDefault<NotABehaviour>() == 0);

TEST(BehaviourStepsTest, EveryWayOfOverridingAStepIsCalledEachFrame) {
    Engine engine;
    Node& node = engine.CreateRoot("Scene");
    struct Case {
        const char* name;
        const int& updates;
    };
    auto& inherited = node.AddComponent<InheritsAnOverride>();
    auto& hidden = node.AddComponent<PrivateOverride>();
    auto& overloaded = node.AddComponent<OverloadedUpdate>();
    auto& callsBase = node.AddComponent<CallsTheBase>();
    // Passed as its base type, the steps cannot be read from the class: every step is called.
    auto& asBase = static_cast<OnlyUpdate&>(node.AttachComponent(std::unique_ptr<Behaviour>(new OnlyUpdate)));
    const Case cases[] = {{"inherited", inherited.updates},
                          {"private", hidden.updates},
                          {"overloaded", overloaded.updates},
                          {"calls the base", callsBase.updates},
                          {"attached as Behaviour", asBase.updates}};
    constexpr int kFrames = 10;
    for (int frame = 0; frame < kFrames; ++frame) {
        engine.Tick(engine.GetTime().fixedDeltaTime);
    }
    for (const Case& c : cases) {
        EXPECT_EQ(c.updates, kFrames) << c.name;
    }
}

}  // namespace
}  // namespace eng
