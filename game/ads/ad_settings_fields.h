#pragma once

#include <span>

#include "engine/io/scene_fields.h"
#include "sdk/ads/ad_settings.h"

// The fields of the local ad networks' settings as the play scene writes them ("networkSettings"); the sdk
// knows nothing of scene files, so the list is kept here.
template <>
struct eng::SceneFieldsOf<sdk::AdSettings> {
    static std::span<const SceneField<sdk::AdSettings>> Get();
};
