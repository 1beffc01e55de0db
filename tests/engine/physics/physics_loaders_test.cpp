/*
 * Feeds JSON descriptions of components through the registered physics loaders and checks what
 * each one yields on a node. Load finds the loader by type name, wraps the JSON in a reader that
 * carries a file name and a path, and casts the result to the expected class. The tests then read
 * the values back through getters and Box2D objects or, for bad input, count the messages in the
 * captured log. Components loaded within one test share a single node and engine, so a material
 * named by one load can be found by a later one.
 */
#include "engine/physics/physics_loaders.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/capsule_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/edge_collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/engine.h"

namespace eng {
namespace {

class PhysicsLoadersTest : public ::testing::Test {
  protected:
    // Runs after the members below are built, so the registry, the engine and the node already
    // exist here. The loaders must be registered before Load can find any of them.
    PhysicsLoadersTest() {
        RegisterPhysicsLoaders(registry_);
        engine_.Provide<PhysicsWorld>();
    }

    // Returns null when no loader has that name, when the loader yields nothing, or when the
    // component is not a T. Tests that expect success therefore need ASSERT_NE before they use the
    // pointer.
    template <typename T>
    T* Load(const std::string& type, const nlohmann::json& json) {
        const ComponentLoader* loader = registry_.Find(type);
        EXPECT_NE(loader, nullptr) << type;
        // EXPECT_NE records the failure but does not leave the function, so this check keeps the
        // null loader from being dereferenced below.
        if (!loader) {
            return nullptr;
        }
        // The file name given here is what the bad-value test counts in the log to find every
        // report made for this component.
        FieldReader fields(json, "tank.json", "/objects/0/components/0");
        LoadContext context(&engine_);
        // A null result stays null through the cast. With T as Component the cast accepts a
        // component of whatever class, which the bad-value table relies on.
        return dynamic_cast<T*>((*loader)(node_, fields, context));
    }

    ComponentRegistry registry_;
    Engine engine_;
    // Initialised from engine_, so it must stay declared after it: members are built in
    // declaration order.
    Node& node_ = engine_.CreateRoot("Tank");
};

TEST_F(PhysicsLoadersTest, RigidbodyTakesEveryField) {
    // Each value is chosen by hand and read back below. The JSON holds doubles and integers while
    // the getters give floats, hence the float comparisons.
    auto* body = Load<Rigidbody2D>("Rigidbody2D", {{"bodyType", "kinematic"},
                                                   {"mass", 2.5},
                                                   {"linearDrag", 0.3},
                                                   {"angularDrag", 0.7},
                                                   {"gravityScale", 0},
                                                   {"fixedRotation", true},
                                                   {"sleepingAllowed", false},
                                                   {"material", {{"friction", 0.1}, {"bounciness", 0.6}}}});
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->BodyType(), BodyType2D::Kinematic);
    EXPECT_FLOAT_EQ(body->Mass(), 2.5f);
    EXPECT_FLOAT_EQ(body->LinearDrag(), 0.3f);
    EXPECT_FLOAT_EQ(body->AngularDrag(), 0.7f);
    EXPECT_FLOAT_EQ(body->GravityScale(), 0);
    EXPECT_TRUE(body->FixedRotation());
    EXPECT_FALSE(body->SleepingAllowed());
    // An inline material object without a name still gives the body a material of its own to read
    // from.
    ASSERT_NE(body->SharedMaterial(), nullptr);
    EXPECT_FLOAT_EQ(body->SharedMaterial()->Friction(), 0.1f);
    EXPECT_FLOAT_EQ(body->SharedMaterial()->Bounciness(), 0.6f);
    // Looks past the component at the Box2D body, so a type that was stored but not passed on
    // would fail here.
    EXPECT_EQ(body->Body()->GetType(), b2_kinematicBody);
}

TEST_F(PhysicsLoadersTest, NamedMaterialsAreSharedAndLookedUp) {
    // The body must load first: its object form introduces the name together with the friction,
    // and the capsule then refers to it by the plain string. A string that names no known material
    // is an error, as the table of bad values shows.
    auto* body =
        Load<Rigidbody2D>("Rigidbody2D", {{"material", {{"name", "phmTankRun"}, {"friction", 0.2}}}});
    auto* capsule = Load<CapsuleCollider2D>("CapsuleCollider2D", {{"material", "phmTankRun"}});
    ASSERT_NE(body, nullptr);
    ASSERT_NE(capsule, nullptr);
    // Compares identity, not contents: both components must hold the same material object, and the
    // world must return that one too for the name.
    EXPECT_EQ(body->SharedMaterial(), capsule->SharedMaterial());
    EXPECT_EQ(engine_.Service<PhysicsWorld>().Material("phmTankRun"), body->SharedMaterial());
}

TEST_F(PhysicsLoadersTest, CollidersTakeTheirShapes) {
    // nlohmann reads nested braces as an object only if every element is a pair that starts with a
    // string. The outer list therefore becomes an object, while {2, 0.8} becomes an array of two
    // numbers.
    auto* capsule = Load<CapsuleCollider2D>("CapsuleCollider2D", {{"size", {2, 0.8}},
                                                                  {"direction", "horizontal"},
                                                                  {"isTrigger", true},
                                                                  {"offset", {0, 0.1}},
                                                                  {"density", 2}});
    ASSERT_NE(capsule, nullptr);
    EXPECT_EQ(capsule->Size(), Vec2(2, 0.8f));
    EXPECT_EQ(capsule->Direction(), CapsuleDirection2D::Horizontal);
    EXPECT_TRUE(capsule->IsTrigger());
    EXPECT_EQ(capsule->Offset(), Vec2(0, 0.1f));
    EXPECT_FLOAT_EQ(capsule->Density(), 2);
    // One capsule component is backed by three Box2D fixtures, so code that walks the fixtures
    // must not expect a single one.
    EXPECT_EQ(capsule->Fixtures().size(), 3u);

    auto* circle = Load<CircleCollider2D>("CircleCollider2D", {{"radius", 0.3}});
    ASSERT_NE(circle, nullptr);
    EXPECT_FLOAT_EQ(circle->Radius(), 0.3f);
    auto* box = Load<BoxCollider2D>("BoxCollider2D", {{"size", {3, 1}}});
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Size(), Vec2(3, 1));
    auto* polygon = Load<PolygonCollider2D>("PolygonCollider2D", {{"points", {{0, 0}, {1, 0}, {0, 1}}}});
    ASSERT_NE(polygon, nullptr);
    EXPECT_EQ(polygon->Points().size(), 3u);

