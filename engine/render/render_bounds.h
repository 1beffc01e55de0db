#pragma once

#include <cstddef>

#include "engine/io/value_bounds.h"

namespace eng {

// What the renderer accepts from scene files: each of these sizes an allocation or a loop (particles kept
// alive, bursts emitted, trail points kept, glyphs laid out).
struct RenderBounds {
    static constexpr ValueBounds kMaxParticles{1, 10000};
    static constexpr ValueBounds kBurstCount{0, 10000};
    // Seconds: an effect's duration and a burst's time within it, a particle's life, a trail's length.
    static constexpr ValueBounds kEffectSeconds{0, 3600};
    static constexpr ValueBounds kLifetime{0, 60};
    static constexpr ValueBounds kTrailTime{0, 60};
    static constexpr ValueBounds kEmissionRate{0, 10000};
    static constexpr ValueBounds kTextSize{0.001, 1000};
    static constexpr size_t kMaxTextBytes = 1000;
    // A text's length in bytes.
    static constexpr ValueBounds kText{0, kMaxTextBytes};
};

}  // namespace eng
