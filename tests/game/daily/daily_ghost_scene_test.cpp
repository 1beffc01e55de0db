// The daily road's ghosts in the shipped play scene, looked at on the rendered picture: each part of the
// ghost tank is the tank's own colour mixed with the ghost's, laid over what is behind it at the ghost's
// opacity; the player's tank hides it; its label is backed dark and never covers the tank; and a ghost of
// the same taps is drawn exactly where the tank is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/interpolated.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "game/daily/daily_ghosts.h"
#include "game/daily/daily_road_session.h"
#include "game/tank/role_controller.h"
#include "tests/game/flow/play_scene.h"

namespace rr {
namespace {

using Kind = DailyGhosts::Kind;

class DailyGhostScene : public PlayScene {
  protected:
    void SetUp() override {
        PlayScene::SetUp();
        render = &engine.Service<eng::RenderSystem>();
        ASSERT_TRUE(render->OpenHeadless(540, 960));
        engine.Provide<DailyRoadSession>();
        ghosts = &engine.Provide<DailyGhosts>();
        GameRunManager::_instance->StartDailyRoad();
        Run(0.5);
    }

    eng::Node& Tank() { return RoleController::_instance->GetNode(); }
    // The tank at rest where it waits for the first tap, its rocking stopped.
    GhostPose StillTank() {
        engine.Service<eng::Tweens>().Kill(&Tank());
        Run(0.1);
        const eng::Quat q = Tank().Rotation();
        return {Tank().Position().x, Tank().Position().y, q.z, q.w};
    }
    void ShowAt(Kind kind, const GhostPose& pose) {
        GhostTrack track;
        track.Record(pose);
        ghosts->Show(kind, track, 37);
        ASSERT_TRUE(ghosts->Showing(kind));
    }
    // One frame drawn with its ghosts (`with`), then the same frame drawn again without them.
    void DrawWithAndWithout() {
        Frame();
        with = render->Capture();
        render->Render();
        without = render->Capture();
    }
    // The picture's pixel (column, row from the top) at a world point on the ghosts' plane.
    std::pair<int, int> PixelAt(const eng::Vec3& world) const {
        const eng::Vec3 screen = eng::FindMainCamera(engine)->WorldToScreenPoint(world);
        return {static_cast<int>(std::floor(screen.x)),
                with.height - 1 - static_cast<int>(std::floor(screen.y))};
    }
    eng::Vec3 WorldAtPixel(int column, int row, float depth) const {
        const eng::Vec3 screen(static_cast<float>(column) + 0.5f,
                               static_cast<float>(with.height - 1 - row) + 0.5f, depth);
        return eng::FindMainCamera(engine)->ScreenToWorldPoint(screen);
    }

