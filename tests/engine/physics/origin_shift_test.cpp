/*
 * Checks that moving the world's origin changes coordinates but neither the simulation nor the
 * picture. The first test runs two identical engines side by side, shifts one of them midway and
 * compares the two afterwards. The second draws a scene with a sprite, a trail, particles, a line
 * and a pooled object, shifts it and compares captures from before and after. The node that holds
 * a pool, and the UI root, must keep their positions.
 */
#include "engine/physics/origin_shift.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "engine/physics/circle_collider2d.h"
#include "engine/physics/edge_collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/pool/pool_registry.h"
#include "engine/pool/spawn_pool.h"
#include "engine/render/camera.h"
#include "engine/render/interpolated.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/engine.h"
#include "engine/ui/ui_root.h"

namespace eng {
namespace {

constexpr float kFar = 10000.25f;  // where float positions are 1/1024 m apart
// Near kFar this subtraction loses nothing in float: 10000.25 - 8192 is exactly 1808.25. That is
// why the positions can be compared with EXPECT_EQ right after the shift.
const Vec3 kShift{8192, 0, 0};

// A square centred on its node, with `size` as the length of a side: Square(2) reaches from -1 to
// 1. Its two triangles share the diagonal from vertex 0 to vertex 2.
Mesh Square(float size) {
    const float h = size / 2;
    Mesh mesh;
    mesh.vertices = {{-h, -h, 0}, {h, -h, 0}, {h, h, 0}, {-h, h, 0}};
    mesh.subMeshes = {{0, 1, 2, 0, 2, 3}};
    return mesh;
}

std::unique_ptr<Node> Road() {
    auto node = std::make_unique<Node>("Road");
    node->AddComponent<Rigidbody2D>().SetBodyType(BodyType2D::Static);
    // A shallow V whose lowest point is 2 below the node, so a ball on the left side rolls towards
    // the middle.
    node->AddComponent<EdgeCollider2D>().SetSurface({{-30, 0}, {0, -2}, {30, 0}});
    return node;
}

// A ball rolling down a pooled road piece far from the origin.
struct Slope {
    // The members are bare pointers into the engine, so it must outlive the Slope. The road is
    // spawned far out while the pool's own node stays at the origin, which separates the two in
    // the checks after the shift.
    explicit Slope(Engine& engine) {
        Node& pools = engine.CreateRoot("Pools");
        pool = &engine.Service<PoolRegistry>().Create("objs", pools);
        pool->AddTemplate("Road", Road, 1);
        road = pool->Spawn("Road", Vec3(kFar, 0, 0), Quat(1, 0, 0, 0));
        ball = &engine.CreateRoot("Ball");
        // 20 to the left of the middle the road is at y = -2 * 10 / 30, about -0.67. With a radius
        // of 0.5 the ball first drops a little over 3 units and then rolls.
        ball->SetPosition({kFar - 20, 3, 0});
        body = &ball->AddComponent<Rigidbody2D>();
        ball->AddComponent<CircleCollider2D>().SetRadius(0.5f);
        ball->AddComponent<Interpolated>();
    }
    SpawnPool* pool = nullptr;
    Node* road = nullptr;
    Node* ball = nullptr;
    Rigidbody2D* body = nullptr;
};

TEST(OriginShiftTest, BodiesAndTheirNodesMoveExactlyAndTheRunGoesOnAsIfNothingMoved) {
    Engine shifted;
    Engine still;
    Slope a(shifted);
    Slope b(still);
    // Both engines get the same steps, so the shift stays the only difference between them.
    for (int i = 0; i < 60; ++i) {  // on the slope, rolling
        shifted.Tick(0.02);
        still.Tick(0.02);
    }
    const Vec3 ballBefore = a.ball->Position();
    const Vec2 speedBefore = a.body->Velocity();
    ShiftOrigin(shifted, kShift);
    EXPECT_EQ(a.ball->Position(), ballBefore - kShift);
    EXPECT_EQ(a.body->Position(), Vec2(ballBefore.x - kShift.x, ballBefore.y));
    EXPECT_EQ(a.body->Velocity(), speedBefore);
    EXPECT_EQ(a.road->Position(), Vec3(kFar, 0, 0) - kShift);
    EXPECT_EQ(a.pool->GetNode().Position(), Vec3(0, 0, 0));  // the pool's holder stays, its objects move

    for (int i = 0; i < 120; ++i) {
        shifted.Tick(0.02);
        still.Tick(0.02);
    }
    // Still on the road and rolling as its twin does (the floats round differently near the origin, a
    // few of their 1/1024 m steps after 120 steps); a ball left behind by its road would have fallen.
    const Vec3 gap = a.ball->Position() + kShift - b.ball->Position();
    EXPECT_LT(std::abs(gap.x), 0.02f);
    EXPECT_LT(std::abs(gap.y), 0.02f);
    // The road's lowest point is y = -2 and the ball's radius 0.5, so the centre of a ball lying
    // on it stays around -1.5 or higher. Below -2.5 it would be under the road.
    EXPECT_GT(a.ball->Position().y, -2.5f);
    EXPECT_NEAR(a.body->Velocity().x, b.body->Velocity().x, 0.02f);
    EXPECT_NEAR(a.body->Velocity().y, b.body->Velocity().y, 0.02f);
}

constexpr int kWidth = 270;
constexpr int kHeight = 480;
constexpr Color kBackground{0.2f, 0.4f, 0.8f, 1};

// The same picture before and after the shift: each kind of world position is drawn in its own colour.
class OriginShiftPicture : public ::testing::Test {
  protected:
    // Any two of these colours differ by a full 1 in at least one channel, and the background is
    // far from all of them, so the tolerance of 0.05 in Count cannot take one for another.
    static constexpr std::array<Color, 5> kColours{Color{1, 0, 0, 1}, Color{0, 1, 0, 1}, Color{1, 1, 0, 1},
                                                   Color{1, 1, 1, 1}, Color{1, 0, 1, 1}};

