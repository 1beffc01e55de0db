// The distance marks' and the best mark's labels as drawn: the pole of a mark never runs through its
// label's words.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/pool/spawn_pool.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/line_renderer.h"
#include "engine/render/render_system.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/node.h"
#include "game/flow/pools_manager.h"
#include "game/world/show_meters.h"
#include "tests/game/flow/play_scene.h"

namespace rr {
namespace {

// One kind of mark: the pool it is spawned from and the words to put on its label.
struct Mark {
    const char* pool;
    const char* text;
};

class MarkerLabelTest : public PlayScene, public ::testing::WithParamInterface<Mark> {};

// Pixels that differ between two pictures of the same size.
struct Mask {
    // The bounds start inverted, so a mask without differing pixels has its minimum above its
    // maximum, and a loop over its box does nothing.
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1, count = 0;
    // One flag per pixel, row by row: pixel (x, y) is at y * width + x.
    std::vector<bool> set;
};

Mask Difference(const eng::Image& a, const eng::Image& b) {
    Mask mask;
    mask.set.assign(static_cast<size_t>(a.width * a.height), false);
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const size_t i = static_cast<size_t>(y * a.width + x);
            // Compares the red, green and blue bytes and leaves out alpha. In a picture 540 wide,
            // pixel (10, 2) has index 1090 and its colour in bytes 4360 to 4362. A difference of
            // one level in one channel is enough.
            if (!std::equal(a.rgba.begin() + 4 * i, a.rgba.begin() + 4 * i + 3, b.rgba.begin() + 4 * i)) {
                mask.set[i] = true;
                ++mask.count;
                mask.minX = std::min(mask.minX, x);
                mask.maxX = std::max(mask.maxX, x);
                mask.minY = std::min(mask.minY, y);
                mask.maxY = std::max(mask.maxY, y);
            }
        }
    }
    return mask;
}

TEST_P(MarkerLabelTest, ThePoleStaysOutOfTheLabel) {
    auto& render = engine.Service<eng::RenderSystem>();
    ASSERT_TRUE(render.OpenHeadless(540, 960));
    const eng::Camera* camera = eng::FindMainCamera(engine);
    ASSERT_NE(camera, nullptr);
    // The mark is placed at the camera's own x so that it falls within the picture.
    const float x = camera->GetNode().Position().x;
    eng::Node* mark =
        PoolsManager::POOL_OBJS->Spawn(GetParam().pool, eng::Vec3(x, 0, 0), eng::Quat(1, 0, 0, 0));
    ASSERT_NE(mark, nullptr);
    ShowMeters* meters = mark->GetComponent<ShowMeters>();
    ASSERT_NE(meters, nullptr);
    meters->SetTextAndLinePos(GetParam().text, x);
    eng::Node& pole = meters->line->GetNode();
    eng::Node& label = meters->text->GetNode();
    const auto picture = [&](bool withPole, bool withLabel) {
        pole.SetActive(withPole);
        label.SetActive(withLabel);
        // No time passes: the pictures differ only by what was switched.
        engine.Tick(0);
        return render.Capture();
    };
    const eng::Image neither = picture(false, false);
    // Each part is compared alone with the picture that has neither. With both drawn at once, one
    // could cover the other and hide an overlap.
    const Mask poleOnly = Difference(neither, picture(true, false));
    const Mask labelOnly = Difference(neither, picture(false, true));
    // Both parts must really show, since an empty mask would make the overlap count 0 and the test
    // pass for nothing.
    ASSERT_GT(poleOnly.count, 50) << "the pole is drawn";
    ASSERT_GT(labelOnly.count, 50) << "the label is drawn";
    // Counts pole pixels in the label's whole bounding box, not just on its letters, so a pole
    // passing through the gap between two letters fails too.
    int through = 0;
    for (int y = labelOnly.minY; y <= labelOnly.maxY; ++y) {
        for (int px = labelOnly.minX; px <= labelOnly.maxX; ++px) {
            through += poleOnly.set[static_cast<size_t>(y * neither.width + px)];
        }
    }
    EXPECT_EQ(through, 0) << "label " << labelOnly.minX << ".." << labelOnly.maxX << " x " << labelOnly.minY
                          << ".." << labelOnly.maxY << ", pole " << poleOnly.minX << ".." << poleOnly.maxX;
}

// The long best distance makes a much wider label than "150m", which leaves the pole less room.
INSTANTIATE_TEST_SUITE_P(Marks, MarkerLabelTest,
                         ::testing::Values(Mark{"ShowMeter", "150m"}, Mark{"BestMeter", "Best.1234567m"}),
                         [](const ::testing::TestParamInfo<Mark>& info) {
                             // GoogleTest needs unique names of letters, digits and underscores
                             // here. The pool names qualify, while the label texts would not,
                             // because of the dot in the second.
                             return std::string(info.param.pool);
                         });

}  // namespace
}  // namespace rr
