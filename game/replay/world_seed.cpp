/*
 * Turns a replay's run setup into profile edits, key and value both as text, which Resimulate
 * writes into a scratch profile before it builds the engine.
 */
#include "game/replay/world_seed.h"

#include "engine/core/clock.h"

namespace rr::replay {

std::vector<std::pair<std::string, std::string>> SetupAsProfileEdits(const RunSetup& setup) {
    std::string tanks;
    for (size_t i = 0; i < setup.unlockedTanks.size(); ++i) {
        // A comma goes before each flag but the first: three tanks with the middle one locked give
        // true,false,true, and an empty list gives an empty string.
        tanks += (i ? "," : "") + std::string(setup.unlockedTanks[i] ? "true" : "false");
    }
    std::vector<std::pair<std::string, std::string>> edits = {
        {"bLockTankState", tanks},
        {"nChooseTankIndex", std::to_string(setup.tank)},
        {"nBulletLevel", std::to_string(setup.bulletLevel)},
        {"nPowerLevel", std::to_string(setup.powerLevel)},
        {"nWeightLevel", std::to_string(setup.weightLevel)},
        {"nEarnMoneyLevel", std::to_string(setup.earnMoneyLevel)},
        {"lCoins", std::to_string(setup.coins)},
        {"lBestScore", std::to_string(setup.bestScore)},
        {"lBulletUpNeedCoin", std::to_string(setup.bulletUpNeedCoin)},
        {"lPowerUpNeedCoin", std::to_string(setup.powerUpNeedCoin)},
        {"lWeightUpNeedCoin", std::to_string(setup.weightUpNeedCoin)},
        {"lEarnMoneyUpNeedCoin", std::to_string(setup.earnMoneyUpNeedCoin)},
        {"bIsAudio", setup.audio ? "true" : "false"},
        {"dtLastGetCoinDatatime", eng::LocalDateTime{setup.lastHourlyRewardMicros}.ToIso()},
    };
    return edits;
}

}  // namespace rr::replay
