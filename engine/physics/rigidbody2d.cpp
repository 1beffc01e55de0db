/*
 * Holds a body's settings as plain fields and creates the simulated body from them when it is
 * first needed. Setters store the value and pass it on only if the body exists, so they work
 * before the node is in an engine; forces, velocities and poses have no field and go through
 * Body() or EnsureBody(), which create it. Box2D works in radians and this interface in degrees,
 * so angles are converted on the way in and out.
 */
#include "engine/physics/rigidbody2d.h"

#include <box2d/box2d.h>

#include <array>
#include <vector>

#include "engine/io/scene_fields.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_bounds.h"
#include "engine/physics/physics_material_kind.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/engine.h"
#include "engine/scene/node.h"

namespace eng {
namespace {

// Dynamic leaves the switch to share the final return, which also covers a value outside the enum.
b2BodyType ToBox2D(BodyType2D type) {
    switch (type) {
        case BodyType2D::Kinematic:
            return b2_kinematicBody;
        case BodyType2D::Static:
            return b2_staticBody;
        case BodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

// 180 divided by pi: dividing 90 degrees by it gives about 1.5708 radians, and multiplying goes
// back.
constexpr float kDegreesPerRadian = 57.29577951308232f;

}  // namespace

// Constructor and destructor are defined here, where PhysicsBody is complete, because the
// unique_ptr member has to be able to delete it.
Rigidbody2D::Rigidbody2D() = default;
Rigidbody2D::~Rigidbody2D() = default;

// Const so that getters can call it, which is why body_ is mutable. Without an engine it returns
// nullptr and creates nothing, so a later call can still succeed.
PhysicsBody* Rigidbody2D::EnsureBody() const {
    if (body_) {
        return body_.get();
    }
    Engine* engine = GetEngine();
    if (!engine) {
        return nullptr;
    }
    b2BodyDef definition;
    definition.type = ToBox2D(bodyType_);
    definition.linearDamping = linearDrag_;
    definition.angularDamping = angularDrag_;
    definition.gravityScale = gravityScale_;
    definition.fixedRotation = fixedRotation_;
    definition.allowSleep = sleepingAllowed_;
    // Prewarm or a getter may create the body while the component is off; it then starts disabled
    // until OnEnable.
    definition.enabled = IsActiveAndEnabled();
    auto* self = const_cast<Rigidbody2D*>(this);
    // body_ is set before the calls below: ApplyMass returns early without it, and any call back
    // into EnsureBody finds this body instead of making a second one.
    body_ = std::make_unique<PhysicsBody>(engine->Service<PhysicsWorld>(), GetNode(), definition, self);
    self->ApplyMass();
    // Colliders enabled before this body sat on bodies of their own; they move onto this one.
    std::vector<Collider2D*> colliders;
    GetNode().GetComponentsInChildren(colliders, true);
    for (Collider2D* collider : colliders) {
        // A collider below this node may belong to another Rigidbody2D nearer to it; that one is
        // left alone.
        if (collider->UsesImplicitBody() && collider->FindRigidbody() == this) {
            collider->Reattach();
        }
    }
    return body_.get();
}

b2Body* Rigidbody2D::Body() const {
    PhysicsBody* body = EnsureBody();
    return body ? &body->Body() : nullptr;
}

void Rigidbody2D::OnEnable() {
    if (PhysicsBody* body = EnsureBody()) {
        body->SetEnabled(true);
    }
}

void Rigidbody2D::OnDisable() {
    // Tests body_ directly, so that disabling never creates a body just to switch it off.
    if (body_) {
        body_->SetEnabled(false);
    }
}

void Rigidbody2D::OnDestroy() {
    body_.reset();
}

void Rigidbody2D::SetBodyType(BodyType2D type) {
    bodyType_ = type;
    if (body_) {
        body_->Body().SetType(ToBox2D(type));
        // Box2D recomputes the mass from the shapes when the type changes, so the chosen mass has
        // to be set again. The same holds for SetFixedRotation.
        ApplyMass();
    }
}

void Rigidbody2D::SetMass(float mass) {
    mass_ = mass;
    ApplyMass();
}

void Rigidbody2D::SetLinearDrag(float drag) {
    linearDrag_ = drag;
    if (body_) {
        body_->Body().SetLinearDamping(drag);
    }
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = drag;
    if (body_) {
        body_->Body().SetAngularDamping(drag);
    }
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) {
        body_->Body().SetGravityScale(scale);
    }
}

void Rigidbody2D::SetFixedRotation(bool fixed) {
    fixedRotation_ = fixed;
    if (body_) {
        body_->Body().SetFixedRotation(fixed);
        ApplyMass();
    }
}

void Rigidbody2D::SetSleepingAllowed(bool allowed) {
    sleepingAllowed_ = allowed;
    if (body_) {
        body_->Body().SetSleepingAllowed(allowed);
    }
}

void Rigidbody2D::SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material) {
    material_ = std::move(material);
    ApplyMaterial();
}

void Rigidbody2D::ApplyMaterial() {
    if (!body_) {
        return;
    }
    // Each collider on the body is asked to apply its material again, then the contacts that
    // cached the old values are refreshed; that order matters, because the contacts read from the
    // fixtures.
    for (Collider2D* collider : body_->Colliders()) {
        collider->ApplyMaterial();
    }
    body_->RefreshContactMaterials();
}

// Overrides the mass Box2D derives from the shapes while keeping their centre. Inertia grows in
// proportion to mass, so it is scaled by the same ratio: shapes giving mass 4 and inertia 2, with
// mass_ at 1, end up with inertia 2 * 1 / 4 = 0.5. Other body types are skipped, as Box2D gives
// them no mass; the stored value applies once the type becomes dynamic.
void Rigidbody2D::ApplyMass() {
    if (!body_ || bodyType_ != BodyType2D::Dynamic) {
        return;
    }
    b2Body& body = body_->Body();
    // Starts from the shapes as they are now, so that added or removed colliders count towards
    // centre and inertia.
    body.ResetMassData();
    b2MassData data;
    body.GetMassData(&data);
    // Box2D gives a body without dense shapes a mass of 1 and no inertia.
    if (data.mass > 0 && data.I > 0) {
        data.I *= mass_ / data.mass;
    }
    data.mass = mass_;
    body.SetMassData(&data);
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (b2Body* body = Body()) {
        if (mode == ForceMode2D::Impulse) {
            // The true here and in the calls below wakes a sleeping body, which would otherwise
            // ignore the push.
            body->ApplyLinearImpulseToCenter(b2Vec2(force.x, force.y), true);
        } else {
            body->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
        }
    }
}

// A push whose line misses the centre of mass also turns the body, unless its rotation is fixed.
void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPosition, ForceMode2D mode) {
    if (b2Body* body = Body()) {
        const b2Vec2 f(force.x, force.y);
        const b2Vec2 point(worldPosition.x, worldPosition.y);
        if (mode == ForceMode2D::Impulse) {
            body->ApplyLinearImpulse(f, point, true);
        } else {
            body->ApplyForce(f, point, true);
        }
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (b2Body* body = Body()) {
        if (mode == ForceMode2D::Impulse) {
            body->ApplyAngularImpulse(torque, true);
        } else {
            body->ApplyTorque(torque, true);
        }
    }
}

Vec2 Rigidbody2D::Velocity() const {
    const b2Body* body = Body();
    if (!body) {
        return {0, 0};
    }
    const b2Vec2 v = body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    if (b2Body* body = Body()) {
        body->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
    }
}

float Rigidbody2D::AngularVelocity() const {
    const b2Body* body = Body();
    return body ? body->GetAngularVelocity() * kDegreesPerRadian : 0;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (b2Body* body = Body()) {
        // 180 degrees per second becomes about 3.1416 radians per second.
        body->SetAngularVelocity(degreesPerSecond / kDegreesPerRadian);
    }
}

Vec2 Rigidbody2D::Position() const {
    const b2Body* body = Body();
    if (!body) {
        return {0, 0};
    }
    const b2Vec2 p = body->GetPosition();
    return {p.x, p.y};
}

void Rigidbody2D::SetPosition(Vec2 position) {
    if (PhysicsBody* body = EnsureBody()) {
        // The angle comes straight from the body, already in the radians Teleport takes, so it
        // needs no conversion.
        body->Teleport(position.x, position.y, body->Body().GetAngle());
    }
}

float Rigidbody2D::Rotation() const {
    const b2Body* body = Body();
    return body ? body->GetAngle() * kDegreesPerRadian : 0;
}

void Rigidbody2D::SetRotation(float degrees) {
    if (PhysicsBody* body = EnsureBody()) {
        const b2Vec2 p = body->Body().GetPosition();
        // Passing the current position back makes this a pure turn about the body's origin, and
        // Teleport writes the node as well.
        body->Teleport(p.x, p.y, degrees / kDegreesPerRadian);
    }
}

void Rigidbody2D::MoveRotation(float degrees) {
    SetRotation(degrees);
}

void Rigidbody2D::Sleep() {
    if (b2Body* body = Body()) {
        body->SetAwake(false);
    }
}

void Rigidbody2D::WakeUp() {
    if (b2Body* body = Body()) {
        body->SetAwake(true);
    }
}

bool Rigidbody2D::IsSleeping() const {
    const b2Body* body = Body();
    // With no body the answer is true, so IsAwake() is false outside an engine.
    return !body || !body->IsAwake();
}

namespace {

// The words a scene may give for bodyType; the field's description below lists the same three, so
// change both together.
constexpr std::array<std::pair<std::string_view, BodyType2D>, 3> kBodyTypeNames{
    {{"dynamic", BodyType2D::Dynamic}, {"kinematic", BodyType2D::Kinematic}, {"static", BodyType2D::Static}}};

}  // namespace

// This has to stand before SceneFields, whose bodyType entry uses it; a specialisation must be
// declared before its first use.
template <>
struct SceneKind<BodyType2D> : NamedSceneKind<BodyType2D, kBodyTypeNames> {};

std::span<const SceneField<Rigidbody2D>> Rigidbody2D::SceneFields() {
    // Static, because the returned span only points at the array. Each field is optional and goes
    // through its setter, so one left out keeps the member's default.
    static constexpr std::array kFields{
        Optional<&Rigidbody2D::SetBodyType>("bodyType",
                                            "\"dynamic\" (default), \"kinematic\" or \"static\" (optional)"),
        Optional<&Rigidbody2D::SetMass>("mass", "kilograms (optional)", PhysicsBounds::kMass),
        Optional<&Rigidbody2D::SetLinearDrag>("linearDrag", "(optional)", PhysicsBounds::kDrag),
        Optional<&Rigidbody2D::SetAngularDrag>("angularDrag", "(optional)", PhysicsBounds::kDrag),
        Optional<&Rigidbody2D::SetGravityScale>("gravityScale", "(optional)", PhysicsBounds::kGravityScale),
        Optional<&Rigidbody2D::SetFixedRotation>("fixedRotation", "never turns (optional)"),
        Optional<&Rigidbody2D::SetSleepingAllowed>("sleepingAllowed", "(optional)"),
        Optional<&Rigidbody2D::SetSharedMaterial>("material",
                                                  "a material's name, or {friction 0..10, bounciness 0..1, "
                                                  "name}, for its colliders without one (optional)"),
    };
    return kFields;
}

}  // namespace eng
