/*
 * Runs a colour tween halfway, kills it through the sprite it belongs to and checks that the
 * colour then stays put.
 */
#include "engine/render/sprite_tweens.h"

#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"

namespace eng {

TEST(SpriteTweensTest, ColourFadesOverTheDurationAndStopsByTheSprite) {
    Engine engine;
    auto& sprite = engine.CreateRoot("Sky").AddComponent<SpriteRenderer>();
    sprite.SetColor({1, 0, 0, 1});
    Tweens& tweens = engine.Service<Tweens>();
    DoColor(tweens, sprite, {0, 0, 1, 1}, 0.3f).SetEase(Ease::Linear);
    // Nine ticks of 1/60 s are 0.15 s, half of the 0.3 s fade, so linear blue should be near 0.5.
    for (int i = 0; i < 9; ++i) {
        engine.Tick(1.0 / 60);
    }
    EXPECT_GT(sprite.GetColor().b, 0.2f);
    EXPECT_LT(sprite.GetColor().b, 0.8f);
    EXPECT_EQ(tweens.Kill(&sprite), 1);
    Color stopped = sprite.GetColor();
    engine.Tick(0.5);
    EXPECT_EQ(sprite.GetColor(), stopped);
}

}  // namespace eng
