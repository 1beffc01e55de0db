#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/physics/physics_material.h"
#include "engine/scene/component.h"
#include "engine/scene/math.h"

class b2Fixture;
class b2Shape;

namespace eng {

class PhysicsBody;
class Rigidbody2D;

// Places a collider's shapes on its body: maps points of the collider's node (plus the collider's
// offset) into the body's frame, with the node's scale.
class ShapePlacer {
  public:
    explicit ShapePlacer(const Mat4& nodeToBody, Vec2 offset);
    // A point of the collider, before the offset, in the body's frame.
    Vec2 Point(Vec2 local) const;
    // A radius, scaled by the larger of the node's x and y scales.
    float Radius(float local) const;

  private:
    Mat4 nodeToBody_;
    Vec2 offset_;
    float radiusScale_;
};

// A collision shape on a node. It sits on the Rigidbody2D of its node or of the nearest ancestor that
// has one (offset by the node's placement under that body's node); a collider with no body gets a
// static body of its own. Its tag is its node's tag. A trigger collider (isTrigger) is a sensor: it
// does not push, and both sides' behaviours hear OnTriggerEnter / Stay / Exit after the step.
class Collider2D : public Component {
  public:
    Collider2D();
    ~Collider2D() override;

    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    Vec2 Offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    float Density() const { return density_; }
    void SetDensity(float density);
    // Own material; when empty, the body's, else the world's default.
    const std::shared_ptr<PhysicsMaterial2D>& SharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material);
    const std::string& Tag() const;
    // Where the collider was described ("assets/tank.json: /objects/1/components/1"), for messages; a
    // quiet collider (a copy of a template whose problems were told with its first copy) tells none.
    void SetSource(std::string source, bool quiet) {
        source_ = std::move(source);
        quiet_ = quiet;
    }

    // The body it sits on (nullptr with a body of its own, or none yet).
    Rigidbody2D* AttachedRigidbody() const;
    const std::vector<b2Fixture*>& Fixtures() const { return fixtures_; }

    void OnEnable() override;
    void Prewarm() override;
    void OnDisable() override;
    void OnDestroy() override;

  protected:
    // Adds the collider's shapes through `add`, each placed with `placer`. Shapes that cannot be built
    // are left out with one log line.
    class ShapeSink {
      public:
        virtual void Add(const b2Shape& shape) = 0;

      protected:
        ~ShapeSink() = default;
    };
    virtual void BuildShapes(const ShapePlacer& placer, ShapeSink& add) const = 0;
    // Adds a rectangle of `halfExtents` about the collider's centre, placed with `placer`, when it fits
    // (PlacedShapeFits); false, with one line, when it is left out.
    bool AddRectangle(const ShapePlacer& placer, ShapeSink& add, Vec2 halfExtents, const char* type,
                      const char* shape) const;
    // True when both sides of `size` are positive; otherwise logs that the collider's `shape` is left out.
    bool SizeIsPositive(Vec2 size, const char* type, const char* shape) const;
    // True when a placed shape may go to the physics: its points (in the body's frame) within reach, its
    // widest span and its `thinnest` side within PhysicsBounds::kShapeSize. Otherwise one line says why
    // and that the `shape` is left out.
    bool PlacedShapeFits(std::span<const Vec2> placed, float thinnest, const char* type,
                         const char* shape) const;
    // Logs that the collider's `shape` is left out and why.
    void ReportLeftOut(const char* type, const std::string& problem, const char* shape) const;
    // Builds the shapes again after their geometry changed.
    void Rebuild();
    // "<node path>: <type>" for log lines.
    std::string Describe(const char* type) const;

  private:
    friend class PhysicsBody;
    friend class Rigidbody2D;
    class FixtureSink;

    Rigidbody2D* FindRigidbody() const;
    bool UsesImplicitBody() const { return implicitBody_ != nullptr; }
    void Attach();
    // Moves onto a Rigidbody2D added after this collider was enabled.
    void Reattach();
    void DetachFromBody();
    void Build();
    void DestroyFixtures();
    void ApplyMaterial();
    const PhysicsMaterial2D& EffectiveMaterial() const;

    PhysicsBody* body_ = nullptr;
    std::unique_ptr<PhysicsBody> implicitBody_;
    std::vector<b2Fixture*> fixtures_;
    std::shared_ptr<PhysicsMaterial2D> material_;
    std::string source_;
    Vec2 offset_{0, 0};
    float density_ = 1;
    bool isTrigger_ = false;
    bool quiet_ = false;
};

}  // namespace eng
