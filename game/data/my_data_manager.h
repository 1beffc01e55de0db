#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/scene/behaviour.h"
#include "game/flow/current_instance.h"

#include "engine/save/save_store.h"
#include "game/data/stored_daily_best.h"

namespace rr {

// How the profile's storage has gone in this process: the app turns it into its messages and exit code.
struct ProfileStoreHealth {
    // Why the profile cannot be used at all (its store could not be opened or read); empty while it can.
    // Nothing is written to a profile that could not be used.
    std::string unusable;
    // The last save (checkpoint or quit) failed: progress since the last "saved" is not stored.
    bool lastSaveFailed = false;
    std::string lastSaveError;
    // Counts the checkpoints; a report of a browser's copy to its storage, which arrives later, speaks
    // for the profile only while no later checkpoint has been made.
    uint64_t checkpoints = 0;
};

// The player's persistent profile. Every field's storage key is the field's own name.
//
// The profile is written only after it has been read from its store: a quit or pause before the load, or
// a store that could not be opened, writes nothing, so no default ever replaces a real profile.
class MyDataManager : public eng::Behaviour {
  public:
    static inline MyDataManager* instance = nullptr;

    // Where the profile is stored; set by the app before the play scene starts.
    static inline std::string storePath;
    static std::string DefaultStorePath();
    // Reset by every load.
    static inline ProfileStoreHealth health;
    // How long a store that is busy, locked or briefly unwritable is retried, from opening it to the end
    // of reading it, before the profile is given up as unusable.
    static constexpr std::chrono::milliseconds kOpenPatience{3000};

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
    // Kept as spelled: profile key, see docs/glossary.md.
    eng::LocalDateTime dtLastGetCoinDatatime;
    std::vector<bool> bLockTankState;
    // Settings beside the game's own fields; profiles from before a setting existed get its default.
    bool bFullScreen = false;
    // Under the sound switch (bIsAudio, which silences both): the music and the sound effects apart.
    bool bMusic = true;
    bool bSoundEffects = true;
    // No camera shakes in the picture, for players who get motion sick.
    bool bReducedMotion = false;
    // The replays of the last run and of the run that set lBestScore (docs/replay-format.md); empty when
    // there is none. Stored beside the fields under one key (kReplaysKey), written by the checkpoint after
    // they change.
    static constexpr const char* kReplaysKey = "runReplays";
    std::vector<uint8_t> lastReplay;
    std::vector<uint8_t> bestReplay;
    // The best daily run of the last day played on the daily road, with its replay; stored under
    // kDailyBestKey only once there is one.
    static constexpr const char* kDailyBestKey = "dailyBest";
    // Its ghost track, written with it; a best from before ghosts were recorded has none.
    static constexpr const char* kDailyBestGhostKey = "dailyBestGhost";
    std::optional<StoredDailyBest> dailyBest;

    MyDataManager();
    ~MyDataManager() override;

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;
    void OnApplicationPause(bool paused) override;

    void InitAllData();
    void LoadAllData();
    // True once the fields hold what the store holds.
    bool Loaded() const { return loaded_; }
    // Writes every field in one transaction; false, writing nothing, before the profile was loaded or
    // when the store could not take them all.
    bool SaveAllData();
    // Saves the whole profile at once, after something the player must not lose (coins collected, a
    // purchase, a choice, the quit). The frame only commits it, which survives the program's end at once;
    // the disk is synced on a background thread, and the save is reported as "saved" at the end of the
    // frame in which it is on the disk (at once in the quit, which waits for it), or as "save_failed" (with
    // the cause and the path) when it did not land; the next checkpoint tries again. Does nothing before
    // the profile was loaded.
    bool Checkpoint(const char* reason);
    // Waits until every checkpoint so far has landed or failed, and reports them.
    void FinishSaves();
    // How many checkpoints were made since the game started.
    uint64_t Checkpoints() const { return health.checkpoints; }

    eng::SaveStore* Store() const { return store_.get(); }

    // The replay of the run that has just ended, kept by the next checkpoint.
    void KeepRunReplay(const std::vector<uint8_t>& replay);
    // The last run set a new best: its replay becomes the best one, in the same checkpoint as the best.
    void KeepLastAsBestReplay();
    // A daily run of `day` ended at `metres`: it becomes the day's best, with the last replay and the
    // run's packed ghost track, when it is the first of that day or farther than the day's best. True
    // when it did.
    bool KeepDailyRun(int64_t day, int64_t metres, std::vector<uint8_t> ghost);

  private:
    template <typename T>
    void CheckKey(const std::string& strKey, const T& inDefauleValue, T& outValue);
    template <typename T>
    bool SaveData(const std::string& strKey, const T& inValue);
    void RepairLoadedValues();
    // One attempt at opening and reading the store, its waits kept inside `giveUp`.
    eng::SaveOpenResult TryLoad(std::chrono::steady_clock::time_point giveUp);
    // Keeps the first read's error of the load, when the store failed since `failuresBefore`.
    void NoteReadFailure(uint64_t failuresBefore);

    // A checkpoint committed but not yet reported.
    struct PendingSave {
        uint64_t request;  // the background sync that puts it on the disk; 0: none (on the disk already)
        std::string reason;
        int64_t coins;
        int64_t best;
        std::string path;
    };
    void ReportLandedSaves();
    // `error`: why it did not land; null when it did.
    void Report(const PendingSave& save, const std::string* error);

    std::unique_ptr<eng::SaveStore> store_;
    bool SaveReplays();
    bool SaveDailyBest();
    std::vector<PendingSave> pending_;
    int reportHook_ = -1;
    bool loaded_ = false;
    // Why a read of the load in progress failed; empty while none did.
    std::string readError_;
    bool replaysChanged_ = false;
    bool dailyBestChanged_ = false;
    CurrentInstance<MyDataManager> current_{instance, *this};
};

}  // namespace rr
