#pragma once

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/core/clock.h"
#include "game/data/my_data_manager.h"
#include "game/data/play_datas.h"

namespace rr {

// The highest level of each upgrade: the shell count, the level with a tank's bonus (at most 1000) and the
// 5 every tank has, still fits 32 bits. A level there is not bought further.
constexpr int32_t kMaxUpgradeLevel = std::numeric_limits<int32_t>::max() - 1000 - 5;

// The values an integer field may hold, and how a value outside them (a damaged or hand-edited store) is
// repaired on load.
struct ProfileRange {
    enum class Repair {
        // "is outside min..max": back to the field's default.
        ToDefault,
        // "is negative" (min is 0): back to the default; "is past the highest level": down to max.
        ToNearestEnd,
    };
    int64_t min = std::numeric_limits<int64_t>::min();
    int64_t max = std::numeric_limits<int64_t>::max();
    Repair repair = Repair::ToDefault;
};

constexpr ProfileRange kAnyValue{};
constexpr ProfileRange kNotNegative{0, std::numeric_limits<int64_t>::max(),
                                    ProfileRange::Repair::ToNearestEnd};
constexpr ProfileRange kUpgradeLevel{0, kMaxUpgradeLevel, ProfileRange::Repair::ToNearestEnd};
constexpr ProfileRange kTankIndex{0, kTankCount - 1, ProfileRange::Repair::ToDefault};

// What a field starts as in a new profile: its value, except for a date-time, which starts at the clock's
// now.
struct ClockNow {};
template <typename T>
struct ProfileInitial {
    using Type = T;
};
template <>
struct ProfileInitial<eng::LocalDateTime> {
    using Type = ClockNow;
};

// One stored field of the profile. Its storage key, its --dump-profile and --set name are `key`.
template <typename T>
struct ProfileField {
    const char* key;
    T MyDataManager::*member;
    typename ProfileInitial<T>::Type initial;
    ProfileRange range = kAnyValue;  // integers only
    // A rule that reads other fields too, checked once every field keeps its own: why the value breaks it
    // (repaired to the default), or null.
    const char* (*crossRule)(const MyDataManager&, const T&) = nullptr;
};

// The chosen tank must be unlocked.
const char* NamesALockedTank(const MyDataManager& profile, const int32_t& index);

// Every field of the profile, in the order they are loaded, saved and dumped. A new key is one row here,
// its member in MyDataManager (whose initializer matches `initial`) and its row in the test
// EveryFieldIsSavedUnderItsKeyAndLoadedBack; a field of a type not yet here needs its ProfileKind in
// profile_fields.cpp.
inline const auto& ProfileFields() {
    using M = MyDataManager;
    static const auto fields = std::tuple{
        ProfileField<bool>{"bIsAudio", &M::bIsAudio, true},
        ProfileField<int32_t>{"nChooseTankIndex", &M::nChooseTankIndex, 0, kTankIndex, &NamesALockedTank},
        ProfileField<int32_t>{"nBulletLevel", &M::nBulletLevel, 0, kUpgradeLevel},
        ProfileField<int32_t>{"nPowerLevel", &M::nPowerLevel, 0, kUpgradeLevel},
        ProfileField<int32_t>{"nWeightLevel", &M::nWeightLevel, 0, kUpgradeLevel},
        ProfileField<int32_t>{"nEarnMoneyLevel", &M::nEarnMoneyLevel, 0, kUpgradeLevel},
        ProfileField<int64_t>{"lCoins", &M::lCoins, 0, kNotNegative},
        ProfileField<int64_t>{"lBulletUpNeedCoin", &M::lBulletUpNeedCoin, 50, kNotNegative},
        ProfileField<int64_t>{"lPowerUpNeedCoin", &M::lPowerUpNeedCoin, 50, kNotNegative},
        ProfileField<int64_t>{"lWeightUpNeedCoin", &M::lWeightUpNeedCoin, 50, kNotNegative},
        ProfileField<int64_t>{"lEarnMoneyUpNeedCoin", &M::lEarnMoneyUpNeedCoin, 50, kNotNegative},
        ProfileField<int64_t>{"lBestScore", &M::lBestScore, 0, kNotNegative},
        ProfileField<eng::LocalDateTime>{"dtLastGetCoinDatatime", &M::dtLastGetCoinDatatime, ClockNow{}},
        // The one list: the tanks' unlock flags, tank 0 always unlocked.
        ProfileField<std::vector<bool>>{
            "bLockTankState", &M::bLockTankState, {true, false, false, false, false, false, false}},
        ProfileField<bool>{"bFullScreen", &M::bFullScreen, false},
        ProfileField<bool>{"bMusic", &M::bMusic, true},
        ProfileField<bool>{"bSoundEffects", &M::bSoundEffects, true},
        ProfileField<bool>{"bReducedMotion", &M::bReducedMotion, false},
    };
    return fields;
}

// Calls `visit` with each field in order while it returns true; false when one returned false.
template <typename Visit>
bool ForEachProfileField(Visit&& visit) {
    return std::apply([&](const auto&... field) { return (visit(field) && ...); }, ProfileFields());
}

// Every field at its default; the date-time at `now`.
void ResetProfile(MyDataManager& profile, eng::LocalDateTime now);

// Brings every field back within the rules the rest of the game relies on (it indexes tables by the
// tank index and levels and expects levels, prices, coins and the best distance never to be negative),
// with a warning naming each repair; the date-time is repaired to the clock's now.
void RepairProfile(MyDataManager& profile, const eng::Clock& clock);

// The profile's fields as text, for --dump-profile and --set: keys are the field names, the date-time is
// ISO 8601 local time and the tank list an array of booleans.
nlohmann::ordered_json ProfileToJson(const MyDataManager& profile);

// Parses `value` for the field named `key` and assigns it; returns what was wrong otherwise.
// Booleans are true/false, integers decimal, the date-time ISO 8601, the tank list seven comma-separated
// booleans or a JSON array.
std::optional<std::string> SetProfileField(MyDataManager& profile, std::string_view key,
                                           std::string_view value);

// The first of the rules RepairProfile restores that a profile edited by hand breaks; nothing when the
// profile keeps them all.
std::optional<std::string> ProfileRuleBroken(const MyDataManager& profile);

}  // namespace rr
