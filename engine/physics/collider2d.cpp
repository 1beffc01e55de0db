/*
 * Ties a node's collision shapes to a Box2D body. Attach chooses the body, Build works out the
 * node-to-body transform, and the subclass's BuildShapes hands its shapes to FixtureSink, which
 * creates the fixtures and records them in fixtures_. A null body_ means not attached, and
 * fixtures_ may hold only live fixtures of body_. Changes of geometry go through Rebuild, while
 * trigger, density and material are patched on the existing fixtures.
 */
#include "engine/physics/collider2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/physics/node_placement.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_bounds.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/engine.h"
#include "engine/scene/node.h"

namespace eng {

// The first two matrix columns are the node's x and y axes as seen from the body, so their lengths
// are its scales. Scales of 2 and 3 give radiusScale_ 3, and a radius of 0.5 becomes 1.5.
ShapePlacer::ShapePlacer(const Mat4& nodeToBody, Vec2 offset)
    : nodeToBody_(nodeToBody),
      offset_(offset),
      radiusScale_(std::max(glm::length(Vec2(nodeToBody[0])), glm::length(Vec2(nodeToBody[1])))) {}

// The offset is added before the transform, so it turns and scales with the node: an offset of (1,
// 0) under a scale of 2 moves the shape by 2.
Vec2 ShapePlacer::Point(Vec2 local) const {
    const Vec4 p = nodeToBody_ * Vec4(local + offset_, 0, 1);
    return {p.x, p.y};
}

float ShapePlacer::Radius(float local) const {
    return local * radiusScale_;
}

// Turns each shape into a fixture with the collider's current settings. Box2D clones the shape, so
// callers may pass a local one. The b2Body owns the fixtures; the collider keeps plain pointers.
class Collider2D::FixtureSink : public ShapeSink {
  public:
    FixtureSink(Collider2D& collider, b2Body& body) : collider_(collider), body_(body) {}
    void Add(const b2Shape& shape) override {
        const PhysicsMaterial2D& material = collider_.EffectiveMaterial();
        b2FixtureDef definition;
        definition.shape = &shape;
        definition.density = collider_.density_;
        definition.friction = material.Friction();
        definition.restitution = material.Bounciness();
        definition.isSensor = collider_.isTrigger_;
        // Stored as a Collider2D pointer, so it must be cast back to exactly that type when read
        // from the fixture.
        definition.userData.pointer = reinterpret_cast<uintptr_t>(&collider_);
        collider_.fixtures_.push_back(body_.CreateFixture(&definition));
    }

