#pragma once

#include <memory>
#include <span>

#include "engine/io/scene_field_fwd.h"
#include "engine/physics/physics_material.h"
#include "engine/scene/component.h"
#include "engine/scene/math.h"

class b2Body;

namespace eng {

class PhysicsBody;

enum class BodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D {
    Force,    // acts during the next step only, scaled by its length
    Impulse,  // changes momentum at once
};

// A simulated 2D body. The body is made the first time the component is enabled, at the node's world x,
// y and turn about z, and is switched off and on with the component and its node, keeping its shapes.
// Angles are degrees; velocities world units (metres) per second.
//
// Box2D reports contacts only where one of the two bodies is dynamic: a trigger that must notice static
// ground while game code moves it wants a dynamic body with gravity scale 0.
class Rigidbody2D : public Component {
  public:
    static std::span<const SceneField<Rigidbody2D>> SceneFields();

    Rigidbody2D();
    ~Rigidbody2D() override;

    BodyType2D BodyType() const { return bodyType_; }
    void SetBodyType(BodyType2D type);
    // The mass of a dynamic body, whatever its shapes; their densities only place its centre and inertia.
    float Mass() const { return mass_; }
    void SetMass(float mass);
    float LinearDrag() const { return linearDrag_; }
    void SetLinearDrag(float drag);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    float GravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    bool FixedRotation() const { return fixedRotation_; }
    void SetFixedRotation(bool fixed);
    bool SleepingAllowed() const { return sleepingAllowed_; }
    void SetSleepingAllowed(bool allowed);

    // Applies to every collider of the body that has no material of its own.
    const std::shared_ptr<PhysicsMaterial2D>& SharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material);

    // The calls below act on the simulated body; they do nothing while the node is in no engine.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vec2 force, Vec2 worldPosition, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    Vec2 Velocity() const;
    void SetVelocity(Vec2 velocity);
    float AngularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);

    // Body and node are moved together at once.
    Vec2 Position() const;
    void SetPosition(Vec2 position);
    float Rotation() const;  // degrees, counter-clockwise
    void SetRotation(float degrees);
    // Turns the body to `degrees` now (for rotation tweens), keeping its position and velocities; the
    // node follows at once. A direct placement rather than a motion towards the target: a tween sets an
    // absolute angle every frame, which a one-step motion would only reach after the next step.
    void MoveRotation(float degrees);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;
    bool IsAwake() const { return !IsSleeping(); }

    // The simulated body, made on first use; nullptr while the node is in no engine.
    b2Body* Body() const;

    void OnEnable() override;
    void Prewarm() override { EnsureBody(); }
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class Collider2D;
    friend class PhysicsBody;

    PhysicsBody* EnsureBody() const;
    void ApplyMass();
    void ApplyMaterial();

    mutable std::unique_ptr<PhysicsBody> body_;
    std::shared_ptr<PhysicsMaterial2D> material_;
    BodyType2D bodyType_ = BodyType2D::Dynamic;
    float mass_ = 1;
    float linearDrag_ = 0;
    float angularDrag_ = 0.05f;
    float gravityScale_ = 1;
    bool fixedRotation_ = false;
    bool sleepingAllowed_ = true;
};

}  // namespace eng
