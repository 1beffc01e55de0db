#pragma once

#include <vector>

#include "engine/scene/behaviour.h"

namespace eng {
class ParticleSystem;
}

namespace rr {

// Returns a pooled effect to the pool once every listed particle effect has died out. The list is built when
// the pool makes the effect (or at the first activation) and kept across pool reuse.
class particleMultipleClear : public eng::Behaviour {
  public:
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
