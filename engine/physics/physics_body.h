#pragma once

#include <box2d/box2d.h>

#include <vector>

#include "engine/physics/node_placement.h"

namespace eng {

class Collider2D;
class Node;
class PhysicsWorld;
class Rigidbody2D;

// The Box2D body behind a Rigidbody2D, or the static body of colliders that have none, and the node it
// follows. The body keeps its shapes while disabled, so a pooled object comes back without rebuilding.
class PhysicsBody {
  public:
    // Creates the body at the node's world x, y and turn about z.
    PhysicsBody(PhysicsWorld& world, Node& node, b2BodyDef definition, Rigidbody2D* owner);
    ~PhysicsBody();
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    b2Body& Body() const { return *body_; }
    Node& GetNode() const { return node_; }
    PhysicsWorld& World() const { return world_; }
    Rigidbody2D* Owner() const { return owner_; }
    const std::vector<Collider2D*>& Colliders() const { return colliders_; }

    // On enabling, the body is first moved to where its node now is.
    void SetEnabled(bool enabled);
    // Places body and node at once.
    void Teleport(float x, float y, float angleRadians);

    // Before a step: moves the body to its node when game code moved the node since the last look.
    void FollowNode();
    // After a step: writes a moving body's pose to its node.
    void MoveNode();
    // The world's origin moved by `by`, the body with it (PhysicsWorld::ShiftOrigin): the node's place
    // as last seen moves alike, so the node moved with it reads as unmoved.
    void OriginShifted(Vec2 by);

    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);
    // Shapes were added or removed: the owner's mass settings apply again.
    void ShapesChanged();
    // Friction and bounciness cached by the body's contacts are read again from the fixtures.
    void RefreshContactMaterials();

  private:
    void PlaceAtNode(const NodePlacement& placement);

    PhysicsWorld& world_;
    Node& node_;
    Rigidbody2D* owner_;
    b2Body* body_;
    std::vector<Collider2D*> colliders_;
    bool enabled_;            // mirrors the body's flag, read every step
    NodePlacement seen_;      // the node's placement when body and node last agreed
    uint64_t seenStamp_ = 0;  // the node's transform stamp then
};

}  // namespace eng
