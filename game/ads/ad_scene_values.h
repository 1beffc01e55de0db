#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/io/field_reader.h"
#include "engine/io/load_context.h"

namespace rr::ad_scene_values {

// The advert settings forgive a bad number: one line naming it, and the game goes on with a default (or the
// nearest good value), because a scene's advert tuning must never cost the player the game. A value of the
// wrong type is refused as anywhere else.

inline void Warn(const eng::FieldReader& fields, std::string_view key, const std::string& problem) {
    eng::Log::Warning(fields.FileOf(key) + ": " + fields.PathOf(key) + ": " + problem);
}

// A banner position given as 0..6; anything else keeps the default.
template <auto Member, typename T>
void ReadPosition(T& config, const eng::FieldReader& fields, eng::LoadContext&, std::string_view key) {
    const std::optional<int> value = fields.OptionalInt(key);
    if (!value) {
        return;
    }
    if (*value < 0 || *value > 6) {
        Warn(fields, key,
             "banner position " + std::to_string(*value) + " is not one of 0..6; the default is kept");
        return;
    }
    config.*Member = static_cast<std::remove_reference_t<decltype(config.*Member)>>(*value);
}

// A chance in 0..1; outside it is clamped.
template <auto Member, typename T>
void ReadRate(T& config, const eng::FieldReader& fields, eng::LoadContext&, std::string_view key) {
    const std::optional<float> value = fields.OptionalFloat(key);
    if (!value) {
        return;
    }
    if (!(*value >= 0 && *value <= 1)) {
        Warn(fields, key, "rate " + std::to_string(*value) + " is outside 0..1; it is clamped");
    }
    config.*Member = std::clamp(*value, 0.0f, 1.0f);
}

// Seconds, not negative; a negative number keeps the default.
template <auto Member, typename T>
void ReadSeconds(T& config, const eng::FieldReader& fields, eng::LoadContext&, std::string_view key) {
    const std::optional<float> value = fields.OptionalFloat(key);
    if (!value) {
        return;
    }
    if (!(*value >= 0)) {
        Warn(fields, key, std::to_string(*value) + " seconds is negative; the default is kept");
        return;
    }
    config.*Member = *value;
}

}  // namespace rr::ad_scene_values
