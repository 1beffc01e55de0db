// The coin burst as drawn: where its particles are and how big, predicted from a twin of the game's
// generator, on a picture of half the design size.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/random.h"
#include "engine/render/render_system.h"
#include "engine/scene/engine.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_system.h"
#include "game/ui/ui_burst.h"

namespace rr {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
// The design is 1080 by 1920 units, so each pixel of the 540 by 960 picture covers two units each
// way.
constexpr float kUnitsPerPixel = 2;
const eng::Vec2 kCentre{540, 700};

struct Blob {
    eng::Vec2 centre;  // design units
    float radius = 0;  // design units, from the covered area
};

// The red pixels of the picture, taken as one round particle.
Blob FindBlob(const eng::Image& picture) {
    double sumX = 0, sumY = 0, count = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const eng::Color c = picture.At(x, y);
            if (c.r > 0.5f && c.g < 0.5f && c.b < 0.5f) {
                // Half a pixel is added because pixel x covers the span from x to x + 1 and its
                // middle is what counts.
                sumX += x + 0.5;
                sumY += y + 0.5;
                ++count;
            }
        }
    }
    // Without a red pixel the mean below would divide by zero. The radius of 0 returned here is
    // what the caller tests for.
    if (count == 0) {
        return {};
    }
    // The mean position gives the centre and the area gives the radius: 314 red pixels make a
    // radius of about 10 pixels, or 20 design units.
    return {{static_cast<float>(sumX / count * kUnitsPerPixel),
             static_cast<float>(sumY / count * kUnitsPerPixel)},
            static_cast<float>(std::sqrt(count / M_PI) * kUnitsPerPixel)};
}

TEST(CoinBurstPictureTest, AParticleFliesWhereTheTwinGeneratorSaysAndShrinksWithItsLife) {
    const struct {
        uint64_t seed;
        double age;  // seconds since Play when the picture is taken (whole 1/60 s frames)
    } cases[] = {{7, 0.25}, {1234, 0.5}, {99991, 0.4}};
    for (const auto& c : cases) {
        SCOPED_TRACE("seed " + std::to_string(c.seed));
        eng::Engine engine;
        auto& render = engine.Service<eng::RenderSystem>();
        if (!render.OpenHeadless(kWidth, kHeight)) {
            GTEST_SKIP() << "no offscreen renderer";
        }
        render.SetClearColor({0, 0, 0, 1});
        engine.Service<eng::UISystem>();
        eng::Node& root = engine.CreateRoot("UI Root");
        root.AddComponent<eng::UIRoot>();
        eng::Node& node = root.CreateChild("psMoneyEFX");
        auto& burst = node.AddComponent<UIBurst>();
        burst.SetAnchor({0, 0});
        burst.SetSize({100, 100});
        node.SetLocalPosition(eng::Vec3(kCentre, 0));
        burst.SetColor({1, 0, 0, 1});
        // The same colour at both ends keeps the particle red for its whole life, which FindBlob
        // relies on.
        burst.endColor = {1, 0, 0, 1};
        burst.count = 1;
        burst.speed = 600;
        burst.size = 60;
        burst.gravity = 1400;
        // Longer than the oldest age in the cases, 0.5 s, so the particle is still alive in each
        // picture.
        burst.lifetime = 1;
        burst.Reserve();
        engine.Tick(1.0 / 60);

        // Seeded right before Play, after the setup frame, so that nothing else draws from the
        // generator first and the twin stays in step.
        engine.GetRandom().Seed(c.seed);
        eng::Random twin(c.seed);
        burst.Play();
        const double start = engine.GetTime().time;
        const int frames = static_cast<int>(std::lround(c.age * 60));
        for (int i = 0; i < frames; ++i) {
            engine.Tick(1.0 / 60);
        }
        const float age = static_cast<float>(engine.GetTime().time - start);
        ASSERT_NEAR(age, c.age, 1e-6);

        // The twin has to draw in the same order as the burst does: angle, pace, then size. A
        // swapped or added draw would shift all the values after it.
        const float angle = twin.Range(0.0f, 6.2831853f);
        const float pace = 600 * twin.Range(0.35f, 1.0f);
        const float scale = twin.Range(0.6f, 1.0f);
        // y grows downwards, so gravity adds to it and the upward kick of 210 units per second is
        // taken off. After 0.25 s the kick has lifted the particle by 52.5 units and gravity has
        // pulled it down by 43.75.
        const eng::Vec2 expected{
            kCentre.x + std::cos(angle) * pace * age,
            kCentre.y + (std::sin(angle) * pace - 600 * 0.35f) * age + 0.5f * 1400 * age * age};
        // The size is a diameter, and it shrinks to half over the life of one second. With a scale
        // of 0.8 at 0.5 s the radius is 30 * 0.8 * 0.75 = 18 units.
        const float expectedRadius = 0.5f * 60 * scale * (1 - 0.5f * age);

        const Blob blob = FindBlob(render.Capture());
        ASSERT_GT(blob.radius, 0) << "no particle drawn";
        EXPECT_NEAR(blob.centre.x, expected.x, 1.0f);
        EXPECT_NEAR(blob.centre.y, expected.y, 1.0f);
        EXPECT_NEAR(blob.radius, expectedRadius, 0.03f * expectedRadius);
    }
}

}  // namespace
}  // namespace rr
