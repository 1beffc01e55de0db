/*
 * Resets, repairs, checks, dumps and edits the profile by walking the ProfileFields table instead
 * of naming fields one by one. Each visit picks the ProfileKind of the member's type, which
 * supplies parsing and JSON and, for integers, date-times and the tank list, a rule of its own as
 * a Broken and Repair pair. Repairing and checking both go in two rounds: the fields' own rules,
 * then the cross rules that read other fields. SetProfileField parses without checking those
 * rules, so a value it accepts may still be reported by ProfileRuleBroken.
 */
#include "game/data/profile_fields.h"

#include <charconv>

#include "engine/core/log.h"

namespace rr {

// A true entry means the tank is unlocked, despite the member's name. The index is not checked
// here, so it must already lie inside the list; callers run the fields' own rules first.
const char* NamesALockedTank(const MyDataManager& profile, const int32_t& index) {
    return profile.bLockTankState[static_cast<size_t>(index)] ? nullptr : "names a locked tank";
}

namespace {

// The match is exact: "True", "yes" or a value with a space around it gives nothing.
std::optional<bool> ParseBool(std::string_view text) {
    if (text == "true" || text == "1") {
        return true;
    }
    if (text == "false" || text == "0") {
        return false;
    }
    return std::nullopt;
}

template <typename Int>
std::optional<Int> ParseInt(std::string_view text) {
    Int value{};
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is not part of the number, so the end pointer
    // must be compared too: "12x" parses 12 but leaves "x" and is refused. A number too large for
    // Int is reported through ec.
    if (ec != std::errc() || ptr != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::vector<bool>> ParseBoolList(std::string_view text) {
    std::string cleaned;
    // Dropping brackets and spaces lets "[true, false]" and "true,false" go through the same
    // splitting loop.
    for (char c : text) {
        if (c != '[' && c != ']' && c != ' ') {
            cleaned.push_back(c);
        }
    }
    std::vector<bool> values;
    size_t start = 0;
    // The comparison is <= so that an empty last piece is still looked at: "true," has a piece
    // starting at 5, its own size, which ParseBool refuses. Empty text fails the same way. After a
    // good last piece, start becomes size + 1 and the loop ends.
    while (start <= cleaned.size()) {
        size_t comma = cleaned.find(',', start);
        if (comma == std::string::npos) {
            comma = cleaned.size();
        }
        auto value = ParseBool(std::string_view(cleaned).substr(start, comma - start));
        if (!value) {
            return std::nullopt;
        }
        values.push_back(*value);
        start = comma + 1;
    }
    return values;
}

std::optional<eng::LocalDateTime> ParseDateTime(std::string_view text) {
    eng::LocalDateTime parsed;
    if (!eng::LocalDateTime::FromIso(std::string(text), parsed)) {
        return std::nullopt;
    }
    return parsed;
}

// How each type of field is read from --set, written to --dump-profile and kept within its own rules.
template <typename T>
struct ProfileKind;

template <>
struct ProfileKind<bool> {
    static constexpr const char* kExpected = "true or false";
    static std::optional<bool> Parse(std::string_view text) { return ParseBool(text); }
    static nlohmann::ordered_json ToJson(bool value) { return value; }
};

// Shared by the 32-bit and 64-bit kinds, which add just their kExpected text. The range is held in
// 64 bits, so both widths compare against it without narrowing.
template <typename Int>
struct IntegerKind {
    static std::optional<Int> Parse(std::string_view text) { return ParseInt<Int>(text); }
    static nlohmann::ordered_json ToJson(Int value) { return value; }
    // Describes the broken rule without changing the value: a nBulletLevel of -1 gives
    // "nBulletLevel -1 is negative". The wording follows the range's repair mode, as in Repair
    // below.
    static std::optional<std::string> Broken(const ProfileField<Int>& field, Int value) {
        const ProfileRange& range = field.range;
        if (value >= range.min && value <= range.max) {
            return std::nullopt;
        }
        const std::string head = std::string(field.key) + " " + std::to_string(value) + " ";
        if (range.repair == ProfileRange::Repair::ToDefault) {
            return head + "is outside " + std::to_string(range.min) + ".." + std::to_string(range.max);
        }
        return value < range.min ? head + "is negative"
                                 : head + "is past the highest level " + std::to_string(range.max);
    }
    static void Repair(const ProfileField<Int>& field, Int& value, const eng::Clock&) {
        const ProfileRange& range = field.range;
        if (value >= range.min && value <= range.max) {
            return;
        }
        std::string why;
        // The default covers both a ToDefault range and a negative value. It need not be the
        // range's minimum: a lBulletUpNeedCoin of -3 goes back to 50, not to 0.
        Int repaired = field.initial;
        if (range.repair == ProfileRange::Repair::ToDefault) {
            why = "is outside " + std::to_string(range.min) + ".." + std::to_string(range.max);
        } else if (value < range.min) {
            why = "is negative";
        } else {
            why = "is past the highest level";
            // The cast keeps the value for int32_t fields because their upper limit,
            // kMaxUpgradeLevel, fits 32 bits.
            repaired = static_cast<Int>(range.max);
        }
        eng::Log::Warning(std::string("profile ") + field.key + " " + why + ": repaired to " +
                          std::to_string(repaired));
        value = repaired;
    }
};

template <>
struct ProfileKind<int32_t> : IntegerKind<int32_t> {
    static constexpr const char* kExpected = "a 32-bit integer";
};

template <>
struct ProfileKind<int64_t> : IntegerKind<int64_t> {
    static constexpr const char* kExpected = "a 64-bit integer";
};

template <>
struct ProfileKind<eng::LocalDateTime> {
    static constexpr const char* kExpected = "an ISO 8601 local date-time such as 2026-12-22T18:30:00";
    static std::optional<eng::LocalDateTime> Parse(std::string_view text) { return ParseDateTime(text); }
    static nlohmann::ordered_json ToJson(const eng::LocalDateTime& value) { return value.ToIso(); }
    static std::optional<std::string> Broken(const ProfileField<eng::LocalDateTime>& field,
                                             const eng::LocalDateTime& value) {
        if (value.InSpan()) {
            return std::nullopt;
        }
        return std::string(field.key) + " is outside the years 0000..9999";
    }
    static void Repair(const ProfileField<eng::LocalDateTime>& field, eng::LocalDateTime& value,
                       const eng::Clock& clock) {
        if (!value.InSpan()) {
            eng::Log::Warning(std::string("profile ") + field.key +
                              " is outside the years 0000..9999: repaired to now");
            // The table holds just a ClockNow marker for date-times, so the replacement has to
            // come from the clock.
            value = clock.Now();
        }
    }
};

// The tank list: as long as its default, with every tank unlocked there (tank 0) unlocked.
template <>
struct ProfileKind<std::vector<bool>> {
    static constexpr const char* kExpected = "a list of booleans such as true,false,false";
    static std::optional<std::vector<bool>> Parse(std::string_view text) { return ParseBoolList(text); }
    static nlohmann::ordered_json ToJson(const std::vector<bool>& value) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (bool entry : value) {
            list.push_back(entry);
        }
        return list;
    }
    // The empty check comes before value[0], which must not be read from an empty list.
    static bool Keeps(const ProfileField<std::vector<bool>>& field, const std::vector<bool>& value) {
        return value.size() == field.initial.size() && !value.empty() && value[0];
    }
    static std::optional<std::string> Broken(const ProfileField<std::vector<bool>>& field,
                                             const std::vector<bool>& value) {
        if (Keeps(field, value)) {
            return std::nullopt;
        }
        return std::string(field.key) + " needs " + std::to_string(field.initial.size()) +
               " entries with the first (tank 0) true";
    }
    static void Repair(const ProfileField<std::vector<bool>>& field, std::vector<bool>& value,
                       const eng::Clock&) {
        if (Keeps(field, value)) {
            return;
        }
        // The warning is built before the resize, since it reports the size and the first entry as
        // they were found.
        const std::string count = std::to_string(field.initial.size());
        eng::Log::Warning(std::string("profile ") + field.key + " has " + std::to_string(value.size()) +
                          " entries (entry 0 " + (value.empty() || !value[0] ? "locked" : "unlocked") +
                          "): repaired to " + count + " entries with tank 0 unlocked");
        // Entries that fit are kept and missing ones are added as locked; surplus ones are cut
        // off. With the seven-entry default, {false, true} becomes true, true and five times
        // false.
        value.resize(field.initial.size(), false);
        value[0] = true;
    }
};

// Tells at compile time whether a kind has a rule of its own. A new kind that defines Broken must
// define Repair as well, because RepairProfile calls Repair on the strength of this test.
template <typename T>
concept HasOwnRule = requires {
    &ProfileKind<T>::Broken;
};

// A value as --dump-profile writes it.
template <typename T>
std::string AsText(const T& value) {
    return ProfileKind<T>::ToJson(value).dump();
}

// The branch must be if constexpr: for a date-time, field.initial is a ClockNow, which could not
// be returned as a T.
template <typename T>
T InitialValue(const ProfileField<T>& field, eng::LocalDateTime now) {
    if constexpr (std::is_same_v<T, eng::LocalDateTime>) {
        return now;
    } else {
        return field.initial;
    }
}

}  // namespace

void ResetProfile(MyDataManager& profile, eng::LocalDateTime now) {
    ForEachProfileField([&](const auto& field) {
        // Every visit returns true, because ForEachProfileField stops at the first false and would
        // leave the remaining fields untouched.
        profile.*field.member = InitialValue(field, now);
        return true;
    });
}

void RepairProfile(MyDataManager& profile, const eng::Clock& clock) {
    // Every field's own rule first: the rules that read other fields rely on them (a tank index names an
    // entry of the tank list).
    ForEachProfileField([&](const auto& field) {
        using T = std::decay_t<decltype(profile.*field.member)>;
        // ProfileKind<bool> has no Broken or Repair, so for bool fields this call is not compiled
        // at all.
        if constexpr (HasOwnRule<T>) {
            ProfileKind<T>::Repair(field, profile.*field.member, clock);
        }
        return true;
    });
    // This needs a round of its own because nChooseTankIndex precedes bLockTankState in the table:
    // in one pass the index would be tested against a list not yet repaired. An index of 3 with
    // entry 3 false goes back to 0, which the first round has left unlocked.
    ForEachProfileField([&](const auto& field) {
        if (field.crossRule) {
            if (const char* why = field.crossRule(profile, profile.*field.member)) {
                const auto repaired = InitialValue(field, clock.Now());
                eng::Log::Warning(std::string("profile ") + field.key + " " + why + ": repaired to " +
                                  AsText(repaired));
                profile.*field.member = repaired;
            }
        }
        return true;
    });
}

nlohmann::ordered_json ProfileToJson(const MyDataManager& profile) {
    // An ordered object keeps the table's order; a plain json object would sort the keys.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    ForEachProfileField([&](const auto& field) {
        using T = std::decay_t<decltype(profile.*field.member)>;
        json[field.key] = ProfileKind<T>::ToJson(profile.*field.member);
        return true;
    });
    return json;
}

