/*
 * Fills rigid bodies and colliders from the JSON fields of scene files. The Read functions check
 * one value each and report a bad one, mostly falling back to a default or to what the component
 * already has, so loading goes on after an error. The Fill functions pass the results to the
 * setters, with FillCollider handling what the colliders have in common. ReadMaterial also reads
 * and extends the PhysicsWorld's named materials, so the order in which objects load decides which
 * definition of a name counts.
 */
#include "engine/physics/physics_loaders.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/physics/box_collider2d.h"
#include "engine/physics/capsule_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/edge_collider2d.h"
#include "engine/physics/physics_bounds.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/engine.h"

namespace eng {
namespace {

// A list of [x, y] pairs under `key`; an empty list after one report when it is anything else.
std::vector<Vec2> ReadPoints(const FieldReader& fields, std::string_view key) {
    std::vector<Vec2> points;
    const nlohmann::json& json = fields.Json();
    const auto it = json.find(std::string(key));
    if (it == json.end()) {
        fields.Report(key, "missing list of [x, y] points");
        return points;
    }
    if (!it->is_array()) {
        fields.Report(key, "must be a list of [x, y] points");
        return points;
    }
    for (const nlohmann::json& point : *it) {
        if (!point.is_array() || point.size() != 2 || !point[0].is_number() || !point[1].is_number()) {
            fields.Report(key, "must be a list of [x, y] points");
            // Points read so far are dropped too, since an outline with a gap in it would be a
            // different shape.
            return {};
        }
        const Vec2 p(point[0].get<float>(), point[1].get<float>());
        // A JSON number can be a valid double and still exceed float's range of about 3.4e38: 1e39
        // becomes infinity in the conversion.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            fields.Report(key, "points must be finite numbers");
            return {};
        }
        points.push_back(p);
    }
    return points;
}

std::optional<Vec2> ReadOptionalPoint(const FieldReader& fields, std::string_view key) {
    // An absent key stays distinct from a point at (0,0): without a value the chain extends its
    // own end edge.
    if (!fields.Has(key)) {
        return std::nullopt;
    }
    return fields.Vector2(key);
}

// A positive number, or the fallback when absent; anything else is reported.
float ReadPositive(const FieldReader& fields, std::string_view key, float fallback) {
    const float value = fields.OptionalFloat(key).value_or(fallback);
    // Written as a negation so that NaN fails along with zero and negative numbers. No size limits
    // apply here, because a parent's scale can still bring a tiny value into range or a normal one
    // out of it.
    if (!(value > 0)) {
        fields.Report(key, "must be positive");
        return fallback;
    }
    return value;
}

// A number within `bounds`, or the fallback when absent or out of bounds (reported).
float ReadBounded(const FieldReader& fields, std::string_view key, ValueBounds bounds, float fallback) {
    return OptionalBoundedFloat(fields, key, bounds).value_or(fallback);
}

Vec2 ReadSize(const FieldReader& fields, Vec2 fallback) {
    if (!fields.Has("size")) {
        return fallback;
    }
    const Vec2 size = fields.Vector2("size", fallback);
    // Both sides must pass or the whole fallback is used: [2, -1] does not keep its 2.
    if (!(size.x > 0 && size.y > 0)) {
        fields.Report("size", "must be positive in x and y");
        return fallback;
    }
    return size;
}

std::shared_ptr<PhysicsMaterial2D> ReadMaterial(const FieldReader& fields, LoadContext& context) {
    if (!fields.Has("material")) {
        return nullptr;
    }
    // Loading can run without an engine. A material given by name is then reported as unknown,
    // while one given as an object is still built but not registered.
    PhysicsWorld* world = context.GetEngine() ? &context.GetEngine()->Service<PhysicsWorld>() : nullptr;
    if (fields.Json()["material"].is_string()) {
        const std::string name = fields.String("material");
        auto material = world ? world->Material(name) : nullptr;
        if (!material) {
            fields.Report("material", "unknown physics material '" + name + "'");
        }
        // Null here, as in the other early exits, tells the caller to leave the component's
        // material as it is.
        return material;
    }
    const std::optional<FieldReader> values = fields.Object("material");
    if (!values) {
        return nullptr;
    }
    const std::optional<std::string> name = values->OptionalString("name");
    if (name && world) {
        // The first definition wins and the other values of this object are not even read. If
        // "ice" was registered with friction 0.05, a later "ice" with friction 0.9 still gets
        // 0.05.
        if (auto shared = world->Material(*name)) {
            return shared;
        }
    }
    // The fallbacks equal PhysicsMaterial2D's own defaults. Friction 12 lies outside 0 to 10, so
    // it is reported and becomes 0.4.
    auto material = std::make_shared<PhysicsMaterial2D>(
        ReadBounded(*values, "friction", PhysicsBounds::kFriction, 0.4f),
        ReadBounded(*values, "bounciness", PhysicsBounds::kBounciness, 0));
    // Registered only after the lookup above found nothing, so this does not replace a material
    // that other objects already share.
    if (name && world) {
        world->Materials().Add(*name, material);
    }
    return material;
}

void FillRigidbody(Rigidbody2D& body, const FieldReader& fields, LoadContext& context) {
    if (const auto type = fields.OptionalString("bodyType")) {
        if (*type == "dynamic") {
            body.SetBodyType(BodyType2D::Dynamic);
        } else if (*type == "kinematic") {
            body.SetBodyType(BodyType2D::Kinematic);
        } else if (*type == "static") {
            body.SetBodyType(BodyType2D::Static);
        } else {
            // The body keeps the type it had, and the remaining fields are still read.
            fields.Report("bodyType",
                          "must be \"dynamic\", \"kinematic\" or \"static\", not \"" + *type + "\"");
        }
    }
    // The body's current values serve as fallbacks, so an absent or rejected field changes
    // nothing: a mass of 0 is below the minimum of 0.001 and leaves the mass as it was.
    body.SetMass(ReadBounded(fields, "mass", PhysicsBounds::kMass, body.Mass()));
    body.SetLinearDrag(ReadBounded(fields, "linearDrag", PhysicsBounds::kDrag, body.LinearDrag()));
    body.SetAngularDrag(ReadBounded(fields, "angularDrag", PhysicsBounds::kDrag, body.AngularDrag()));
    body.SetGravityScale(
        ReadBounded(fields, "gravityScale", PhysicsBounds::kGravityScale, body.GravityScale()));
    body.SetFixedRotation(fields.OptionalBool("fixedRotation").value_or(body.FixedRotation()));
    body.SetSleepingAllowed(fields.OptionalBool("sleepingAllowed").value_or(body.SleepingAllowed()));
    if (auto material = ReadMaterial(fields, context)) {
        body.SetSharedMaterial(std::move(material));
    }
}

void FillCollider(Collider2D& collider, const FieldReader& fields, LoadContext& context) {
    // Comes first, so the collider has its file and field path before any later setter runs.
    collider.SetSource(fields.File() + ": " + fields.Path(), fields.Quiet());
    // Unlike density, this falls back to a fixed false and not to the collider's current setting.
    collider.SetIsTrigger(fields.OptionalBool("isTrigger").value_or(false));
    if (fields.Has("offset")) {
        collider.SetOffset(fields.Vector2("offset"));
    }
    collider.SetDensity(ReadBounded(fields, "density", PhysicsBounds::kDensity, collider.Density()));
    if (auto material = ReadMaterial(fields, context)) {
        collider.SetSharedMaterial(std::move(material));
    }
}

void FillBox(BoxCollider2D& box, const FieldReader& fields, LoadContext& context) {
    // The common fields are set before the size, the same order as in the other collider loaders.
    FillCollider(box, fields, context);
    box.SetSize(ReadSize(fields, box.Size()));
}

void FillCircle(CircleCollider2D& circle, const FieldReader& fields, LoadContext& context) {
    FillCollider(circle, fields, context);
    circle.SetRadius(ReadPositive(fields, "radius", circle.Radius()));
}

void FillCapsule(CapsuleCollider2D& capsule, const FieldReader& fields, LoadContext& context) {
    FillCollider(capsule, fields, context);
    capsule.SetSize(ReadSize(fields, capsule.Size()));
    if (const auto direction = fields.OptionalString("direction")) {
        if (*direction == "vertical") {
            capsule.SetDirection(CapsuleDirection2D::Vertical);
        } else if (*direction == "horizontal") {
            capsule.SetDirection(CapsuleDirection2D::Horizontal);
        } else {
            // The capsule keeps its current direction after the report.
            fields.Report("direction", "must be \"vertical\" or \"horizontal\", not \"" + *direction + "\"");
        }
    }
}

void FillPolygon(PolygonCollider2D& polygon, const FieldReader& fields, LoadContext& context) {
    FillCollider(polygon, fields, context);
    std::vector<Vec2> points = ReadPoints(fields, "points");
    // An empty list is let through without a message: a failed read has already been reported, and
    // a polygon without points builds no shape.
    if (!points.empty() && points.size() < 3) {
        fields.Report("points", "needs at least 3 points");
    }
    polygon.SetPoints(std::move(points));
}

void FillEdge(EdgeCollider2D& edge, const FieldReader& fields, LoadContext& context) {
    FillCollider(edge, fields, context);
    const bool surface = fields.Has("surface");
    // Equal answers mean that both keys are present or neither is, and both cases are refused.
    // With exactly one present, `surface` tells which.
    if (surface == fields.Has("points")) {
        fields.ReportObject("needs either \"surface\" (left to right) or \"points\" (chain order)");
        return;
    }
    // ReadPoints returns an empty list on failure, which looks the same as an empty array.
    // Comparing the error count tells them apart, so a failed read is not reported a second time
    // as too short.
    const int errorsBefore = fields.Errors();
    std::vector<Vec2> points = ReadPoints(fields, surface ? "surface" : "points");
    if (fields.Errors() != errorsBefore) {
        return;
    }
    if (points.size() < 2) {
        fields.Report(surface ? "surface" : "points", "needs at least 2 points");
        return;
    }
    if (surface) {
        // Left and right are passed on as written; SetSurface reverses the points and swaps the
        // ghosts to match.
        edge.SetSurface(points, ReadOptionalPoint(fields, "leftGhost"),
                        ReadOptionalPoint(fields, "rightGhost"));
        return;
    }
    // Ghosts go in first: on a component without points yet, their rebuild has nothing to make,
    // and the one from SetPoints then sees the complete chain.
    edge.SetGhosts(ReadOptionalPoint(fields, "previousGhost"), ReadOptionalPoint(fields, "nextGhost"));
    edge.SetPoints(std::move(points));
}

}  // namespace

void RegisterPhysicsLoaders(ComponentRegistry& registry) {
    // Each name is what scene files call the component, tied to its class and Fill function. A new
    // collider needs a line here and a Fill function that calls FillCollider.
    registry.Register<Rigidbody2D>("Rigidbody2D", FillRigidbody);
    registry.Register<BoxCollider2D>("BoxCollider2D", FillBox);
    registry.Register<CircleCollider2D>("CircleCollider2D", FillCircle);
    registry.Register<CapsuleCollider2D>("CapsuleCollider2D", FillCapsule);
    registry.Register<PolygonCollider2D>("PolygonCollider2D", FillPolygon);
    registry.Register<EdgeCollider2D>("EdgeCollider2D", FillEdge);
}

}  // namespace eng
