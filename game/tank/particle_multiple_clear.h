#pragma once

#include <span>
#include <vector>

#include "engine/io/scene_field_fwd.h"
#include "engine/scene/behaviour.h"

namespace eng {
class ParticleSystem;
}

namespace rr {

// Returns a pooled effect to the pool once every listed particle effect has died out. The list is built when
// the pool makes the effect (or at the first activation) and kept across pool reuse.
// Kept as spelled: scene-file key, see docs/glossary.md.
class particleMultipleClear : public eng::Behaviour {
  public:
    // The fields scene files give it, read and documented from this one list (at the end of its .cpp).
    static std::span<const eng::SceneField<particleMultipleClear>> SceneFields();

    // Kept as spelled: scene-file key, see docs/glossary.md.
    eng::Node* objDelObj = nullptr;
    std::vector<eng::ParticleSystem*> lstPs;

    void Prewarm() override { BuildList(); }
    void OnEnable() override { BuildList(); }
    void Start() override { BuildList(); }
    void LateUpdate() override;

  private:
    void BuildList();

    bool built_ = false;
};

}  // namespace rr