// Changes at most one field, and leaves it as it was when the text does not parse. Rules are not
// applied here: "-5" is accepted for lCoins and must be caught by ProfileRuleBroken.
std::optional<std::string> SetProfileField(MyDataManager& profile, std::string_view key,
                                           std::string_view value) {
    // Stands unless a key matches, so a walk that reaches the end of the table reports an unknown
    // field.
    std::optional<std::string> problem = "unknown profile field";
    ForEachProfileField([&](const auto& field) {
        if (key != field.key) {
            return true;
        }
        using T = std::decay_t<decltype(profile.*field.member)>;
        if (auto parsed = ProfileKind<T>::Parse(value)) {
            profile.*field.member = *parsed;
            problem.reset();
        } else {
            problem = std::string("expected ") + ProfileKind<T>::kExpected;
        }
        // False ends the walk at the matching field; it does not signal failure, which is carried
        // by problem.
        return false;
    });
    return problem;
}

std::optional<std::string> ProfileRuleBroken(const MyDataManager& profile) {
    std::optional<std::string> broken;
    // The rules that read other fields rely on those fields keeping their own (a tank index names an entry).
    const bool ownRulesKept = ForEachProfileField([&](const auto& field) {
        using T = std::decay_t<decltype(profile.*field.member)>;
        if constexpr (HasOwnRule<T>) {
            // For a field without a rule, broken stays empty and the walk goes on. The first
            // broken rule makes the visit return false, so later fields cannot overwrite its
            // message.
            broken = ProfileKind<T>::Broken(field, profile.*field.member);
        }
        return !broken;
    });
    // Stopping here also keeps NamesALockedTank from indexing the list with a value out of range.
    if (!ownRulesKept) {
        return broken;
    }
    ForEachProfileField([&](const auto& field) {
        if (field.crossRule) {
            if (const char* why = field.crossRule(profile, profile.*field.member)) {
                // The message quotes the value as the dump would write it, for example
                // "nChooseTankIndex 3 names a locked tank".
                broken = std::string(field.key) + " " + AsText(profile.*field.member) + " " + why;
            }
        }
        return !broken;
    });
    return broken;
}

}  // namespace rr
