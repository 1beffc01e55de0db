#pragma once

#include "engine/scene/behaviour.h"

namespace rr {

// Removes its own object right after its scene has started (0.01 s in).
// Kept as spelled: scene-file key, see docs/glossary.md.
class StartLoadedDel : public eng::Behaviour {
  public:
    static constexpr float kDelay = 0.01f;

    StartLoadedDel();
    void Start() override;

  private:
    void DestroyOwnObject();
};

}  // namespace rr
