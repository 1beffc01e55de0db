/*
 * Keeps one Box2D body and one scene node at the same pose, in both directions. FollowNode carries
 * game code's moves to the body before a step, and MoveNode carries the simulated pose back after
 * it. Both rely on seen_, the placement at which the two last agreed: whatever writes the node or
 * the body here must also refresh it, or the next FollowNode would mistake the physics' own move
 * for one by game code.
 */
#include "engine/physics/physics_body.h"

#include <algorithm>

#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/node.h"

namespace eng {

PhysicsBody::PhysicsBody(PhysicsWorld& world, Node& node, b2BodyDef definition, Rigidbody2D* owner)
    : world_(world), node_(node), owner_(owner), seen_(ReadPlacement(node)) {
    definition.position.Set(seen_.position.x, seen_.position.y);
    definition.angle = PlanarAngle(seen_.rotation);
    body_ = world_.world_.CreateBody(&definition);
    enabled_ = definition.enabled;
    world_.bodies_.push_back(this);
}

PhysicsBody::~PhysicsBody() {
    // Destroying the body frees its fixtures, so the colliders let go of them first.
    for (Collider2D* collider : colliders_) {
        collider->DetachFromBody();
    }
    std::erase(world_.bodies_, this);
    world_.world_.DestroyBody(body_);
    // Destroying a body ends its contacts, which the world's recorder hears, so the pump has to
    // come afterwards. Disabling a body does the same.
    world_.contacts_.Pump();
}

void PhysicsBody::SetEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    if (enabled) {
        // Moving first creates the broad-phase entries straight at the new place.
        if (const NodePlacement now = ReadPlacement(node_); now != seen_) {
            PlaceAtNode(now);
        }
        body_->SetEnabled(true);
        return;
    }
    body_->SetEnabled(false);
    world_.contacts_.Pump();
}

void PhysicsBody::Teleport(float x, float y, float angleRadians) {
    body_->SetTransform(b2Vec2(x, y), angleRadians);
    WritePlanarPose(node_, x, y, angleRadians);
    seen_ = ReadPlacement(node_);
}

void PhysicsBody::FollowNode() {
    if (!enabled_) {
        return;
    }
    // Most bodies' nodes were moved by nobody but the physics: an unchanged stamp skips the placement.
    const uint64_t stamp = node_.TransformStamp();
    if (stamp == seenStamp_) {
        return;
    }
    if (const NodePlacement now = ReadPlacement(node_); now != seen_) {
        PlaceAtNode(now);
    }
    // Stored even when the placement matched, as after Teleport, which refreshes seen_ but not the
    // stamp; later steps then return early.
    seenStamp_ = node_.TransformStamp();
}

void PhysicsBody::MoveNode() {
    if (body_->GetType() == b2_staticBody || !body_->IsAwake() || !body_->IsEnabled()) {
        return;
    }
    const b2Transform& pose = body_->GetTransform();
    WritePlanarPose(node_, pose.p.x, pose.p.y, pose.q.c, pose.q.s);
    // Read back rather than built from the pose: the trip through the parents' transforms may
    // round, and FollowNode compares exactly.
    seen_ = ReadPlacement(node_);
    seenStamp_ = node_.TransformStamp();
}

// With by.x = 100, a seen x of 130 becomes 30, the same place the shifted node reports, so
// FollowNode finds them equal and leaves the body alone.
void PhysicsBody::OriginShifted(Vec2 by) {
    seen_.position.x -= by.x;
    seen_.position.y -= by.y;
}

void PhysicsBody::AddCollider(Collider2D& collider) {
    colliders_.push_back(&collider);
}

void PhysicsBody::RemoveCollider(Collider2D& collider) {
    std::erase(colliders_, &collider);
}

void PhysicsBody::ShapesChanged() {
    if (owner_) {
        owner_->ApplyMass();
    } else {
        body_->ResetMassData();
    }
}

void PhysicsBody::RefreshContactMaterials() {
    // Box2D mixes both values when a contact is created and keeps them there, so bodies already
    // touching would go on using the old ones.
    for (b2ContactEdge* edge = body_->GetContactList(); edge; edge = edge->next) {
        edge->contact->ResetFriction();
        edge->contact->ResetRestitution();
    }
}

void PhysicsBody::PlaceAtNode(const NodePlacement& placement) {
    seen_ = placement;
    body_->SetTransform(b2Vec2(placement.position.x, placement.position.y), PlanarAngle(placement.rotation));
}

}  // namespace eng