    // The surface is written from left to right, and the ghost point lies one unit beyond its
    // right end.
    auto* road = Load<EdgeCollider2D>("EdgeCollider2D",
                                      {{"surface", {{0, 0}, {5, 1}, {10, 0}}}, {"rightGhost", {11, 0}}});
    ASSERT_NE(road, nullptr);
    // The points are kept in reverse, from x = 10 back to x = 0. A Box2D chain is solid on the
    // right-hand side of its winding, and for a line running towards negative x that side faces
    // up.
    EXPECT_EQ(road->Points(), (std::vector<Vec2>{{10, 0}, {5, 1}, {0, 0}}));
    ASSERT_EQ(road->Fixtures().size(), 1u);
    // The previous vertex is a member of b2ChainShape and not of the base shape, so the cast is
    // needed; it holds because an edge collider's single fixture carries a chain.
    auto* chain = static_cast<b2ChainShape*>(road->Fixtures()[0]->GetShape());
    // After the reversal the chain starts at x = 10, so the right ghost at x = 11 comes before the
    // first point and becomes the previous vertex, not the next one.
    EXPECT_FLOAT_EQ(chain->m_prevVertex.x, 11);
}

TEST_F(PhysicsLoadersTest, BadValuesAreReportedOnceAndTheComponentSkipped) {
    struct Case {
        const char* type;
        nlohmann::json fields;
        // A part of the expected message is enough, which is why some rows give just the field's
        // name and others the whole text.
        const char* message;
    };
    // The mass rows step just outside the range on both sides, 0.0009 and 10001. 1e38 still fits a
    // float and fails on the range alone, while 1e39 exceeds the largest float, about 3.4e38, and
    // so is reported as not finite. The empty braces make a null JSON value, not an empty object,
    // and the polygon must still report its missing list.
    const Case cases[] = {
        {"Rigidbody2D", {{"bodyType", "floating"}}, "bodyType"},
        {"Rigidbody2D", {{"mass", -1}}, "mass: must lie within 0.001..10000, found -1"},
        {"Rigidbody2D", {{"mass", 0.0009}}, "mass: must lie within 0.001..10000, found 0.0009"},
        {"Rigidbody2D", {{"mass", 10001}}, "mass: must lie within 0.001..10000, found 10001"},
        {"Rigidbody2D", {{"mass", 1e38}}, "mass: must lie within 0.001..10000, found 1e+38"},
        {"Rigidbody2D", {{"linearDrag", 1001}}, "linearDrag: must lie within 0..1000"},
        {"Rigidbody2D", {{"angularDrag", -0.1}}, "angularDrag: must lie within 0..1000"},
        {"Rigidbody2D", {{"gravityScale", -101}}, "gravityScale: must lie within -100..100"},
        {"Rigidbody2D", {{"material", {{"bounciness", 1.5}}}}, "material/bounciness: must lie within 0..1"},
        {"Rigidbody2D", {{"material", {{"friction", 11}}}}, "material/friction: must lie within 0..10"},
        {"BoxCollider2D", {{"density", 10001}}, "density: must lie within 0..10000"},
        {"EdgeCollider2D", {{"points", {{0, 0}, {1e39, 0}}}}, "points: points must be finite numbers"},
        {"Rigidbody2D", {{"gravityScale", "seven"}}, "gravityScale"},
        {"Rigidbody2D", {{"material", "phmNowhere"}}, "unknown physics material 'phmNowhere'"},
        {"CircleCollider2D", {{"radius", 0}}, "radius: must be positive"},
        {"BoxCollider2D", {{"size", {1, -1}}}, "size: must be positive in x and y"},
        {"CapsuleCollider2D", {{"direction", "diagonal"}}, "direction"},
        {"PolygonCollider2D", {{"points", {{0, 0}, {1}}}}, "points: must be a list of [x, y] points"},
        {"PolygonCollider2D", {}, "points: missing list of [x, y] points"},
        {"EdgeCollider2D", {{"surface", {{0, 0}}}}, "surface: needs at least 2 points"},
        {"EdgeCollider2D", {{"points", {{0, 0}, {1, 0}}}, {"surface", {{0, 0}, {1, 0}}}}, "needs either"},
        {"Rigidbody2D",
         {{"bodyType", "floating"}},
         "bodyType: must be \"dynamic\", \"kinematic\" or \"static\", not \"floating\""},
        {"CapsuleCollider2D",
         {{"direction", "diagonal"}},
         "direction: must be \"vertical\" or \"horizontal\", not \"diagonal\""},
        {"PolygonCollider2D", {{"points", {{0, 0}, {1, 0}}}}, "points: needs at least 3 points"},
        {"EdgeCollider2D", {{"points", {{0, 0}}}}, "points: needs at least 2 points"},
        {"EdgeCollider2D", {{"surface", 3}}, "surface: must be a list of [x, y] points"},
        {"CircleCollider2D", {{"radius", -0.5}}, "radius: must be positive"},
        {"CapsuleCollider2D", {{"size", {0, 1}}}, "size: must be positive in x and y"},
        {"BoxCollider2D", {{"isTrigger", 1}}, "isTrigger: expected boolean, found number 1"},
        {"BoxCollider2D", {{"offset", {1}}}, "offset: expected [x, y], found array"},
        {"BoxCollider2D", {{"material", 4}}, "material: expected object, found number 4"},
        {"BoxCollider2D", {{"density", -0.01}}, "density: must lie within 0..10000, found -0.01"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each row, so the counts below start from zero and hold nothing from
        // earlier rows.
        LogCapture log;
        const size_t before = node_.Components().size();
        EXPECT_EQ(Load<Component>(c.type, c.fields), nullptr) << c.type << " " << c.fields.dump();
        // A refused component must not stay behind on the node half set up.
        EXPECT_EQ(node_.Components().size(), before);
        EXPECT_EQ(log.Count(c.message), 1) << c.type << " " << c.fields.dump();
        // Counts by file name, whatever the wording, so a second complaint with a different text
        // about the same component also fails the row.
        EXPECT_EQ(log.Count("tank.json"), 1) << c.type << " " << c.fields.dump();
    }
}

TEST_F(PhysicsLoadersTest, ValuesOnTheirBoundsAreTaken) {
    // 0.001f widened to the double in the JSON is about 0.00100000005, just inside the lower
    // bound. Going from float to double and back loses nothing, so the result can be compared
    // exactly.
    for (const float mass : {0.001f, 10000.0f}) {
        auto* body = Load<Rigidbody2D>("Rigidbody2D", {{"mass", mass}});
        ASSERT_NE(body, nullptr) << mass;
        EXPECT_EQ(body->Mass(), mass);
    }
    // Takes the upper bound of drag, friction and bounciness but the lower one of gravity scale.
    // All are whole numbers that a float holds exactly.
    auto* body = Load<Rigidbody2D>(
        "Rigidbody2D",
        {{"linearDrag", 1000}, {"gravityScale", -100}, {"material", {{"friction", 10}, {"bounciness", 1}}}});
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->LinearDrag(), 1000);
    EXPECT_EQ(body->GravityScale(), -100);
    EXPECT_EQ(body->SharedMaterial()->Friction(), 10);
    EXPECT_EQ(body->SharedMaterial()->Bounciness(), 1);
    auto* box = Load<BoxCollider2D>("BoxCollider2D", {{"density", 10000}});
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Density(), 10000);
}

}  // namespace
}  // namespace eng
