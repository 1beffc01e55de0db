#pragma once

#include "engine/scene/behaviour.h"

namespace rr {

// On every pooled sound object: hands its object back to the pool after a delay.
class DelKeepClip : public eng::Behaviour {
  public:
    void SetDelTime(float fTime);
};

}  // namespace rr
