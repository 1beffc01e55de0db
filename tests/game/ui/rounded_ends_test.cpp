// The words on the game's rounded buttons and pills stay clear of their rounded ends, as drawn at the
// default window's 540 x 960 (the tightest fit in pixels).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/io/scene_document.h"
#include "engine/io/scene_loader.h"
#include "engine/render/render_system.h"
#include "engine/scene/engine.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "game/ui/game_over_ui.h"
#include "game/ui/hour_get_coin_ui.h"
#include "support/fresh_game.h"
#include "support/temp_dir.h"

namespace rr {
namespace {

// How far inside its plate's outline a label's ink keeps, in design units.
constexpr float kClearance = 6;

// How far `point` lies inside the rounded rectangle `box` with corner radius `radius` (negative: outside).
float DepthInside(const eng::UIBox& box, float radius, const eng::Vec2& point) {
    const eng::Vec2 centre = (box.min + box.max) * 0.5f;
    const eng::Vec2 straight = glm::max(box.Size() * 0.5f - eng::Vec2(radius), eng::Vec2(0));
    const eng::Vec2 q = glm::abs(point - centre) - straight;
    return radius - glm::length(glm::max(q, eng::Vec2(0))) - std::min(std::max(q.x, q.y), 0.0f);
}

class RoundedEndsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::PrepareFreshGame(dir);
        if (!engine.Service<eng::RenderSystem>().OpenHeadless(540, 960)) {
            GTEST_SKIP() << "no offscreen renderer";
        }
        eng::SceneLoader().LoadInto(engine, std::make_shared<eng::SceneDocument>(eng::SceneDocument::Load(
                                                std::string(RR_SOURCE_DIR) + "/assets/play.json")));
        Frames(3);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Tick(1.0 / 60);
        }
    }
    // Every label drawn on a rounded plate (its parent's sprite): the corners of its ink lie inside the
    // plate's outline by kClearance. Returns how many were checked.
    int ExpectClearOfRoundedEnds(const eng::Node& node) {
        int checked = 0;
        const auto* plate = node.GetComponent<eng::UISprite>();
        for (const auto& child : node.Children()) {
            const auto* label = child->GetComponent<eng::UILabel>();
            if (plate && plate->CornerRadius() > 0 && label && child->ActiveInHierarchy() &&
                label->InkBox().Size().x > 0) {
                ++checked;
                SCOPED_TRACE(child->Path() + " \"" + label->Text() + "\"");
                const eng::Vec2 at(child->LocalPosition());
                const eng::UIBox ink = label->InkBox();
                for (const eng::Vec2 corner :
                     {ink.min, ink.max, eng::Vec2(ink.min.x, ink.max.y), eng::Vec2(ink.max.x, ink.min.y)}) {
                    EXPECT_GE(DepthInside(plate->LocalBox(), plate->CornerRadius(), at + corner), kClearance)
                        << corner.x << ", " << corner.y;
                }
            }
            checked += ExpectClearOfRoundedEnds(*child);
        }
        return checked;
    }
    int CheckEveryScreen() {
        int checked = 0;
        for (const auto& root : engine.Roots()) {
            checked += ExpectClearOfRoundedEnds(*root);
        }
        return checked;
    }

    test::TempDir dir;
    eng::Engine engine;
};

TEST(RoundedOutlineTest, DepthInsideIsTheDistanceToTheOutline) {
    const eng::UIBox pill{{-170, -75}, {170, 75}};
    struct Case {
        eng::Vec2 point;
        float depth;
    };
    const Case cases[] = {
        {{0, 0}, 75},   // the middle: as far from the top as from the bottom
        {{95, 0}, 75},  // where the straight part ends
        {{165, 0}, 5},  // the round end's tip lies at x 170
        {{170, 0}, 0},       {{171, 0}, -1}, {{95 + 60, 45}, 0},  // on the end's circle: 60² + 45² = 75²
        {{95 + 30, 40}, 25},                                      // 30² + 40² = 50²
        {{0, 70}, 5},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(DepthInside(pill, 75, c.point), c.depth, 1e-3f) << c.point.x << ", " << c.point.y;
    }
}

TEST_F(RoundedEndsTest, TheMenusGameOversAndHourlyButtonsKeepTheirWordsClearOfTheirEnds) {
    int checked = CheckEveryScreen();
    GameOverUI& gameOver = *GameOverUI::_instance;
    gameOver.GetNode().SetActive(true);
    gameOver.objCollectParent->SetActive(true);
    Frames(1);
    checked += CheckEveryScreen();
    gameOver.objCollectParent->SetActive(false);
    HourGetCoinUI::_instance->GetNode().SetActive(true);
    Frames(1);
    checked += CheckEveryScreen();
    EXPECT_GE(checked, 6);
}

}  // namespace
}  // namespace rr
