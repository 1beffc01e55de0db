#pragma once

#include "engine/scene/behaviour.h"

namespace rr {

// Marks the UI root under which screens are opened.
// Kept as spelled: scene-file key, see docs/glossary.md.
class UIGetRoot : public eng::Behaviour {
  public:
    static inline eng::Node* objUIRoot = nullptr;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace rr
