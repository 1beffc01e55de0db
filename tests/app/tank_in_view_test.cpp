/*
 * Checks how the share of run frames with the tank in view is counted, and the two ground boxes
 * that the count compares. The first tests feed hand-made boxes to TankInView and read back its
 * counts and report line. The scene tests then compare ViewOnGround and TankBodyBox with the same
 * shapes worked out by trigonometry.
 */
#include "app/tank_in_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/capsule_collider2d.h"
#include "engine/render/camera.h"
#include "game/tank/tank_test_scene.h"

namespace rr {
namespace {

const GroundBox kView{{-10, -20}, {10, 20}};
const GroundBox kInside{{-1, -1}, {1, 1}};
// Each of the out boxes straddles one edge of kView: this one spans x 9 to 11 across the edge at
// 10. Being partly visible is not enough to count as in view.
const GroundBox kOutRight{{9, 0}, {11, 1}};
const GroundBox kOutTop{{0, 19}, {1, 21}};
const GroundBox kOutLeft{{-11, 0}, {-9, 1}};

// One frame of a session: a run frame with the tank's box, or a frame between runs.
struct Step {
    bool inRun;
    GroundBox tank;
};
const Step kInRun{true, kInside};
const Step kRight{true, kOutRight};
const Step kTop{true, kOutTop};
const Step kLeft{true, kOutLeft};
const Step kBetween{false, {}};

// In each case `counted` and `leftOut` add up to the run frames, and `inView` is the part of
// `counted` that was fully visible.
struct CoverageCase {
    std::string name;
    std::vector<Step> steps;
    int64_t inView;
    int64_t counted;
    int64_t leftOut;
};

class TankInViewCoverageTest : public ::testing::TestWithParam<CoverageCase> {};

TEST_P(TankInViewCoverageTest, CountsRunFramesAndLeavesOutTheEndBehindTheLeftEdge) {
    const CoverageCase& c = GetParam();
    TankInView coverage;
    for (const Step& step : c.steps) {
        // OutsideRun is what closes a run, so a case without a final kBetween leaves its last run
        // open.
        step.inRun ? coverage.RunFrame(step.tank, kView) : coverage.OutsideRun();
    }
    EXPECT_EQ(coverage.InView(), c.inView);
    EXPECT_EQ(coverage.Counted(), c.counted);
    EXPECT_EQ(coverage.LeftOut(), c.leftOut);
}

// Frames behind the left edge are left out only if the run ends there. In
// LeftOutOnlyAtTheEndOfEachRun the opening kLeft is followed by a frame in view and stays counted;
// the one closing the first run and the two closing the second are left out, giving 3 counted and
// 3 left out. SessionStoppedWhileBehind never closes its run, so all 3 frames count.
INSTANTIATE_TEST_SUITE_P(
    Sessions, TankInViewCoverageTest,
    ::testing::Values(
        CoverageCase{
            "FramesBetweenRunsCountForNothing", {kBetween, kInRun, kInRun, kBetween, kBetween}, 2, 2, 0},
        CoverageCase{"OutOverTheRightOrTopEdge", {kInRun, kRight, kTop, kInRun, kBetween}, 2, 4, 0},
        CoverageCase{"RunEndedBehindTheLeftEdge", {kInRun, kInRun, kLeft, kLeft, kLeft, kBetween}, 2, 2, 3},
        CoverageCase{"BackFromBehindTheLeftEdge", {kInRun, kLeft, kLeft, kInRun, kBetween}, 2, 4, 0},
        CoverageCase{"LeftOutOnlyAtTheEndOfEachRun",
                     {kLeft, kInRun, kLeft, kBetween, kInRun, kLeft, kLeft, kBetween},
                     2,
                     3,
                     3},
        CoverageCase{"SessionStoppedWhileBehind", {kInRun, kLeft, kLeft}, 1, 3, 0}),
    [](const auto& info) { return info.param.name; });

TEST(TankInViewTest, AnEdgeTouchingTheViewCountsAsInside) {
    TankInView coverage;
    coverage.RunFrame(kView, kView);
    EXPECT_EQ(coverage.InView(), 1);
}

TEST(TankInViewTest, ReportLineRoundsDownSoItNeverReadsBetter) {
    struct Case {
        int inView;
        int out;
        const char* line;
    };
    // 1999 of 2000 is 99.95 %, which rounding to nearest could show as 100.0. 989 of 1000 is
    // exactly 98.9 and must not slip to 98.8.
    const Case cases[] = {
        {1999, 1, "bench: tank in view: 99.9 % of run frames\n"},  // 99.95
        {989, 11, "bench: tank in view: 98.9 % of run frames\n"},  // 98.9
        {1, 0, "bench: tank in view: 100.0 % of run frames\n"},
        {0, 3, "bench: tank in view: 0.0 % of run frames\n"},
    };
    for (const Case& c : cases) {
        TankInView coverage;
        for (int i = 0; i < c.inView; ++i) {
            coverage.RunFrame(kInside, kView);
        }
        for (int i = 0; i < c.out; ++i) {
            coverage.RunFrame(kOutRight, kView);
        }
        EXPECT_EQ(coverage.Format(), c.line) << c.inView << " of " << c.inView + c.out;
    }
    // With no frames there is no share to work out, so the report has its own wording.
    EXPECT_EQ(TankInView().Format(), "bench: tank in view: no run frames\n");
}

using TankInViewSceneTest = TankScene;

TEST_F(TankInViewSceneTest, ViewIsTheGroundUnderTheScreenCorners) {
    const eng::Camera& camera = *rig->MainCamera();
    const GroundBox view = ViewOnGround(camera);
    // Half the visible height at a distance d is d * tan(fov / 2), and the width follows from the
    // pixel aspect ratio. The expected box is centred on the origin.
    const float halfHeight = CameraFllowX::kCameraDistance * std::tan(glm::radians(camera.FieldOfView() / 2));
    const float halfWidth =
        halfHeight * static_cast<float>(camera.PixelWidth()) / static_cast<float>(camera.PixelHeight());
    EXPECT_NEAR(view.max.x, halfWidth, 1e-4f * halfWidth);
    EXPECT_NEAR(view.min.x, -halfWidth, 1e-4f * halfWidth);
    EXPECT_NEAR(view.max.y, halfHeight, 1e-4f * halfHeight);
    EXPECT_NEAR(view.min.y, -halfHeight, 1e-4f * halfHeight);
}

TEST_F(TankInViewSceneTest, BodyBoxTurnsWithTheTank) {
    tank->SetEnabled(false);  // no rocking: the tilt stays where it is put
    const eng::Vec2 half = tank->col->Size() * 0.5f;
    const eng::Vec2 offset = tank->col->Offset();
    for (const float tilt : {0.0f, 15.0f, 90.0f}) {
        tank->GetNode().SetEulerAngles({0, 0, tilt});
        const float c = std::cos(glm::radians(tilt));
        const float s = std::sin(glm::radians(tilt));
        // The collider's offset turns with the tank before it is added to the position: at 90
        // degrees an offset (x, y) becomes (-y, x).
        const eng::Vec2 centre =
            eng::Vec2(-10, 0) + eng::Vec2(offset.x * c - offset.y * s, offset.x * s + offset.y * c);
        // Half size of the upright box around the turned one. At 0 degrees it is `half` itself, at
        // 90 the two sides swap; the absolute values keep both terms positive.
        const eng::Vec2 extent(half.x * std::abs(c) + half.y * std::abs(s),
                               half.x * std::abs(s) + half.y * std::abs(c));
        const GroundBox box = TankBodyBox(*tank);
        EXPECT_NEAR(box.min.x, centre.x - extent.x, 1e-4f) << tilt;
        EXPECT_NEAR(box.max.x, centre.x + extent.x, 1e-4f) << tilt;
        EXPECT_NEAR(box.min.y, centre.y - extent.y, 1e-4f) << tilt;
        EXPECT_NEAR(box.max.y, centre.y + extent.y, 1e-4f) << tilt;
    }
}

}  // namespace
}  // namespace rr
