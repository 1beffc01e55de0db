#pragma once

#include <string>
#include <vector>

#include "engine/physics/box_collider2d.h"
#include "engine/physics/edge_collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/engine.h"

namespace eng {

// A headless engine with helpers for ground and boxes; Step runs whole fixed steps.
class PhysicsScene {
  public:
    PhysicsScene() : physics(engine.Service<PhysicsWorld>()) {}

    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            engine.Tick(engine.GetTime().fixedDeltaTime);
        }
    }

    // Flat ground along y = height from x = -width/2 to width/2, solid below, tagged "Map".
    Node& Ground(float height = 0, float width = 40, std::string name = "Ground") {
        Node& node = engine.CreateRoot(std::move(name));
        node.SetTag("Map");
        node.SetLocalPosition(Vec3(0, height, 0));
        node.AddComponent<EdgeCollider2D>().SetSurface({{-width / 2, 0}, {0, 0}, {width / 2, 0}});
        return node;
    }

    Node& Box(Vec2 position, float mass = 1, Vec2 size = {1, 1}, std::string name = "Box") {
        Node& node = engine.CreateRoot(std::move(name));
        node.SetLocalPosition(Vec3(position, 0));
        node.AddComponent<Rigidbody2D>().SetMass(mass);
        node.AddComponent<BoxCollider2D>().SetSize(size);
        return node;
    }

    Engine engine;
    PhysicsWorld& physics;
};

}  // namespace eng
