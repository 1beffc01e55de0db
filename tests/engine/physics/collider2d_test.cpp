/*
 * Runs colliders inside a real scene and checks what arrives in Box2D. Nodes are created, given
 * bodies and colliders, moved, switched off or resized. The tests then look at the fixtures a
 * collider reports, at the Box2D body that carries them, or at where a box comes to rest after
 * some steps. An unusable shape leaves the collider without fixtures and logs a line naming the
 * problem, so many checks pair an empty fixture list with a log count.
 */
#include "engine/physics/collider2d.h"

#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include "engine/core/log.h"
#include "engine/physics/capsule_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/edge_collider2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "physics_test_scene.h"

namespace eng {
namespace {

class Collider2DTest : public ::testing::Test {
  protected:
    // GoogleTest makes a new fixture object for each test, so nodes and bodies of one test do not
    // reach the next.
    PhysicsScene scene;
};

// World bounds over all fixtures of a collider. The box starts inverted, so the first Combine
// takes over the first part whole. A collider without fixtures gives back that inverted box, so
// check that there are fixtures first. The inner loop is needed because a Box2D chain has one
// child per segment, each with its own bounds.
b2AABB Bounds(const Collider2D& collider) {
    b2AABB box;
    box.lowerBound.Set(1e9f, 1e9f);
    box.upperBound.Set(-1e9f, -1e9f);
    for (b2Fixture* fixture : collider.Fixtures()) {
        const b2Transform& xf = fixture->GetBody()->GetTransform();
        for (int32 child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
            b2AABB part;
            fixture->GetShape()->ComputeAABB(&part, xf, child);
            box.Combine(part);
        }
    }
    return box;
}

// A pooled road piece: switched off, moved, switched on again comes back at its new place with the
// very same shapes, and a box lands on it there.
TEST_F(Collider2DTest, PooledStaticBodyMovesToItsNewPlaceWithoutRebuildingShapes) {
    Node& road = scene.Ground(0, 4, "Road");
    auto& edge = *road.GetComponent<EdgeCollider2D>();
    scene.Step();
    // Remembered so that the checks after reactivation can tell the same fixture and body from
    // rebuilt ones.
    b2Fixture* const fixture = edge.Fixtures().at(0);
    b2Body* const body = fixture->GetBody();

    road.SetActive(false);
    EXPECT_FALSE(body->IsEnabled());
    // The move happens while the node is inactive, and the body's position is checked before
    // another step runs. Switching the node on must therefore carry the new place to the body by
    // itself.
    road.SetLocalPosition(Vec3(50, 10, 0));
    road.SetActive(true);

    ASSERT_EQ(edge.Fixtures().size(), 1u);
    EXPECT_EQ(edge.Fixtures()[0], fixture);
    EXPECT_EQ(fixture->GetBody(), body);
    EXPECT_TRUE(body->IsEnabled());
    EXPECT_FLOAT_EQ(body->GetPosition().x, 50);
    EXPECT_FLOAT_EQ(body->GetPosition().y, 10);

    Node& box = scene.Box({50, 12});
    scene.Step(100);
    // The road now lies at y = 10 and the box rests with its centre half a metre above it, so it
    // has fallen 1.5 m from its start at 12.
    EXPECT_NEAR(box.Position().y, 10.5f, 0.02f);
}

TEST_F(Collider2DTest, StaticNodeMovedWhileActiveIsFollowedBeforeTheNextStep) {
    Node& road = scene.Ground(0, 4, "Road");
    scene.Step();
    // Nothing tells the physics about this move. The box can come to rest at 2 + 0.5 = 2.5 only if
    // the static body has followed its node.
    road.SetLocalPosition(Vec3(-30, 2, 0));
    Node& box = scene.Box({-30, 4});
    scene.Step(100);
    EXPECT_NEAR(box.Position().y, 2.5f, 0.02f);
}

TEST_F(Collider2DTest, ColliderOnAChildSitsOnTheParentsBodyAtTheChildsOffset) {
    Node& tank = scene.engine.CreateRoot("Tank");
    tank.SetLocalPosition(Vec3(1, 1, 0));
    auto& body = tank.AddComponent<Rigidbody2D>();
    body.SetGravityScale(0);
    Node& turret = tank.CreateChild("Turret");
    turret.SetLocalPosition(Vec3(2, 0, 0));
    auto& circle = turret.AddComponent<CircleCollider2D>();
    circle.SetRadius(0.5f);
    // The collider has no body on its own node and finds the one on its parent.
    EXPECT_EQ(circle.AttachedRigidbody(), &body);
    ASSERT_EQ(circle.Fixtures().size(), 1u);
    EXPECT_EQ(circle.Fixtures()[0]->GetBody(), body.Body());
    const b2AABB bounds = Bounds(circle);
    // The tank stands at (1, 1) and the turret 2 m to its right, so the circle's centre must be at
    // x = 1 + 2 = 3 and y = 1.
    EXPECT_NEAR(bounds.GetCenter().x, 3, 1e-4f);
    EXPECT_NEAR(bounds.GetCenter().y, 1, 1e-4f);
}

TEST_F(Collider2DTest, ColliderWithoutABodyGetsAStaticOneAndTheNodesScale) {
    Node& node = scene.engine.CreateRoot("Wall");
    node.SetLocalPosition(Vec3(4, 0, 0));
    node.SetLocalScale(Vec3(2, 3, 1));
    auto& box = node.AddComponent<BoxCollider2D>();
    box.SetSize({1, 1});
    box.SetOffset({0.5f, 0});
    // The static Box2D body that carries the fixture belongs to no Rigidbody2D, so callers see
    // null here although the fixture does have a body.
    EXPECT_EQ(box.AttachedRigidbody(), nullptr);
    ASSERT_EQ(box.Fixtures().size(), 1u);
    EXPECT_EQ(box.Fixtures()[0]->GetBody()->GetType(), b2_staticBody);
    const b2AABB bounds = Bounds(box);
    // The node's scale applies to the offset as well as the size: the centre is at 4 + 0.5 * 2 = 5
    // and the width is 1 * 2 = 2, which gives x from 4 to 6. The height is 1 * 3 = 3. The
    // tolerances leave room for the skin Box2D adds around polygons.
    EXPECT_NEAR(bounds.lowerBound.x, 4, 0.02f);
    EXPECT_NEAR(bounds.upperBound.x, 6, 0.02f);
    EXPECT_NEAR(bounds.upperBound.y - bounds.lowerBound.y, 3, 0.04f);
}

TEST_F(Collider2DTest, BodyAddedAfterItsColliderTakesTheColliderOver) {
    Node& node = scene.engine.CreateRoot("Late");
    auto& circle = node.AddComponent<CircleCollider2D>();
    // The collider is there first and already sits on a static body of its own. Adding the
    // Rigidbody2D must move it over, with one fixture left and not two.
    auto& body = node.AddComponent<Rigidbody2D>();
    EXPECT_EQ(circle.AttachedRigidbody(), &body);
    ASSERT_EQ(circle.Fixtures().size(), 1u);
    EXPECT_EQ(circle.Fixtures()[0]->GetBody(), body.Body());
}

TEST_F(Collider2DTest, DisabledColliderLeavesItsBodyAndComesBack) {
    scene.Ground();
    Node& box = scene.Box({0, 0.5f});
    auto& collider = *box.GetComponent<BoxCollider2D>();
    scene.Step(10);
    collider.SetEnabled(false);
    // The fixtures are gone at once, without a step in between.
    EXPECT_TRUE(collider.Fixtures().empty());
    scene.Step(30);
    // With no fixtures nothing holds the box up, so it sinks from 0.5 through the ground. This
    // also shows that the body goes on moving without its collider.
    EXPECT_LT(box.Position().y, -1.0f);
    collider.SetEnabled(true);
    EXPECT_EQ(collider.Fixtures().size(), 1u);
}

TEST_F(Collider2DTest, CapsuleIsABoxBetweenTwoCircles) {
    struct Case {
        Vec2 size;
        CapsuleDirection2D direction;
        float width;
        float height;
        // Three shapes are a box and two circles. A capsule as long as it is wide has no room for
        // a box between the circles, so {1, 1} comes out as a single circle.
        size_t shapes;
    };
    const Case cases[] = {
        {{1, 3}, CapsuleDirection2D::Vertical, 1, 3, 3},
        {{3, 1}, CapsuleDirection2D::Horizontal, 3, 1, 3},
        {{1, 1}, CapsuleDirection2D::Vertical, 1, 1, 1},
    };
    for (const Case& c : cases) {
        Node& node = scene.engine.CreateRoot("Capsule");
        auto& capsule = node.AddComponent<CapsuleCollider2D>();
        capsule.SetSize(c.size);
        capsule.SetDirection(c.direction);
        EXPECT_EQ(capsule.Fixtures().size(), c.shapes);
        const b2AABB bounds = Bounds(capsule);
        // Box2D pads polygons by a skin of 0.01.
        EXPECT_NEAR(bounds.upperBound.x - bounds.lowerBound.x, c.width, 0.03f);
        EXPECT_NEAR(bounds.upperBound.y - bounds.lowerBound.y, c.height, 0.03f);
        scene.engine.Destroy(node);
    }
}

TEST_F(Collider2DTest, BoxAndCapsuleWithoutAPositiveSizeAreLoggedAndLeftOut) {
    LogCapture log;
    Node& node = scene.engine.CreateRoot("Crate");
    auto& box = node.AddComponent<BoxCollider2D>();
    auto& capsule = node.AddComponent<CapsuleCollider2D>();
    // One size has a zero side and the other a negative one. Each assignment is checked anew, so
    // every collider logs its line twice, once per size.
    for (const Vec2 size : {Vec2(0, 1), Vec2(1, -1)}) {
        box.SetSize(size);
        capsule.SetSize(size);
        EXPECT_TRUE(box.Fixtures().empty());
        EXPECT_TRUE(capsule.Fixtures().empty());
    }
    EXPECT_EQ(log.Count("Crate: BoxCollider2D size must be positive, the box is left out"), 2);
    EXPECT_EQ(log.Count("Crate: CapsuleCollider2D size must be positive, the capsule is left out"), 2);
}

// Sizes are checked once placed, after the transforms of the node and its parents: the bounds are
// 0.01 m for the thinnest side and 10000 m for the widest span, and no point beyond 1e6 m.
TEST_F(Collider2DTest, ShapesOutsideTheirBoundsAfterTheTransformAreLoggedAndLeftOut) {
    enum Kind { Box, Circle, Capsule, Polygon, Edge };
    struct Case {
        const char* name;
        Kind kind;
        Vec3 parentScale;
        Vec3 scale;
        Vec3 position;
        // Part of the expected log line; it has to occur in exactly one line.
        const char* problem;  // nullptr: built
    };
    const Vec3 one(1, 1, 1);
    const Vec3 origin(0, 0, 0);
    // Boxes, circles and capsules keep the size they are created with. As the expected texts show,
    // a box or circle is 1 m across, so its scale is also its final size: 0.0099 falls below 0.01
    // and 10001 goes above 10000. The pairs just inside and just outside a bound differ only
    // slightly, to pin down where it lies.
    const Case cases[] = {
        {"BoxJustThickEnough", Box, one, Vec3(0.0101f, 1, 1), origin, nullptr},
        {"BoxTooThin", Box, one, Vec3(0.0099f, 1, 1), origin,
         "size after its node's transform (0.0099 to 1 m)"},
        {"BoxUnderAParentOfScaleZero", Box, Vec3(0, 1, 1), one, origin,
         "size after its node's transform (0 to"},
        {"BoxJustShortEnough", Box, Vec3(9999, 1, 1), one, origin, nullptr},
        {"BoxTooLong", Box, Vec3(10001, 1, 1), one, origin, "(1 to 10001 m) must lie within 0.01..10000"},
        {"CircleTooWide", Circle, Vec3(12000, 12000, 1), one, origin, "(12000 to 12000 m)"},
        {"CircleScaledToNothing", Circle, one, Vec3(0, 0, 1), origin, "(0 to 0 m)"},
        {"CapsuleFlattened", Capsule, one, Vec3(1, 0, 1), origin, "(0 to 0.5 m)"},
        {"CapsuleOf1e38", Capsule, one, Vec3(1e38f, 1e38f, 1), origin, "reaches beyond 1000000 m"},
        {"PolygonTooLong", Polygon, Vec3(20000, 1, 1), one, origin, "(0.01 to 20000 m)"},
        {"PolygonFlattened", Polygon, one, Vec3(1, 0, 1), origin,
         "outline needs at least 3 distinct corners"},
        {"EdgeTooLong", Edge, Vec3(20000, 1, 1), one, origin, "must lie within 0.01..10000"},
        {"BodyTooFarAway", Box, one, one, Vec3(2e6f, 0, 0), "body lies beyond 1000000 m"},
        {"BodyJustNearEnough", Box, one, one, Vec3(999000, 0, 0), nullptr},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps the count of one from picking up lines of earlier
        // cases.
        LogCapture log;
        Node& parent = scene.engine.CreateRoot("Parent");
        parent.SetLocalScale(c.parentScale);
        parent.SetLocalPosition(c.position);
        Node& node = parent.AddChild(std::make_unique<Node>("Shape"));
        node.SetLocalScale(c.scale);
        // Scales, position and body are all set before the collider is added, so the check sees
        // the final placement.
        node.AddComponent<Rigidbody2D>();
        Collider2D* collider = nullptr;
        switch (c.kind) {
            case Box:
                collider = &node.AddComponent<BoxCollider2D>();
                break;
            case Circle:
                collider = &node.AddComponent<CircleCollider2D>();
                break;
            case Capsule:
                collider = &node.AddComponent<CapsuleCollider2D>();
                break;
            case Polygon: {
                auto& polygon = node.AddComponent<PolygonCollider2D>();
                // Unlike the other shapes, polygons and edges need points before there is anything
                // to build. Both are 1 m wide here, so a parent scale of 20000 makes them 20000 m
                // long.
                polygon.SetPoints({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0, 0.5f}});
                collider = &polygon;
                break;
            }
            case Edge: {
                auto& edge = node.AddComponent<EdgeCollider2D>();
                edge.SetSurface({{-0.5f, 0}, {0.5f, 0}});
                collider = &edge;
                break;
            }
        }
        if (!c.problem) {
            EXPECT_FALSE(collider->Fixtures().empty()) << c.name;
            EXPECT_EQ(log.Count("left out"), 0) << c.name;
        } else {
            EXPECT_TRUE(collider->Fixtures().empty()) << c.name;
            EXPECT_EQ(log.Count(c.problem), 1)
                << c.name << ": " << (log.Lines().empty() ? "" : log.Lines()[0]);
        }
        // No value is checked by these steps. They run the world once with the shape built or left
        // out and once after its node is destroyed, where a dangling body or fixture could bring
        // the program down.
        scene.Step();
        scene.engine.Destroy(parent);
        scene.Step();
    }
}

TEST_F(Collider2DTest, ConcavePolygonIsSplitAndBadOutlinesAreLoggedAndLeftOut) {
    Node& node = scene.engine.CreateRoot("Shapes");
    auto& lShape = node.AddComponent<PolygonCollider2D>();
    lShape.SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    EXPECT_GE(lShape.Fixtures().size(), 2u);
    float area = 0;
    for (b2Fixture* fixture : lShape.Fixtures()) {
        b2MassData mass;
        // With a density of 1 the mass equals the area. The L is a 2 x 2 square without a 1 x 1
        // corner, so its pieces must add up to 3.
        fixture->GetShape()->ComputeMass(&mass, 1);
        area += mass.mass;
    }
    EXPECT_NEAR(area, 3, 1e-4f);

    LogCapture log;
    auto& bowtie = node.AddComponent<PolygonCollider2D>();
    // The edge from (0, 0) to (2, 2) and the edge from (2, 0) to (0, 1) cut each other at x = y =
    // 2/3.
    bowtie.SetPoints({{0, 0}, {2, 2}, {2, 0}, {0, 1}});
    EXPECT_TRUE(bowtie.Fixtures().empty());
    EXPECT_EQ(log.Count("Shapes: PolygonCollider2D outline has edges that cross"), 1);
}

TEST_F(Collider2DTest, ChainWithCoincidentPointsIsLoggedAndLeftOut) {
    LogCapture log;
    Node& node = scene.engine.CreateRoot("Road");
    auto& edge = node.AddComponent<EdgeCollider2D>();
    // The repeated point (1, 0) has the indices 1 and 2, counted from 0. It is not merged away:
    // the whole chain is dropped.
    edge.SetSurface({{0, 0}, {1, 0}, {1, 0}, {2, 0}});
    EXPECT_TRUE(edge.Fixtures().empty());
    EXPECT_EQ(log.Count("Road: EdgeCollider2D points 1 and 2 coincide"), 1);
}

TEST_F(Collider2DTest, GhostVerticesLetABoxSlideAcrossTheJoinOfTwoPieces) {
    // Two pieces of flat road meeting at x = 0, each told of its neighbour's surface.
    Node& left = scene.engine.CreateRoot("Left");
    // The last two arguments are the neighbouring points beyond the left and right ends. Without
    // them Box2D treats x = 0 as a free end of each piece, and a box sliding over it can catch on
    // the corner.
    left.AddComponent<EdgeCollider2D>().SetSurface({{-10, 0}, {0, 0}}, Vec2(-11, 0), Vec2(1, 0));
    Node& right = scene.engine.CreateRoot("Right");
    right.AddComponent<EdgeCollider2D>().SetSurface({{0, 0}, {10, 0}}, Vec2(-1, 0), Vec2(11, 0));
    Node& box = scene.Box({-3, 0.5f});
    auto& body = *box.GetComponent<Rigidbody2D>();
    // Without friction or rotation nothing but a bump at the join can change the speed of 6, so
    // the velocity check below measures the join alone.
    body.SetSharedMaterial(std::make_shared<PhysicsMaterial2D>(0.0f, 0.0f));
    body.SetFixedRotation(true);
    scene.Step(5);
    body.SetVelocity({6, 0});
    scene.Step(50);
    // From x = -3 the box must come more than 5.5 m along, which puts it well past the join.
    EXPECT_GT(box.Position().x, 2.5f);
    EXPECT_NEAR(body.Velocity().x, 6, 0.05f);
    EXPECT_NEAR(box.Position().y, 0.5f, 0.02f);
}

// Box2D chains collide on one side only, to the right of their direction. Listing the points from
// right to left makes that the upper side, so things land on the ground instead of falling through
// it.
TEST(GroundChainTest, ListsTheSurfaceRightToLeft) {
    EXPECT_EQ(EdgeCollider2D::GroundChain({{0, 0}, {1, 1}, {2, 0}}),
              (std::vector<Vec2>{{2, 0}, {1, 1}, {0, 0}}));
}

}  // namespace
}  // namespace eng