  private:
    Collider2D& collider_;
    b2Body& body_;
};

Collider2D::Collider2D() = default;
Collider2D::~Collider2D() = default;

const std::string& Collider2D::Tag() const {
    return GetNode().Tag();
}

Rigidbody2D* Collider2D::AttachedRigidbody() const {
    return body_ ? body_->Owner() : nullptr;
}

// The search starts at the collider's own node, so a Rigidbody2D there wins over one on an
// ancestor.
Rigidbody2D* Collider2D::FindRigidbody() const {
    for (const Node* node = &GetNode(); node; node = node->Parent()) {
        if (auto* rigidbody = node->GetComponent<Rigidbody2D>()) {
            return rigidbody;
        }
    }
    return nullptr;
}

std::string Collider2D::Describe(const char* type) const {
    if (source_.empty()) {
        return GetNode().Path() + ": " + type;
    }
    return source_ + ": " + type + " on " + GetNode().Path();
}

void Collider2D::ReportLeftOut(const char* type, const std::string& problem, const char* shape) const {
    if (!quiet_) {
        Log::Warning(Describe(type) + " " + problem + ", the " + shape + " is left out");
    }
}

// Measures the axis-aligned box around the points in the body's frame. A circle of radius 0.5 at
// (2, 1) gives low (1.5, 0.5), high (2.5, 1.5) and span 1.
bool Collider2D::PlacedShapeFits(std::span<const Vec2> placed, float thinnest, const char* type,
                                 const char* shape) const {
    Vec2 low(std::numeric_limits<float>::max());
    Vec2 high(std::numeric_limits<float>::lowest());
    for (const Vec2& p : placed) {
        // The negated form also refuses NaN coordinates, which fail every comparison.
        if (!(std::abs(p.x) <= PhysicsBounds::kReach && std::abs(p.y) <= PhysicsBounds::kReach)) {
            ReportLeftOut(
                type,
                "reaches beyond " + ShortNumber(PhysicsBounds::kReach) + " m after its node's transform",
                shape);
            return false;
        }
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    const float span = std::max(high.x - low.x, high.y - low.y);
    const ValueBounds bounds = PhysicsBounds::kShapeSize;
    if (!(span <= static_cast<float>(bounds.max) && thinnest >= static_cast<float>(bounds.min))) {
        ReportLeftOut(type,
                      "size after its node's transform (" + ShortNumber(thinnest) + " to " +
                          ShortNumber(span) + " m) " + DescribeBounds(bounds),
                      shape);
        return false;
    }
    return true;
}

bool Collider2D::AddRectangle(const ShapePlacer& placer, ShapeSink& add, Vec2 halfExtents, const char* type,
                              const char* shape) const {
    const Vec2 corners[4] = {{-halfExtents.x, -halfExtents.y},
                             {halfExtents.x, -halfExtents.y},
                             {halfExtents.x, halfExtents.y},
                             {-halfExtents.x, halfExtents.y}};
    Vec2 placed[4];
    for (int i = 0; i < 4; ++i) {
        placed[i] = placer.Point(corners[i]);
    }
    // A transform may shear the rectangle: its thinnest side is its area over its longer side.
    const Vec2 along = placed[1] - placed[0];
    const Vec2 across = placed[3] - placed[0];
    // For sides (2, 0) and (1, 1) the area is 2 and the longer side 2, so the thinnest is 1, less
    // than the shorter side's length of 1.41.
    const float longer = std::max(glm::length(along), glm::length(across));
    const float area = std::abs(along.x * across.y - along.y * across.x);
    const float thinnest = longer > 0 ? area / longer : 0;
    if (!PlacedShapeFits(placed, thinnest, type, shape)) {
        return false;
    }
    b2Vec2 points[4];
    for (int i = 0; i < 4; ++i) {
        points[i].Set(placed[i].x, placed[i].y);
    }
    b2PolygonShape rectangle;
    // Set computes the convex hull itself, so corners whose winding a mirroring scale has reversed
    // still make a valid polygon.
    rectangle.Set(points, 4);
    add.Add(rectangle);
    return true;
}

bool Collider2D::SizeIsPositive(Vec2 size, const char* type, const char* shape) const {
    if (size.x > 0 && size.y > 0) {
        return true;
    }
    ReportLeftOut(type, "size must be positive", shape);
    return false;
}

// Expects body_ to be null. Without an engine it stays null, so callers must test it afterwards.
// Registers the collider with the body but creates no fixtures; that is left to Build.
void Collider2D::Attach() {
    Engine* engine = GetEngine();
    if (!engine) {
        return;
    }
    if (Rigidbody2D* rigidbody = FindRigidbody()) {
        body_ = rigidbody->EnsureBody();
    }
    if (!body_) {
        b2BodyDef definition;
        definition.type = b2_staticBody;
        // Starts disabled; OnEnable switches it on after the shapes are built.
        definition.enabled = false;
        implicitBody_ =
            std::make_unique<PhysicsBody>(engine->Service<PhysicsWorld>(), GetNode(), definition, nullptr);
        body_ = implicitBody_.get();
    }
    body_->AddCollider(*this);
}

// Needs a current body. The fixtures go while body_ still points to it, the collider is
// unregistered before its own body is released, and body_ must be null for Attach to choose
// afresh.
void Collider2D::Reattach() {
    DestroyFixtures();
    body_->RemoveCollider(*this);
    body_ = nullptr;
    implicitBody_.reset();
    Attach();
    if (body_) {
        Build();
    }
}

// Drops the pointers without touching Box2D, so the fixtures must be destroyed elsewhere, as
// b2World::DestroyBody does with those of its body.
void Collider2D::DetachFromBody() {
    fixtures_.clear();
    body_ = nullptr;
}

// Fixtures kept from Prewarm or an earlier disable are reused, so Build runs only when there are
// none.
void Collider2D::OnEnable() {
    if (!body_) {
        Attach();
    }
    if (!body_) {
        return;
    }
    if (fixtures_.empty()) {
        Build();
    }
    if (implicitBody_) {
        implicitBody_->SetEnabled(true);
    }
}

void Collider2D::Prewarm() {
    // The body stays disabled; its shapes wait for the first enable, which then only switches it on.
    if (!body_) {
        Attach();
    }
    if (body_ && fixtures_.empty()) {
        Build();
    }
}

void Collider2D::OnDisable() {
    if (!body_) {
        return;
    }
    // Disabling the collider's own body takes its shapes out of the simulation, so the fixtures
    // can stay for the next enable.
    if (implicitBody_) {
        implicitBody_->SetEnabled(false);
        return;
    }
    // A body going out with its node keeps the shapes for its return; a body that stays in the world
    // must lose them.
    Rigidbody2D* owner = body_->Owner();
    if (owner && owner->IsActiveAndEnabled()) {
        DestroyFixtures();
        // Destroying a touching fixture makes Box2D report the end of the contact, so Pump follows
        // the destruction.
        body_->World().Contacts().Pump();
    }
}

void Collider2D::OnDestroy() {
    Engine* engine = GetEngine();
    PhysicsWorld* world = engine ? engine->FindService<PhysicsWorld>() : nullptr;
    if (body_) {
        DestroyFixtures();
        body_->RemoveCollider(*this);
        body_ = nullptr;
        implicitBody_.reset();
    }
    if (world) {
        world->Contacts().Pump();
        // Forget comes last because DestroyFixtures can still raise contact ends that involve this
        // collider.
        world->Contacts().Forget(*this);
    }
}

// Needs body_ set and fixtures_ empty, since the sink appends. If the body is out of reach nothing
// is added, and the next enable tries again.
void Collider2D::Build() {
    const Node& bodyNode = body_->GetNode();
    const NodePlacement frame = ReadPlacement(bodyNode);
    const Mat4 bodyFrame = glm::translate(Mat4(1), Vec3(frame.position.x, frame.position.y, 0)) *
                           glm::mat4_cast(AngleAxis(PlanarAngle(frame.rotation), Vec3(0, 0, 1)));
    if (!(std::abs(frame.position.x) <= PhysicsBounds::kReach &&
          std::abs(frame.position.y) <= PhysicsBounds::kReach)) {
        ReportLeftOut("Collider2D", "body lies beyond " + ShortNumber(PhysicsBounds::kReach) + " m", "shape");
        return;
    }
    // The body frame carries position and angle but no scale, so the node's scale ends up in the
    // shapes. With the body at (10, 0) and the node at (12, 0) scaled by 2, local (1, 0) lands on
    // (4, 0).
    const Mat4 nodeToBody = glm::inverse(bodyFrame) * GetNode().WorldMatrix();
    FixtureSink sink(*this, body_->Body());
    BuildShapes(ShapePlacer(nodeToBody, offset_), sink);
    body_->ShapesChanged();
}

void Collider2D::DestroyFixtures() {
    if (!body_ || fixtures_.empty()) {
        return;
    }
    for (b2Fixture* fixture : fixtures_) {
        body_->Body().DestroyFixture(fixture);
    }
    fixtures_.clear();
    body_->ShapesChanged();
}

// Does nothing before the collider has a body; the later Build reads the values set meanwhile.
void Collider2D::Rebuild() {
    if (!body_) {
        return;
    }
    DestroyFixtures();
    // A collider switched off on its own has no shapes until it is enabled again.
    if (Enabled()) {
        Build();
    }
    body_->World().Contacts().Pump();
}

void Collider2D::SetIsTrigger(bool trigger) {
    isTrigger_ = trigger;
    for (b2Fixture* fixture : fixtures_) {
        fixture->SetSensor(trigger);
    }
}

void Collider2D::SetOffset(Vec2 offset) {
    offset_ = offset;
    Rebuild();
}

void Collider2D::SetDensity(float density) {
    density_ = density;
    for (b2Fixture* fixture : fixtures_) {
        fixture->SetDensity(density);
    }
    // b2Fixture::SetDensity does not update the body's mass, so the body has to be told.
    if (body_ && !fixtures_.empty()) {
        body_->ShapesChanged();
    }
}

void Collider2D::SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material) {
    material_ = std::move(material);
    ApplyMaterial();
    // Friction and restitution set on a fixture do not reach contacts that already exist, so those
    // are refreshed separately.
    if (body_) {
        body_->RefreshContactMaterials();
    }
}

// The last fallback dereferences body_, so call this only while attached.
const PhysicsMaterial2D& Collider2D::EffectiveMaterial() const {
    if (material_) {
        return *material_;
    }
    if (Rigidbody2D* owner = AttachedRigidbody(); owner && owner->SharedMaterial()) {
        return *owner->SharedMaterial();
    }
    return body_->World().DefaultMaterial();
}

void Collider2D::ApplyMaterial() {
    if (!body_) {
        return;
    }
    const PhysicsMaterial2D& material = EffectiveMaterial();
    for (b2Fixture* fixture : fixtures_) {
        fixture->SetFriction(material.Friction());
        fixture->SetRestitution(material.Bounciness());
    }
}

}  // namespace eng
