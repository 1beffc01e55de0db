#pragma once

#include "engine/scene/component.h"

namespace rr {

// Draws the screens' icons into the engine's sprite registry when the UI is created.
class UIIconSet : public eng::Component {
  public:
    void Awake() override;
};

}  // namespace rr