    eng::RenderSystem* render = nullptr;
    DailyGhosts* ghosts = nullptr;
    eng::Image with, without;
};

bool Inside(const eng::Vec2& p, const eng::Vec2& a, const eng::Vec2& b, const eng::Vec2& c) {
    const auto cross = [](const eng::Vec2& o, const eng::Vec2& u, const eng::Vec2& v) {
        return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x);
    };
    const float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
    return (d1 > 0 && d2 > 0 && d3 > 0) || (d1 < 0 && d2 < 0 && d3 < 0);
}

struct PartShape {
    int order;
    eng::Color color;                // the ghost's, opacity included
    std::vector<eng::Vec2> corners;  // world triangles, in threes
};

// The ghost's parts as a player sees them: tank 0's body at `pose`, each part's colour mixed with the
// ghost's colour by the tint share, at the ghost's opacity, in the order they are drawn.
std::vector<PartShape> GhostShapes(const eng::Node& tank, const GhostPose& pose, const eng::Color& tint) {
    std::vector<eng::SpriteRenderer*> parts;
    RoleController::_instance->objTanks[0]->GetComponentsInChildren(parts, true);
    const float c = pose.qw * pose.qw - pose.qz * pose.qz;
    const float s = 2 * pose.qw * pose.qz;
    std::vector<PartShape> shapes;
    for (const eng::SpriteRenderer* part : parts) {
        eng::Mat4 local(1);
        for (const eng::Node* n = &part->GetNode(); n != &tank; n = n->Parent()) {
            local = n->LocalMatrix() * local;
        }
        const eng::Color own = part->GetColor();
        const float k = DailyGhosts::kTintShare;
        PartShape shape{part->OrderInLayer(),
                        {own.r + (tint.r - own.r) * k, own.g + (tint.g - own.g) * k,
                         own.b + (tint.b - own.b) * k, own.a * DailyGhosts::kOpacity},
                        {}};
        for (int index : part->Indices()) {
            const eng::Vec3 v(local * eng::Vec4(part->GetMesh().vertices[static_cast<size_t>(index)], 1));
            shape.corners.emplace_back(pose.x + c * v.x - s * v.y, pose.y + s * v.x + c * v.y);
        }
        shapes.push_back(std::move(shape));
    }
    std::stable_sort(shapes.begin(), shapes.end(),
                     [](const PartShape& a, const PartShape& b) { return a.order < b.order; });
    return shapes;
}

float Channel(const eng::Color& c, int i) {
    return i == 0 ? c.r : i == 1 ? c.g : c.b;
}

TEST_F(DailyGhostScene, EachGhostIsTheTanksShapeInItsOwnColourLaidSeeThroughOverTheRoad) {
    const GhostPose still = StillTank();
    struct Case {
        Kind kind;
        eng::Color tint;
        GhostPose pose;
    };
    const float quarter = std::sqrt(0.5f);
    const Case cases[] = {
        {Kind::OwnBest, DailyGhosts::kOwnBestColor, {still.x + 6, still.y + 1.5f, 0, 1}},
        {Kind::Leader,
         DailyGhosts::kLeaderColor,
         {still.x + 5, still.y - 1, quarter * 0.5f, std::sqrt(1 - 0.125f)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        ghosts->BeginRun();
        ShowAt(c.kind, c.pose);
        DrawWithAndWithout();
        const std::vector<PartShape> shapes = GhostShapes(Tank(), c.pose, c.tint);
        const float depth = eng::FindMainCamera(engine)->WorldToScreenPoint({c.pose.x, c.pose.y, 0}).z;
        int covered = 0;
        int changed = 0;
        // Every third pixel of the ghost's box up to its label: what is laid over it is what the parts
        // there give.
        const float labelBottom = ghosts->LabelPoint(c.kind).y - 0.3f;
        const auto [left, high] = PixelAt({c.pose.x - 3.5f, labelBottom, 0});
        const auto [right, low] = PixelAt({c.pose.x + 3.5f, c.pose.y - 2.5f, 0});
        for (int row = high; row <= low; row += 3) {
            for (int column = left; column <= right; column += 3) {
                const eng::Vec3 at = WorldAtPixel(column, row, depth);
                eng::Color expected = without.At(column, row);
                int layers = 0;
                for (const PartShape& shape : shapes) {
                    for (size_t i = 0; i + 2 < shape.corners.size(); i += 3) {
                        if (Inside({at.x, at.y}, shape.corners[i], shape.corners[i + 1],
                                   shape.corners[i + 2])) {
                            const float a = shape.color.a;
                            expected = {shape.color.r * a + expected.r * (1 - a),
                                        shape.color.g * a + expected.g * (1 - a),
                                        shape.color.b * a + expected.b * (1 - a), 1};
                            ++layers;
                            break;
                        }
                    }
                }
                covered += layers > 0 ? 1 : 0;
                const eng::Color got = with.At(column, row);
                changed += got == without.At(column, row) ? 0 : 1;
                // A pixel on a triangle's very edge may go either way.
                bool edge = false;
                for (int dr = -1; dr <= 1 && !edge; ++dr) {
                    for (int dc = -1; dc <= 1 && !edge; ++dc) {
                        const eng::Vec3 near = WorldAtPixel(column + dc, row + dr, depth);
                        int nearLayers = 0;
                        for (const PartShape& shape : shapes) {
                            for (size_t i = 0; i + 2 < shape.corners.size(); i += 3) {
                                if (Inside({near.x, near.y}, shape.corners[i], shape.corners[i + 1],
                                           shape.corners[i + 2])) {
                                    ++nearLayers;
                                    break;
                                }
                            }
                        }
                        edge = nearLayers != layers;
                    }
                }
                if (edge) {
                    continue;
                }
                for (int k = 0; k < 3; ++k) {
                    EXPECT_NEAR(Channel(got, k), Channel(expected, k), (1.5f + layers) / 255)
                        << "pixel " << column << "," << row << " under " << layers << " parts";
                }
            }
        }
        EXPECT_GT(covered, 100) << "the ghost is hardly in the box";
        EXPECT_EQ(changed, covered);
    }
}

TEST_F(DailyGhostScene, TheLabelIsDarkBackedAndInkedInTheGhostsColour) {
    const GhostPose still = StillTank();
    ShowAt(Kind::Leader, {still.x + 6, still.y + 1, 0, 1});
    DrawWithAndWithout();
    const eng::Vec3 point = ghosts->LabelPoint(Kind::Leader);
    EXPECT_FLOAT_EQ(point.y, still.y + 1 + DailyGhosts::kLabelLift + 1.4f * DailyGhosts::kLabelSize);
    // Inside the backing's padding, below the line and in all four corners: the road or sky at half
    // brightness.
    const eng::Vec2 size = render->MeasureText("LEADER 37 m", DailyGhosts::kLabelSize, eng::FontWeight::Bold);
    const float in = 0.15f - 0.07f;  // the padding less a little
    const float left = point.x - size.x / 2 - in, right = point.x + size.x / 2 + in;
    const float bottom = point.y - in, top = point.y + size.y + in;
    const eng::Vec2 backedPoints[] = {
        {point.x, point.y - 0.07f}, {left, bottom}, {right, bottom}, {left, top}, {right, top}};
    for (const eng::Vec2& p : backedPoints) {
        SCOPED_TRACE(testing::Message() << p.x - point.x << ", " << p.y - point.y);
        const auto [px, py] = PixelAt({p.x, p.y, point.z});
        const eng::Color behind = without.At(px, py);
        const eng::Color backed = with.At(px, py);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(Channel(backed, k), Channel(behind, k) * 0.5f, 1.5f / 255);
        }
    }
    // Ink along the line's middle: the leader's gold.
    int inked = 0;
    const auto [lx, ly] = PixelAt({point.x, point.y + DailyGhosts::kLabelSize * 0.45f, point.z});
    for (int column = lx - 60; column <= lx + 60; ++column) {
        const eng::Color c = with.At(column, ly);
        inked += std::fabs(c.r - DailyGhosts::kLeaderColor.r) < 0.05f &&
                         std::fabs(c.g - DailyGhosts::kLeaderColor.g) < 0.05f &&
                         std::fabs(c.b - DailyGhosts::kLeaderColor.b) < 0.05f
                     ? 1
                     : 0;
    }
    EXPECT_GT(inked, 5);
}

// Wherever the ghost is, no pixel of the player's tank changes: the ghost is behind it, and a label that
// would cover it goes above it.
TEST_F(DailyGhostScene, NeitherTheGhostNorItsLabelCoversThePlayersTank) {
    const GhostPose still = StillTank();
    const GhostPose offsets[] = {{0, 0, 0, 0}, {0, -0.5f, 0, 0}, {1.5f, -1.5f, 0, 0}, {-2.5f, 0.7f, 0, 0}};
    for (const GhostPose& offset : offsets) {
        SCOPED_TRACE(std::to_string(offset.x) + "," + std::to_string(offset.y));
        ShowAt(Kind::OwnBest, {still.x + offset.x, still.y + offset.y, still.qz, still.qw});
        DrawWithAndWithout();
        RoleController::_instance->objTanks[0]->SetActive(false);
        render->Render();
        const eng::Image noTank = render->Capture();
        RoleController::_instance->objTanks[0]->SetActive(true);
        int tankPixels = 0;
        int ghostPixels = 0;
        for (int row = 0; row < with.height; ++row) {
            for (int column = 0; column < with.width; ++column) {
                if (!(without.At(column, row) == noTank.At(column, row))) {
                    ++tankPixels;
                    ASSERT_EQ(with.At(column, row), without.At(column, row)) << column << "," << row;
                } else if (!(with.At(column, row) == without.At(column, row))) {
                    ++ghostPixels;
                }
            }
        }
        EXPECT_GT(tankPixels, 500);
        EXPECT_GT(ghostPixels, 300) << "the label, at least, shows";
    }
}

// The label goes above the tank when it would cross the box around it, and stays over its ghost when it
// would not, by the box's edges.
TEST_F(DailyGhostScene, ALabelIsLiftedAboveTheTankOnlyWhenItWouldCrossIt) {
    const GhostPose still = StillTank();
    const float lift = DailyGhosts::kLabelLift;
    const float size = DailyGhosts::kLabelSize;
    const float top = DailyGhosts::kTankTop;
    const float bottom = DailyGhosts::kTankBottom;
    const float half = DailyGhosts::kTankHalfWidth;
    struct Case {
        float dx, dy;
        bool lifted;
    };
    const Case cases[] = {
        {0, 0, false},  // the label starts at the box's top already
        {0, -0.01f, true},
        {half - 0.01f, -1, true},
        {half + 0.01f, -1, false},
        {-(half - 0.01f), -1, true},
        {-(half + 0.01f), -1, false},
        {0, -bottom - lift - size + 0.01f, true},
        {0, -bottom - lift - size - 0.01f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        ShowAt(Kind::OwnBest, {still.x + c.dx, still.y + c.dy, 0, 1});
        Frame();
        const float y = c.lifted ? still.y + top : still.y + c.dy + lift;
        EXPECT_NEAR(ghosts->LabelPoint(Kind::OwnBest).y, y, 1e-4f);
        EXPECT_NEAR(ghosts->LabelPoint(Kind::OwnBest).x, still.x + c.dx, 1e-4f);
    }
    // The leader's label keeps a lane above the player's own, lifted or not.
    const float lane = 1.4f * size;
    for (const Case& c : {Case{0, -2, true}, Case{0, -0.5f, false}, Case{6, -2, false}}) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        ShowAt(Kind::Leader, {still.x + c.dx, still.y + c.dy, 0, 1});
        Frame();
        const float y = c.lifted ? still.y + top + lane : still.y + c.dy + lift + lane;
        EXPECT_NEAR(ghosts->LabelPoint(Kind::Leader).y, y, 1e-4f);
    }
}

// The daily road gone, its ghosts go with it and nothing of them is drawn, until a new road is laid and
// given its ghosts again.
TEST_F(DailyGhostScene, WhenTheRoadEndsItsGhostsAreGoneFromThePicture) {
    const GhostPose still = StillTank();
    ghosts->BeginRun();
    ShowAt(Kind::OwnBest, {still.x + 6, still.y + 1.5f, 0, 1});
    ShowAt(Kind::Leader, {still.x + 5, still.y - 1, 0, 1});
    ghosts->EndRun();
    EXPECT_FALSE(ghosts->Showing(Kind::OwnBest));
    EXPECT_FALSE(ghosts->Showing(Kind::Leader));
    DrawWithAndWithout();
    EXPECT_EQ(with.rgba, without.rgba);
    // Shown after the road is gone, a ghost waits for the next road.
    GhostTrack track;
    track.Record({still.x + 5, still.y, 0, 1});
    ghosts->Show(Kind::Leader, track, 1);
    EXPECT_FALSE(ghosts->Showing(Kind::Leader));
}

// A ghost following the very poses the tank has taken so far is drawn where the tank is drawn, frame
// after frame, between fixed steps too.
TEST_F(DailyGhostScene, AGhostOfTheSameStepsIsDrawnWhereTheTankIs) {
    const auto ground = OpenGround();
    ASSERT_TRUE(ground);
    Click(*ground);
    ASSERT_TRUE(RoleController::_instance->bIsStart);
    int compared = 0;
    for (int frame = 0; frame < 40; ++frame) {
        Frame();
        if (ghosts->LiveSteps() < 3) {
            continue;
        }
        ghosts->Show(Kind::OwnBest, ghosts->LiveTrack(), 1);
        const GhostPose drawn = ghosts->DrawnPose(Kind::OwnBest);
        const eng::Vec3 tank(eng::DrawWorldMatrix(Tank(), engine.GetTime().interpolation)[3]);
        EXPECT_NEAR(drawn.x, tank.x, 1e-4f) << "frame " << frame;
        EXPECT_NEAR(drawn.y, tank.y, 1e-4f) << "frame " << frame;
        ++compared;
    }
    EXPECT_GT(compared, 30);
    EXPECT_EQ(ghosts->LiveSteps(), static_cast<int64_t>(ghosts->LiveTrack().Size()));
    // The tank has moved on: the comparison was not of a tank at rest.
    EXPECT_GT(ghosts->LiveTrack()[ghosts->LiveTrack().Size() - 1].x - ghosts->LiveTrack()[0].x, 2.0f);
}

}  // namespace
}  // namespace rr