    void SetUp() override {
        render_ = &engine_.Service<RenderSystem>();
        // A failed ASSERT in SetUp makes gtest skip the test body, which could not draw without
        // the renderer.
        ASSERT_TRUE(render_->OpenHeadless(kWidth, kHeight));
        render_->SetClearColor(kBackground);
        rig_ = &engine_.CreateRoot("CameraRig");
        rig_->SetPosition({kFar, 0, 0});
        rig_->AddComponent<Interpolated>();
        Node& cameraNode = rig_->CreateChild("Main Camera");
        cameraNode.SetTag("MainCamera");
        cameraNode.SetLocalPosition({0, 0, -45});
        cameraNode.AddComponent<Camera>().SetFieldOfView(30);

        Node& sprite = engine_.CreateRoot("Sprite");
        sprite.SetPosition({kFar + 3, 4, 0});
        auto& square = sprite.AddComponent<SpriteRenderer>();
        square.SetMesh(Square(2));
        square.SetColor(kColours[0]);

        shell_ = &engine_.CreateRoot("Shell");
        auto& trail = shell_->AddComponent<TrailRenderer>();
        // The time is far longer than the test runs, so no part of the trail expires between the
        // two captures.
        trail.SetTime(1000);
        trail.SetWidth(1, 1);
        trail.SetColors(kColours[1], kColours[1]);

        Node& smoke = engine_.CreateRoot("Smoke");
        smoke.SetPosition({kFar - 4, -4, 0});
        auto& effect = smoke.AddComponent<ParticleSystem>();
        // One burst of five particles at time 0, without speed, with a lifetime of 1000 and the
        // same colour at both ends of it. The smoke therefore stands still, and a difference
        // between the captures comes from the shift.
        effect.looping = false;
        effect.rateOverTime = 0;
        effect.startSpeed = 0;
        effect.startSize = 2;
        effect.startLifetime = 1000;
        effect.duration = 1000;
        effect.bursts = {{0, 5}};
        effect.colorOverLife = {{0, kColours[2]}, {1, kColours[2]}};

        Node& mark = engine_.CreateRoot("Mark");
        auto& line = mark.AddComponent<LineRenderer>();
        const std::array<Vec3, 2> ends{Vec3(kFar + 5, -8, 0), Vec3(kFar + 5, 0, 0)};
        line.SetPositions(ends);
        line.SetWidth(0.6f, 0.6f);
        line.SetColors(kColours[3], kColours[3]);
        // The line moves with the world, not with its node (world-space points).
        mark.SetPosition({3, 0, 0});

        Node& pools = engine_.CreateRoot("Pools");
        pool_ = &engine_.Service<PoolRegistry>().Create("objs", pools);
        pool_->AddTemplate(
            "Piece",
            [] {
                auto node = std::make_unique<Node>("Piece");
                auto& piece = node->AddComponent<SpriteRenderer>();
                piece.SetMesh(Square(2));
                piece.SetColor(kColours[4]);
                return node;
            },
            1);
        pool_->Spawn("Piece", Vec3(kFar - 3, 5, 0), Quat(1, 0, 0, 0));

        ui_ = &engine_.CreateRoot("UI");
        ui_->AddComponent<UIRoot>();
        ui_->SetPosition({100, 200, 0});

        // The shell flies across the view, leaving its trail.
        for (float x = kFar - 8; x <= kFar + 8; x += 1) {
            // The shell takes 17 positions one unit apart, each followed by a tick so that the
            // trail can grow along the way.
            shell_->SetPosition({x, -1, 0});
            engine_.Tick(0.02);
        }
    }

