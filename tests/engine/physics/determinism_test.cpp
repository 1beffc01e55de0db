/*
 * Guards the physics against results that vary from run to run. A scripted scene of four bodies
 * over uneven ground is stepped for a fixed number of steps, and the final motion state of every
 * body is folded into one hash. That hash must agree between two runs and with a stored constant,
 * so any change to the scene, the script or the order of hashing needs a new constant.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "engine/physics/box_collider2d.h"
#include "engine/physics/capsule_collider2d.h"
#include "engine/physics/edge_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/engine.h"

namespace eng {
namespace {

// Pushes its body at scripted steps: an impulse every 37 steps, a spin every 53, as the tank's shots do.
class Pusher : public Behaviour {
  public:
    void FixedUpdate() override {
        auto* body = GetNode().GetComponent<Rigidbody2D>();
        // Counted before the tests below, so the first impulse comes in the 37th call, with an
        // upward part of 2 + 0.1 * (37 % 5) = 2.2.
        ++step_;
        if (step_ % 37 == 0) {
            body->AddForce({1.5f, 2.0f + 0.1f * static_cast<float>(step_ % 5)}, ForceMode2D::Impulse);
        }
        if (step_ % 53 == 0) {
            body->AddTorque(-3.0f, ForceMode2D::Impulse);
        }
    }

  private:
    int step_ = 0;
};

// Works on the bits of the float, so even a difference in the last bit, or between 0 and -0,
// changes the hash. The multiplication wraps around, which is well defined for unsigned integers,
// and makes the order of values matter.
uint64_t Mix(uint64_t hash, float value) {
    hash ^= std::bit_cast<uint32_t>(value);
    return hash * 1099511628211ull;
}

// The state of a scripted scene after its fixed steps, bit for bit.
uint64_t RunScriptedScene(int steps) {
    Engine engine;
    engine.GetRandom().Seed(42);
    Node& ground = engine.CreateRoot("Ground");
    ground.SetTag("Map");
    ground.AddComponent<EdgeCollider2D>().SetSurface(
        {{-20, 0}, {-5, -1}, {5, 1.5f}, {15, -0.5f}, {30, 2}, {60, 0}, {120, 0}});
    std::vector<Rigidbody2D*> bodies;
    for (int i = 0; i < 4; ++i) {
        Node& node = engine.CreateRoot("Body" + std::to_string(i));
        // The bodies start at x = -10, -6, -2 and 2, each 1 m higher and turned 15 degrees further
        // than the one before.
        node.SetLocalPosition({-10.0f + 4.0f * static_cast<float>(i), 4.0f + static_cast<float>(i), 0});
        node.SetLocalEulerAngles({0, 0, 15.0f * static_cast<float>(i)});
        auto& body = node.AddComponent<Rigidbody2D>();
        body.SetMass(0.1f + 0.05f * static_cast<float>(i));
        if (i % 2 == 0) {
            node.AddComponent<CapsuleCollider2D>().SetSize({2.9f, 1.2f});
        } else {
            node.AddComponent<BoxCollider2D>().SetSize({1.0f, 1.0f});
        }
        node.AddComponent<Pusher>();
        bodies.push_back(&body);
    }
    const double step = engine.GetTime().fixedDeltaTime;
    for (int i = 0; i < steps; ++i) {
        // Each tick gets the fixed step length itself, so no measured time enters the result.
        engine.Tick(step);
    }
    uint64_t hash = 14695981039346656037ull;
    for (Rigidbody2D* body : bodies) {
        hash = Mix(hash, body->Position().x);
        hash = Mix(hash, body->Position().y);
        hash = Mix(hash, body->Rotation());
        hash = Mix(hash, body->Velocity().x);
        hash = Mix(hash, body->Velocity().y);
        hash = Mix(hash, body->AngularVelocity());
    }
    return hash;
}

TEST(DeterminismTest, ScriptedSceneEndsInTheSameStateEveryTime) {
    // Two runs in one process reveal state that leaks from one engine into the next. The constant
    // reveals differences between builds, and a mismatch prints the new hash.
    const uint64_t first = RunScriptedScene(600);
    EXPECT_EQ(first, RunScriptedScene(600));
    // The same bits in every build type: the code is built with -ffp-contract=off and no fast-math.
    EXPECT_EQ(first, 4896612342186487846ull) << first;
}

}  // namespace
}  // namespace eng
