// The pause overlay as drawn: its title in the middle of the picture, across from side to side.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/render_system.h"
#include "game/flow/game_services.h"
#include "game/tank/role_controller.h"
#include "game/ui/pause_overlay.h"
#include "tests/game/flow/play_scene.h"

namespace rr {
namespace {

class PauseTitlePictureTest : public PlayScene {
  public:
    void SetUp() override {
        ProvideGameServices(engine);
        PlayScene::SetUp();
    }
};

TEST_F(PauseTitlePictureTest, TheTitleIsCentredAcrossThePicture) {
    eng::RenderSystem& render = engine.Service<eng::RenderSystem>();
    ASSERT_TRUE(render.OpenHeadless(540, 960));  // two design units a pixel
    const auto ground = OpenGround();
    ASSERT_TRUE(ground);
    Click(*ground);
    ASSERT_TRUE(RoleController::_instance->bIsStart);
    Run(0.3);
    PauseOverlay& overlay = engine.Service<PauseOverlay>();
    engine.GetInput().PressKey(eng::KeyAction::Back);
    overlay.TakeBackKey();
    Frame();
    ASSERT_TRUE(overlay.Open());
    Frame();

    // The title's white ink, in a band around its line (the buttons' labels lie well below it).
    const eng::Image picture = render.Capture();
    int left = picture.width, right = -1;
    for (int y = 600 / 2; y < 760 / 2; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const eng::Color c = picture.At(x, y);
            if (c.r > 0.9f && c.g > 0.9f && c.b > 0.9f) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    ASSERT_GE(right, 0) << "no title drawn";
    EXPECT_GT(right - left, 100) << "a word of large letters";
    EXPECT_NEAR((left + right + 1) / 2.0f * 2, eng::RenderSystem::kDesignWidth / 2, 4.0f);
}

}  // namespace
}  // namespace rr
