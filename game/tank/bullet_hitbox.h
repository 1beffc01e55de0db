#pragma once

#include "engine/scene/behaviour.h"

namespace rr {

class Bullet;

// Sits on the shell's collider node, a child of the shell: the physics writes a flat 2D pose back to the
// node that carries the body, which would undo the shell's 3D aim, so the body lives here and its
// contacts are handed to the shell.
class BulletHitbox : public eng::Behaviour {
  public:
    void Awake() override;
    void OnTriggerEnter(eng::Collider2D& other) override;

  private:
    Bullet* shell_ = nullptr;
};

}  // namespace rr
