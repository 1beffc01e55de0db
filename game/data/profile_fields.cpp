#include "game/data/profile_fields.h"

#include <charconv>
#include <limits>

#include "game/data/my_data_manager.h"

namespace rr {
namespace {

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
    if (ec != std::errc() || ptr != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::vector<bool>> ParseBoolList(std::string_view text) {
    std::string cleaned;
    for (char c : text) {
        if (c != '[' && c != ']' && c != ' ') {
            cleaned.push_back(c);
        }
    }
    std::vector<bool> values;
    size_t start = 0;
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

template <typename T>
std::optional<std::string> Assign(std::optional<T> parsed, T& field, const char* expected) {
    if (!parsed) {
        return std::string("expected ") + expected;
    }
    field = *parsed;
    return std::nullopt;
}

}  // namespace

nlohmann::ordered_json ProfileToJson(const MyDataManager& p) {
    nlohmann::ordered_json tanks = nlohmann::ordered_json::array();
    for (bool unlocked : p.bLockTankState) {
        tanks.push_back(unlocked);
    }
    return nlohmann::ordered_json{
        {"bIsAudio", p.bIsAudio},
        {"nChooseTankIndex", p.nChooseTankIndex},
        {"nBulletLevel", p.nBulletLevel},
        {"nPowerLevel", p.nPowerLevel},
        {"nWeightLevel", p.nWeightLevel},
        {"nEarnMoneyLevel", p.nEarnMoneyLevel},
        {"lCoins", p.lCoins},
        {"lBulletUpNeedCoin", p.lBulletUpNeedCoin},
        {"lPowerUpNeedCoin", p.lPowerUpNeedCoin},
        {"lWeightUpNeedCoin", p.lWeightUpNeedCoin},
        {"lEarnMoneyUpNeedCoin", p.lEarnMoneyUpNeedCoin},
        {"lBestScore", p.lBestScore},
        {"dtLastGetCoinDatatime", p.dtLastGetCoinDatatime.ToIso()},
        {"bLockTankState", tanks},
        {"bFullScreen", p.bFullScreen},
        {"bMusic", p.bMusic},
        {"bSoundEffects", p.bSoundEffects},
        {"bReducedMotion", p.bReducedMotion},
    };
}

std::optional<std::string> SetProfileField(MyDataManager& p, std::string_view key, std::string_view value) {
    const auto int32 = [&](int32_t& field) {
        return Assign(ParseInt<int32_t>(value), field, "a 32-bit integer");
    };
    const auto int64 = [&](int64_t& field) {
        return Assign(ParseInt<int64_t>(value), field, "a 64-bit integer");
    };
    if (key == "bIsAudio") {
        return Assign(ParseBool(value), p.bIsAudio, "true or false");
    }
    for (auto [name, field] :
         {std::pair{"bFullScreen", &p.bFullScreen}, std::pair{"bMusic", &p.bMusic},
          std::pair{"bSoundEffects", &p.bSoundEffects}, std::pair{"bReducedMotion", &p.bReducedMotion}}) {
        if (key == name) {
            return Assign(ParseBool(value), *field, "true or false");
        }
    }
    if (key == "nChooseTankIndex") {
        return int32(p.nChooseTankIndex);
    }
    if (key == "nBulletLevel") {
        return int32(p.nBulletLevel);
    }
    if (key == "nPowerLevel") {
        return int32(p.nPowerLevel);
    }
    if (key == "nWeightLevel") {
        return int32(p.nWeightLevel);
    }
    if (key == "nEarnMoneyLevel") {
        return int32(p.nEarnMoneyLevel);
    }
    if (key == "lCoins") {
        return int64(p.lCoins);
    }
    if (key == "lBulletUpNeedCoin") {
        return int64(p.lBulletUpNeedCoin);
    }
    if (key == "lPowerUpNeedCoin") {
        return int64(p.lPowerUpNeedCoin);
    }
    if (key == "lWeightUpNeedCoin") {
        return int64(p.lWeightUpNeedCoin);
    }
    if (key == "lEarnMoneyUpNeedCoin") {
        return int64(p.lEarnMoneyUpNeedCoin);
    }
    if (key == "lBestScore") {
        return int64(p.lBestScore);
    }
    if (key == "dtLastGetCoinDatatime") {
        eng::LocalDateTime parsed;
        if (!eng::LocalDateTime::FromIso(std::string(value), parsed)) {
            return std::string("expected an ISO 8601 local date-time such as 2026-12-22T18:30:00");
        }
        p.dtLastGetCoinDatatime = parsed;
        return std::nullopt;
    }
    if (key == "bLockTankState") {
        return Assign(ParseBoolList(value), p.bLockTankState, "a list of booleans such as true,false,false");
    }
    return std::string("unknown profile field");
}

}  // namespace rr

namespace rr {

std::optional<std::string> ProfileRuleBroken(const MyDataManager& p) {
    if (p.bLockTankState.size() != 7 || !p.bLockTankState[0]) {
        return std::string("bLockTankState needs 7 entries with the first (tank 0) true");
    }
    if (p.nChooseTankIndex < 0 || p.nChooseTankIndex > 6) {
        return "nChooseTankIndex " + std::to_string(p.nChooseTankIndex) + " is outside 0..6";
    }
    if (!p.bLockTankState[static_cast<size_t>(p.nChooseTankIndex)]) {
        return "nChooseTankIndex " + std::to_string(p.nChooseTankIndex) + " names a locked tank";
    }
    for (auto [key, level] :
         {std::pair{"nBulletLevel", p.nBulletLevel}, std::pair{"nPowerLevel", p.nPowerLevel},
          std::pair{"nWeightLevel", p.nWeightLevel}, std::pair{"nEarnMoneyLevel", p.nEarnMoneyLevel}}) {
        if (level > kMaxUpgradeLevel) {
            return std::string(key) + " " + std::to_string(level) + " is past the highest level " +
                   std::to_string(kMaxUpgradeLevel);
        }
    }
    for (auto [key, value] :
         {std::pair{"nBulletLevel", int64_t{p.nBulletLevel}},
          std::pair{"nPowerLevel", int64_t{p.nPowerLevel}},
          std::pair{"nWeightLevel", int64_t{p.nWeightLevel}},
          std::pair{"nEarnMoneyLevel", int64_t{p.nEarnMoneyLevel}}, std::pair{"lCoins", p.lCoins},
          std::pair{"lBulletUpNeedCoin", p.lBulletUpNeedCoin},
          std::pair{"lPowerUpNeedCoin", p.lPowerUpNeedCoin},
          std::pair{"lWeightUpNeedCoin", p.lWeightUpNeedCoin},
          std::pair{"lEarnMoneyUpNeedCoin", p.lEarnMoneyUpNeedCoin}, std::pair{"lBestScore", p.lBestScore}}) {
        if (value < 0) {
            return std::string(key) + " " + std::to_string(value) + " is negative";
        }
    }
    return std::nullopt;
}

}  // namespace rr
