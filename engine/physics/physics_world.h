#pragma once

#include <box2d/box2d.h>

#include <memory>
#include <string_view>
#include <vector>

#include "engine/physics/physics_material.h"
#include "engine/physics/trigger_contacts.h"
#include "engine/scene/math.h"

namespace eng {

class Engine;
class PhysicsBody;

// The 2D physics of an engine (engine.Service<PhysicsWorld>()), over one b2World. One world unit is one
// metre. Each fixed step, after FixedUpdate: bodies whose nodes game code moved are placed there, the
// world steps, moving bodies are written back to their nodes (x, y and the turn about z; z is kept),
// then trigger contacts are delivered to the behaviours of both colliders.
class PhysicsWorld {
  public:
    // No body moves farther than this in one step (Box2D clamps every body's velocity to it), so nothing
    // the physics moves is faster than this per fixed step.
    static constexpr float kMaxTravelPerStep = b2_maxTranslation;

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vec2 Gravity() const;
    void SetGravity(Vec2 gravity);
    void SetIterations(int velocityIterations, int positionIterations);
    int VelocityIterations() const { return velocityIterations_; }
    int PositionIterations() const { return positionIterations_; }

    // Named materials shared by scene files.
    PhysicsMaterials& Materials() { return materials_; }
    std::shared_ptr<PhysicsMaterial2D> Material(std::string_view name) const { return materials_.Find(name); }
    // The material of colliders that neither they nor their body were given.
    const PhysicsMaterial2D& DefaultMaterial() const { return defaultMaterial_; }

    // One step of `seconds`; the engine's fixed step calls this with the fixed delta.
    void Step(float seconds);
    // Moves every body by -by (Box2D's ShiftOrigin), between steps. Their nodes are moved by the caller
    // (ShiftOrigin in origin_shift.h); a body does not take its node's shifted place for a move by game
    // code.
    void ShiftOrigin(Vec2 by);

    b2World& World() { return world_; }
    TriggerContacts& Contacts() { return contacts_; }

  private:
    friend class PhysicsBody;

    class ContactRecorder : public b2ContactListener {
      public:
        explicit ContactRecorder(TriggerContacts& contacts) : contacts_(contacts) {}
        void BeginContact(b2Contact* contact) override { Record(*contact, true); }
        void EndContact(b2Contact* contact) override { Record(*contact, false); }

      private:
        void Record(b2Contact& contact, bool begin);
        TriggerContacts& contacts_;
    };

    Engine& engine_;
    b2World world_;
    TriggerContacts contacts_;
    ContactRecorder recorder_;
    PhysicsMaterials materials_;
    PhysicsMaterial2D defaultMaterial_;
    std::vector<PhysicsBody*> bodies_;
    int velocityIterations_ = 8;
    int positionIterations_ = 3;
    int hook_ = 0;
};

}  // namespace eng
