#pragma once

#include "engine/io/component_registry.h"

namespace eng {

// Loaders of Rigidbody2D and the colliders, fields named after their setters:
//   Rigidbody2D: "bodyType" ("dynamic", "kinematic", "static"), "mass", "linearDrag", "angularDrag",
//     "gravityScale", "fixedRotation", "sleepingAllowed", "material";
//   every collider: "isTrigger", "offset" [x, y], "density", "material";
//   BoxCollider2D "size"; CircleCollider2D "radius"; CapsuleCollider2D "size", "direction" ("vertical",
//   "horizontal"); PolygonCollider2D "points"; EdgeCollider2D "points" (chain order) with
//   "previousGhost" / "nextGhost", or "surface" (left to right) with "leftGhost" / "rightGhost".
// Points are [x, y] pairs. A material is the name of one in the PhysicsWorld's registry, or an object
// {"friction", "bounciness"} that may carry a "name": the first object of a name registers it, later
// mentions of that name share it.
void RegisterPhysicsLoaders(ComponentRegistry& registry);

}  // namespace eng
