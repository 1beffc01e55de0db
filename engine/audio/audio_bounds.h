#pragma once

#include "engine/io/value_bounds.h"

namespace eng {

// What a sound source accepts from scene files.
struct AudioBounds {
    // Metres from the listener where a positioned sound starts to fade and where it is gone.
    static constexpr ValueBounds kDistance{0, 100000};
};

}  // namespace eng
