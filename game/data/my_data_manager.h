#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/scene/behaviour.h"
#include "game/flow/current_instance.h"

namespace eng {
class SaveStore;
}

namespace rr {

// The player's persistent profile. Every field's storage key is the field's own name.
class MyDataManager : public eng::Behaviour {
  public:
    static inline MyDataManager* instance = nullptr;

    // Where the profile is stored; set by the app before the play scene starts.
    static inline std::string storePath;
    static std::string DefaultStorePath();

    bool bIsAudio = true;
    int32_t nChooseTankIndex = 0;
    int32_t nBulletLevel = 0;
    int32_t nPowerLevel = 0;
    int32_t nWeightLevel = 0;
    int32_t nEarnMoneyLevel = 0;
    int64_t lCoins = 0;
    int64_t lBulletUpNeedCoin = 50;
    int64_t lPowerUpNeedCoin = 50;
    int64_t lWeightUpNeedCoin = 50;
    int64_t lEarnMoneyUpNeedCoin = 50;
    int64_t lBestScore = 0;
    eng::LocalDateTime dtLastGetCoinDatatime;
    std::vector<bool> bLockTankState;

    MyDataManager();
    ~MyDataManager() override;

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;
    void OnApplicationPause(bool paused) override;

    void InitAllData();
    void LoadAllData();
    // Writes all 14 fields in one transaction; false when the store could not take them.
    bool SaveAllData();
    // Saves the whole profile at once, after something the player must not lose (coins collected, a
    // purchase, a choice), and reports it as the "saved" event.
    void Checkpoint(const char* reason);

    eng::SaveStore* Store() const { return store_.get(); }

  private:
    template <typename T>
    void CheckKey(const std::string& strKey, const T& inDefauleValue, T& outValue);
    template <typename T>
    void SaveData(const std::string& strKey, const T& inValue);
    void RepairLoadedValues();
    bool OpenStore();

    std::unique_ptr<eng::SaveStore> store_;
    CurrentInstance<MyDataManager> current_{instance, *this};
};

}  // namespace rr
