/*
 * Ties the component names used in scene files to the physics types that read them; each string is
 * part of the file format, so renaming one stops existing scenes from finding its component, and a
 * new collider type needs its own line here.
 */
#include "engine/physics/physics_loaders.h"

#include "engine/physics/box_collider2d.h"
#include "engine/physics/capsule_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/edge_collider2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/rigidbody2d.h"

namespace eng {

void RegisterPhysicsLoaders(ComponentRegistry& registry) {
    registry.RegisterFields<Rigidbody2D>("Rigidbody2D");
    registry.RegisterFields<BoxCollider2D>("BoxCollider2D");
    registry.RegisterFields<CircleCollider2D>("CircleCollider2D");
    registry.RegisterFields<CapsuleCollider2D>("CapsuleCollider2D");
    registry.RegisterFields<PolygonCollider2D>("PolygonCollider2D");
    registry.RegisterFields<EdgeCollider2D>("EdgeCollider2D");
}

}  // namespace eng
