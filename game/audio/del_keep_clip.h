#pragma once

#include "engine/scene/behaviour.h"

namespace rr {

// On every pooled sound object: hands its object back to the pool after a delay.
// Kept as spelled: scene-file key, see docs/glossary.md.
class DelKeepClip : public eng::Behaviour {
  public:
    void SetDelTime(float fTime);  // kept as spelled: shared name, see docs/glossary.md
};

}  // namespace rr
