#pragma once

#include "engine/io/value_bounds.h"

namespace eng {

// What a sound source accepts from scene files.
struct AudioBounds {
    // Metres from the listener where a positioned sound starts to fade and where it is gone.
    static constexpr ValueBounds kDistance{0, 100000};
    static constexpr ValueBounds kVolume{0, 1};
    // A factor on speed and frequency.
    static constexpr ValueBounds kPitch{0, 3};
    // 0 is heard the same everywhere, 1 from where the source stands.
    static constexpr ValueBounds kSpatialBlend{0, 1};
};

}  // namespace eng
