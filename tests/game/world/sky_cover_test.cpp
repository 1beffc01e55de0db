// The sky fills every view the follow camera can show: at the rig's highest point its field of view is
// widest (it grows with the height), and the picture must still have sky in its top corners, in a
// portrait window and a wide one.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/render_system.h"
#include "game/tank/camera_fllow_x.h"
#include "tests/game/flow/play_scene.h"

namespace rr {
namespace {

struct Window {
    const char* name;
    int width, height;
};

class SkyCoverTest : public PlayScene, public ::testing::WithParamInterface<Window> {};

TEST_P(SkyCoverTest, AtTheCamerasHighestAndWidestTheTopOfThePictureIsSky) {
    auto& render = engine.Service<eng::RenderSystem>();
    ASSERT_TRUE(render.OpenHeadless(GetParam().width, GetParam().height));
    CameraFllowX& rig = *CameraFllowX::_instance;
    // Something to follow far above: the rig climbs to its limit.
    eng::Node& high = engine.CreateRoot("High");
    high.SetPosition({0, 100 * rig.fMaxY, 0});
    rig.transFllow = &high;
    Run(3);
    ASSERT_FLOAT_EQ(rig.GetNode().Position().y, rig.fMaxY);
    const eng::Camera& camera = *eng::FindMainCamera(engine);
    ASSERT_FLOAT_EQ(camera.FieldOfView(), rig.fOldSize + 2 * rig.fMaxY) << "the widest view";
    const eng::Image picture = render.Capture();
    for (int x : {0, picture.width / 2, picture.width - 1}) {
        const eng::Color top = picture.At(x, 0);
        SCOPED_TRACE("top row, x " + std::to_string(x));
        EXPECT_GT(top.r + top.g + top.b, 0.6f) << "no sky there: the clear colour shows";
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, SkyCoverTest,
                         ::testing::Values(Window{"Portrait", 270, 480},
                                           Window{"TwentyOneByNine", 1120, 480}),
                         [](const ::testing::TestParamInfo<Window>& info) { return info.param.name; });

}  // namespace
}  // namespace rr
