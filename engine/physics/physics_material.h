#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

// Surface values of colliders. Shared by std::shared_ptr between the bodies and colliders that use it;
// copy it to get a private material. Values are read when the material is assigned, so assign it again
// after changing them.
class PhysicsMaterial2D {
  public:
    PhysicsMaterial2D() = default;
    PhysicsMaterial2D(float friction, float bounciness) : friction_(friction), bounciness_(bounciness) {}

    float Friction() const { return friction_; }
    void SetFriction(float friction) { friction_ = friction; }
    float Bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness) { bounciness_ = bounciness; }

  private:
    float friction_ = 0.4f;
    float bounciness_ = 0;
};

// Materials by name, so that scene files can share one material between many objects.
class PhysicsMaterials {
  public:
    // Registers `material` under `name`, replacing an earlier one of that name.
    void Add(std::string name, std::shared_ptr<PhysicsMaterial2D> material);
    // The material of that name, or nullptr.
    std::shared_ptr<PhysicsMaterial2D> Find(std::string_view name) const;

  private:
    std::map<std::string, std::shared_ptr<PhysicsMaterial2D>, std::less<>> materials_;
};

}  // namespace eng
