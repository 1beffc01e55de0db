#pragma once

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace rr {

class MyDataManager;

// The highest level of each upgrade: the shell count, the level with a tank's bonus (at most 1000) and the
// 5 every tank has, still fits 32 bits. A level there is not bought further.
constexpr int32_t kMaxUpgradeLevel = std::numeric_limits<int32_t>::max() - 1000 - 5;

// The profile's fields as text, for --dump-profile and --set: keys are the field names, the date-time is
// ISO 8601 local time and the tank list an array of booleans.
nlohmann::ordered_json ProfileToJson(const MyDataManager& profile);

// Parses `value` for the field named `key` and assigns it; returns what was wrong otherwise.
// Booleans are true/false, integers decimal, the date-time ISO 8601, the tank list seven comma-separated
// booleans or a JSON array.
std::optional<std::string> SetProfileField(MyDataManager& profile, std::string_view key,
                                           std::string_view value);

// What breaks the rules the game relies on in a profile edited by hand (seven tank flags with tank 0
// unlocked, a chosen tank in 0..6 that is unlocked, levels in 0..kMaxUpgradeLevel, no negative price,
// balance or best); nothing
// when the profile keeps them.
std::optional<std::string> ProfileRuleBroken(const MyDataManager& profile);

}  // namespace rr
