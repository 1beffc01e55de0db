/*
 * Tests how particle effects emit, age and end by ticking an engine in steps of 1/60 s and reading
 * the counts. An effect counts as alive while it or an effect below it emits or has particles, and
 * Stop, Clear and Play reach those child effects too. The last tests cover the particle limit,
 * repeated bursts and the colour gradient.
 */
#include "engine/render/particle_system.h"

#include <gtest/gtest.h>

#include "engine/scene/engine.h"

namespace eng {
namespace {

class ParticleSystemTest : public ::testing::Test {
  protected:
    // Sets up a one-shot: no steady rate, one burst at time 0, and emission over after 0.1 s.
    ParticleSystem& AddEffect(Node& node, float lifetime, int burst) {
        auto& effect = node.AddComponent<ParticleSystem>();
        effect.looping = false;
        effect.duration = 0.1f;
        effect.rateOverTime = 0;
        effect.startLifetime = lifetime;
        effect.bursts = {{0, burst}};
        return effect;
    }
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            engine_.Tick(1.0 / 60);
        }
    }

    Engine engine_;
};

TEST_F(ParticleSystemTest, OneShotIsAliveUntilItsLastParticleDies) {
    Node& node = engine_.CreateRoot("Boom");
    ParticleSystem& effect = AddEffect(node, 0.5f, 30);
    engine_.Tick(1.0 / 60);
    EXPECT_EQ(effect.ParticleCount(), 30);
    // Emission ended at 0.1 s but the particles live for 0.5 s, so the effect is done emitting and
    // still alive.
    Run(0.2);
    EXPECT_FALSE(effect.IsEmitting());
    EXPECT_TRUE(effect.IsAlive());
    Run(0.5);
    EXPECT_EQ(effect.ParticleCount(), 0);
    EXPECT_FALSE(effect.IsAlive());
}

TEST_F(ParticleSystemTest, AChildEffectKeepsTheParentAlive) {
    Node& node = engine_.CreateRoot("Boom");
    ParticleSystem& parent = AddEffect(node, 0.1f, 5);
    Node& smoke = node.CreateChild("Group").CreateChild("Smoke");  // nested below a plain node
    ParticleSystem& child = AddEffect(smoke, 2.0f, 5);
    // The parent's particles last 0.1 s and are gone, while the smoke's last 2 s. Both have
    // stopped emitting, so clearing the smoke is enough to end the parent.
    Run(0.5);
    EXPECT_EQ(parent.ParticleCount(), 0);
    EXPECT_FALSE(parent.IsEmitting());
    EXPECT_TRUE(parent.IsAlive());
    child.Clear();
    EXPECT_FALSE(parent.IsAlive());
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndClearRemovesParticlesOfChildrenToo) {
    Node& node = engine_.CreateRoot("Fire");
    auto& parent = node.AddComponent<ParticleSystem>();
    parent.rateOverTime = 100;
    parent.startLifetime = 5;
    Node& sparks = node.CreateChild("Sparks");
    auto& child = sparks.AddComponent<ParticleSystem>();
    child.rateOverTime = 100;
    child.startLifetime = 5;
    Run(0.5);
    EXPECT_GT(child.ParticleCount(), 0);
    parent.Stop();
    EXPECT_FALSE(child.IsEmitting());
    // Particles live 5 s and under one second has passed, so none die and an unchanged count means
    // none were added.
    int count = child.ParticleCount();
    Run(0.2);
    EXPECT_EQ(child.ParticleCount(), count);
    parent.Clear();
    EXPECT_EQ(child.ParticleCount(), 0);
    EXPECT_FALSE(parent.IsAlive());
    parent.Play();
    EXPECT_TRUE(child.IsEmitting());
}

TEST_F(ParticleSystemTest, TheParticlePoolNeverGrows) {
    Node& node = engine_.CreateRoot("Fountain");
    auto& effect = node.AddComponent<ParticleSystem>();
    effect.SetMaxParticles(50);
    // One second at this rate asks for 1000 particles that live 10 s, far past the limit of 50.
    effect.rateOverTime = 1000;
    effect.startLifetime = 10;
    Run(1);
    EXPECT_EQ(effect.ParticleCount(), 50);
    EXPECT_EQ(effect.MaxParticles(), 50);
}

TEST_F(ParticleSystemTest, LoopingBurstsFireEveryCycle) {
    Node& node = engine_.CreateRoot("Pulse");
    auto& effect = node.AddComponent<ParticleSystem>();
    effect.duration = 0.5f;
    effect.rateOverTime = 0;
    effect.startLifetime = 10;
    effect.bursts = {{0, 3}, {0.25f, 2}};
    // Cycles start at 0, 0.5 and 1.0 s, and the last later burst comes at 1.25 s. That makes 3 *
    // (3 + 2) = 15, and none has died yet.
    Run(1.4);  // three cycles started
    EXPECT_EQ(effect.ParticleCount(), 15);
}

TEST_F(ParticleSystemTest, ColourFollowsTheGradientBetweenKeys) {
    Node& node = engine_.CreateRoot("Gradient");
    auto& effect = node.AddComponent<ParticleSystem>();
    effect.colorOverLife = {{0, Color{1, 0, 0, 1}}, {0.5f, Color{0, 1, 0, 1}}, {1, Color{0, 0, 1, 0}}};
    EXPECT_EQ(effect.ColorAt(0), (Color{1, 0, 0, 1}));
    // 0.25 is halfway between the keys at 0 and 0.5, so red and green mix in equal parts.
    EXPECT_EQ(effect.ColorAt(0.25f), (Color{0.5f, 0.5f, 0, 1}));
    EXPECT_EQ(effect.ColorAt(1), (Color{0, 0, 1, 0}));
}

}  // namespace
}  // namespace eng
