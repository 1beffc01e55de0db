// The label of the advert card's control, as drawn: in the middle of the control's box.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/render_system.h"
#include "engine/scene/engine.h"
#include "sdk/ads/ad_overlay_view.h"
#include "sdk/ads/ad_simulator.h"

namespace sdk {
namespace {

// An advert is run until its control reads "Skip"; the bounding box of the bright pixels inside
// the control is then measured in a captured picture, and its middle compared with the middle of
// the control.
TEST(AdControlLabelTest, TheLabelIsDrawnInTheMiddleOfTheControl) {
    eng::Engine engine;
    eng::RenderSystem& render = engine.Service<eng::RenderSystem>();
    ASSERT_TRUE(render.OpenHeadless(540, 960));  // two design units a pixel
    AdSimulator& simulator = engine.Service<AdSimulator>();
    engine.Service<AdOverlayView>();
    AdSettings settings;
    settings.advertSeconds = 3;
    settings.skipAfterSeconds = 1;
    settings.showFailRate = 0;
    simulator.Configure(settings);
    // BeginAdvert hands back a reason when it refuses, so a false result means the advert did
    // start.
    ASSERT_FALSE(
        simulator.BeginAdvert("Rolvi", AdFormat::Rewarded, "Android_Rewarded", nullptr, [](AdvertEnd) {}));
    // 12 frames of 0.1 s make 1.2 s: past the 1 s after which the skip is offered, short of the 3
    // s at which the advert ends.
    for (int frame = 0; frame < 12; ++frame) {
        engine.Tick(0.1);
    }
    ASSERT_NE(simulator.Showing(), nullptr);
    ASSERT_STREQ(AdOverlayView::ControlLabel(*simulator.Showing()), "Skip");

    // The white ink over the control's dark box.
    const eng::Image picture = render.Capture();
    constexpr float kUnits = 2;
    const int left = static_cast<int>(AdOverlayView::kControlX / kUnits);
    const int right = static_cast<int>((AdOverlayView::kControlX + AdOverlayView::kControlWidth) / kUnits);
    const int top = static_cast<int>(AdOverlayView::kControlY / kUnits);
    const int bottom = static_cast<int>((AdOverlayView::kControlY + AdOverlayView::kControlHeight) / kUnits);
    // The box starts inside out, so the first bright pixel sets all four sides, and inkRight stays
    // -1 when none is found.
    int inkLeft = picture.width, inkRight = -1, inkTop = picture.height, inkBottom = -1;
    for (int y = top + 1; y < bottom - 1; ++y) {
        for (int x = left + 1; x < right - 1; ++x) {
            const eng::Color c = picture.At(x, y);
            if (c.r > 0.6f && c.g > 0.6f && c.b > 0.6f) {
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x);
                inkTop = std::min(inkTop, y);
                inkBottom = std::max(inkBottom, y);
            }
        }
    }
    ASSERT_GE(inkRight, 0) << "no label drawn on the control";
    EXPECT_GT(inkLeft, left + 1) << "the label reaches the control's left edge";
    EXPECT_LT(inkRight, right - 2) << "the label reaches the control's right edge";
    // The last ink pixel is inclusive, hence the + 1: ink from pixel 10 to 19 covers 10 to 20,
    // with its middle at 15, which is 30 design units.
    const float middleX = (inkLeft + inkRight + 1) / 2.0f * kUnits;
    const float middleY = (inkTop + inkBottom + 1) / 2.0f * kUnits;
    EXPECT_NEAR(middleX, AdOverlayView::kControlX + AdOverlayView::kControlWidth / 2, 4.0f);
    EXPECT_NEAR(middleY, AdOverlayView::kControlY + AdOverlayView::kControlHeight / 2, 10.0f);
}

}  // namespace
}  // namespace sdk