    static int Count(const Image& image, const Color& colour) {
        int count = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const Color c = image.At(x, y);
                // The comparison yields true or false, which adds 1 or 0. Pixels blended at the
                // edge of a shape mostly miss the tolerance and are not counted.
                count += std::abs(c.r - colour.r) < 0.05f && std::abs(c.g - colour.g) < 0.05f &&
                         std::abs(c.b - colour.b) < 0.05f;
            }
        }
        return count;
    }

    Engine engine_;
    RenderSystem* render_ = nullptr;
    Node* rig_ = nullptr;
    Node* shell_ = nullptr;
    Node* ui_ = nullptr;
    SpawnPool* pool_ = nullptr;
};

TEST_F(OriginShiftPicture, EverythingInTheWorldIsDrawnWhereItWasAndTheUIStaysPut) {
    // Part of the way from one fixed step to the next, so the rig is drawn between two poses.
    engine_.Tick(0.01);
    const Image before = render_->Capture();
    ShiftOrigin(engine_, kShift);
    EXPECT_EQ(ui_->Position(), Vec3(100, 200, 0));
    EXPECT_EQ(pool_->GetNode().Position(), Vec3(0, 0, 0));
    // If the shift reached only the current pose of the rig, the camera would be drawn between the
    // old place and the new one, thousands of units from the scene.
    engine_.Tick(0.0001);  // no fixed step: drawn from the previous pose and the shifted one
    const Image after = render_->Capture();
    for (const Color& colour : kColours) {
        const int drawn = Count(before, colour);
        // Two pictures that both lack a colour would agree with each other, so each colour must
        // first be seen in the capture before the shift.
        EXPECT_GT(drawn, 40) << colour.r << colour.g << colour.b;
        // The allowed difference is a twentieth, in whole pixels, plus 2: for 100 pixels drawn it
        // is 7.
        EXPECT_NEAR(Count(after, colour), drawn, drawn / 20 + 2) << colour.r << colour.g << colour.b;
    }
    // Equal counts would not notice a shape drawn in another place, so the pictures are also
    // compared pixel by pixel.
    int differing = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Color p = before.At(x, y);
            const Color q = after.At(x, y);
            // The sum of the three channel differences is formed first and then compared with
            // 0.05, so each pixel adds 0 or 1. Of the 270 * 480 = 129,600 pixels fewer than 30 may
            // differ.
            differing += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.05f;
        }
    }
    EXPECT_LT(differing, 30);
}

}  // namespace
}  // namespace eng
