#include "game/data/my_data_manager.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/platform/persistent_files.h"
#include "engine/save/save_store.h"
#include "engine/save/sqlite_store_file.h"
#include "engine/scene/engine.h"
#include "game/data/profile_fields.h"
#include "game/data/stored_run_replays.h"
#include "game/flow/game_events.h"

namespace rr {

namespace {

// The engine's clock, or the wall clock for a profile used outside any scene (--set, --dump-profile).
const eng::Clock& ClockOf(eng::Engine* engine) {
    static const eng::SystemClock wallClock;
    if (engine) {
        return engine->GetClock();
    }
    return wallClock;
}

}  // namespace

MyDataManager::MyDataManager() = default;
MyDataManager::~MyDataManager() = default;

std::string MyDataManager::DefaultStorePath() {
    std::filesystem::path base;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) {
        base = data;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::filesystem::path(home) / ".local" / "share";
    } else {
        base = ".";
    }
    return (base / "recoil-road" / "profile.db").string();
}

void MyDataManager::Awake() {
    current_.Take();
    // Paused frames too: a save made at a pause is reported while the game is in the background.
    reportHook_ = GetEngine()->AddHook(
        eng::FramePhase::EndOfFrame, [this] { ReportLandedSaves(); }, eng::HookRuns::Always);
}

void MyDataManager::OnDestroy() {
    FinishSaves();
    if (reportHook_ >= 0) {
        GetEngine()->RemoveHook(reportHook_);
    }
    current_.Release();
}

void MyDataManager::OnApplicationQuit() {
    Checkpoint("quit");
    FinishSaves();
}

void MyDataManager::OnApplicationPause(bool paused) {
    // A paused application may be killed by the system without a quit notification.
    if (paused) {
        Checkpoint("pause");
    }
}

void MyDataManager::InitAllData() {
    ResetProfile(*this, ClockOf(GetEngine()).Now());
    LoadAllData();
}

template <typename T>
bool MyDataManager::SaveData(const std::string& strKey, const T& inValue) {
    return store_ && store_->Save(strKey, inValue);
}

template <typename T>
void MyDataManager::CheckKey(const std::string& strKey, const T& inDefauleValue, T& outValue) {
    if (!store_) {
        outValue = inDefauleValue;
        return;
    }
    const uint64_t failuresBefore = store_->FailureCount();
    const bool stored = store_->HasKey(strKey);
    NoteReadFailure(failuresBefore);
    if (!stored) {
        SaveData(strKey, inDefauleValue);
    }
    // A value the store cannot give back (another type, damaged) leaves the default in place; the store
    // has logged why.
    const uint64_t failuresBeforeLoad = store_->FailureCount();
    auto loaded = store_->template Load<T>(strKey);
    NoteReadFailure(failuresBeforeLoad);
    if (loaded) {
        outValue = *loaded;
    } else {
        outValue = inDefauleValue;
    }
}

void MyDataManager::LoadAllData() {
    health = {};
    loaded_ = false;
    // A store another program holds is waited for the whole load through, not only while opening it. A
    // load tried again gives the same fields: each is either the store's value or the default it had.
    const auto giveUp = std::chrono::steady_clock::now() + kOpenPatience;
    const eng::SaveOpenResult result = eng::RetryOpen(kOpenPatience, [&] { return TryLoad(giveUp); });
    if (result.Usable()) {
        loaded_ = true;
        store_->SyncInBackground();
    } else {
        // The fields keep their defaults for whatever still runs this frame, but are never written.
        health.unusable = result.reason;
        store_.reset();
    }
    RepairLoadedValues();
}

void MyDataManager::NoteReadFailure(uint64_t failuresBefore) {
    if (store_->FailureCount() != failuresBefore && readError_.empty()) {
        readError_ = store_->LastError();
    }
}

eng::SaveOpenResult MyDataManager::TryLoad(std::chrono::steady_clock::time_point giveUp) {
    readError_.clear();
    if (!store_ || !store_->IsOpen()) {
        // The store reads the clock only to name a damaged file it sets aside; the wall clock outlives it.
        static const eng::SystemClock wallClock;
        store_ = std::make_unique<eng::SaveStore>(wallClock);
        const eng::SaveOpenResult opened = store_->Open(storePath.empty() ? DefaultStorePath() : storePath);
        if (!opened.Usable()) {
            return opened;
        }
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(giveUp - std::chrono::steady_clock::now());
    store_->SetBusyWait(std::clamp(left, std::chrono::milliseconds(0), eng::kStoreBusyWait));
    const uint64_t failuresBefore = store_->FailureCount();
    {
        // The defaults written for missing keys land together or not at all.
        eng::SaveStore::Batch batch(*store_);
        ForEachProfileField([this](const auto& field) {
            auto& value = this->*field.member;
            CheckKey(field.key, std::decay_t<decltype(value)>(value), value);
            return true;
        });
        // A profile from before replays were kept has none: nothing is written for them.
        const uint64_t failuresBeforeReplays = store_->FailureCount();
        const StoredRunReplays replays = StoredRunReplays::Unpack(
            store_->Load<std::vector<uint8_t>>(kReplaysKey).value_or(std::vector<uint8_t>{}));
        lastReplay = replays.last;
        bestReplay = replays.best;
        dailyBest = StoredDailyBest::Unpack(
            store_->Load<std::vector<uint8_t>>(kDailyBestKey).value_or(std::vector<uint8_t>{}));
        if (dailyBest) {
            dailyBest->ghost =
                store_->Load<std::vector<uint8_t>>(kDailyBestGhostKey).value_or(std::vector<uint8_t>{});
        }
        NoteReadFailure(failuresBeforeReplays);
        // A store that could not be read (I/O, busy) must not have defaults written over what it holds.
        if (store_->FailureCount() == failuresBefore) {
            batch.Commit();
        }
    }
    store_->SetBusyWait(eng::kStoreBusyWait);
    if (store_->FailureCount() != failuresBefore) {
        // Say which it was: a profile read in full whose missing keys could not be written (another
        // program holds it for writing) shows its real values behind the message.
        return {eng::SaveOpenStatus::Failed,
                {},
                readError_.empty() ? "it was read but could not be written to: " + store_->LastError()
                                   : "it could not be read: " + readError_};
    }
    return {eng::SaveOpenStatus::Opened, {}, {}};
}

void MyDataManager::RepairLoadedValues() {
    RepairProfile(*this, ClockOf(GetEngine()));
}

bool MyDataManager::SaveAllData() {
    if (!loaded_ || !store_) {
        return false;
    }
    eng::SaveStore::Batch batch(*store_);
    // The first field the store does not take ends the save (each may have waited out a busy store);
    // the batch then commits nothing.
    const bool saved =
        batch.Active() &&
        ForEachProfileField([this](const auto& field) { return SaveData(field.key, this->*field.member); }) &&
        // The replays are written only after they change: they are the largest values by far.
        (!replaysChanged_ || SaveReplays()) && (!dailyBestChanged_ || SaveDailyBest()) && batch.Commit();
    if (saved) {
        replaysChanged_ = false;
        dailyBestChanged_ = false;
    }
    return saved;
}

bool MyDataManager::SaveReplays() {
    if (lastReplay.empty() && bestReplay.empty()) {
        return store_->Delete(kReplaysKey);
    }
    return store_->Save(kReplaysKey, StoredRunReplays{lastReplay, bestReplay}.Pack());
}

void MyDataManager::KeepRunReplay(const std::vector<uint8_t>& replay) {
    lastReplay = replay;
    replaysChanged_ = true;
}

bool MyDataManager::SaveDailyBest() {
    return store_->Save(kDailyBestKey, dailyBest->Pack()) &&
           (dailyBest->ghost.empty() ? store_->Delete(kDailyBestGhostKey)
                                     : store_->Save(kDailyBestGhostKey, dailyBest->ghost));
}

bool MyDataManager::KeepDailyRun(int64_t day, int64_t metres, std::vector<uint8_t> ghost) {
    if (dailyBest && dailyBest->day == day && dailyBest->metres >= metres) {
        return false;
    }
    dailyBest = StoredDailyBest{day, metres, lastReplay, std::move(ghost)};
    dailyBestChanged_ = true;
    return true;
}

void MyDataManager::KeepLastAsBestReplay() {
    bestReplay = lastReplay;
    replaysChanged_ = true;
}

bool MyDataManager::Checkpoint(const char* reason) {
    if (!loaded_) {
        return false;
    }
    const std::string path = store_ ? store_->Path().native() : storePath;
    ++health.checkpoints;
    if (!SaveAllData()) {
        // Earlier saves are reported first, so the last word is this failure.
        FinishSaves();
        health.lastSaveFailed = true;
        health.lastSaveError = store_ ? store_->LastError() : "the store is not open";
        GameEvents::Emit("save_failed", {{"reason", reason},
                                         {"error", std::string_view(health.lastSaveError)},
                                         {"path", std::string_view(path)}});
        return false;
    }
    pending_.push_back({store_->LastCommitRequest(), reason, lCoins, lBestScore, path});
    if (!store_->Syncer()) {
        ReportLandedSaves();
    }
    return true;
}

void MyDataManager::FinishSaves() {
    if (store_ && store_->Syncer() && !pending_.empty()) {
        store_->Syncer()->WaitFor(pending_.back().request);
    }
    ReportLandedSaves();
}

void MyDataManager::ReportLandedSaves() {
    auto next = pending_.begin();
    if (eng::JournalSyncer* syncer = store_ ? store_->Syncer() : nullptr) {
        const eng::JournalSyncer::Progress progress = syncer->TakeProgress();
        for (; next != pending_.end() && next->request <= progress.settled; ++next) {
            const std::string* error = nullptr;
            for (const eng::JournalSyncer::Failure& failure : progress.failures) {
                if (failure.after < next->request && next->request <= failure.upTo) {
                    error = &failure.error;
                }
            }
            Report(*next, error);
        }
    } else {
        for (; next != pending_.end(); ++next) {
            Report(*next, nullptr);
        }
    }
    pending_.erase(pending_.begin(), next);
}

void MyDataManager::Report(const PendingSave& save, const std::string* error) {
    if (error) {
        health.lastSaveFailed = true;
        health.lastSaveError = *error;
        GameEvents::Emit("save_failed", {{"reason", std::string_view(save.reason)},
                                         {"error", std::string_view(*error)},
                                         {"path", std::string_view(save.path)}});
        return;
    }
    if (store_ && store_->Syncer()) {
        // Synced: on the disk now.
        health.lastSaveFailed = false;
        health.lastSaveError.clear();
        GameEvents::Emit(
            "saved", {{"reason", std::string_view(save.reason)}, {"coins", save.coins}, {"best", save.best}});
        return;
    }
    // A browser copies its files to IndexedDB in the background: reported once that copy has finished, with
    // the figures that were written; only then is the last save a success.
    eng::PersistFiles([save, checkpoint = health.checkpoints](bool persisted) {
        constexpr std::string_view kNotTaken = "the browser's storage did not take the files";
        if (checkpoint == health.checkpoints) {
            health.lastSaveFailed = !persisted;
            health.lastSaveError = persisted ? std::string() : std::string(kNotTaken);
        }
        if (persisted) {
            GameEvents::Emit(
                "saved",
                {{"reason", std::string_view(save.reason)}, {"coins", save.coins}, {"best", save.best}});
        } else {
            GameEvents::Emit("save_failed", {{"reason", std::string_view(save.reason)},
                                             {"error", kNotTaken},
                                             {"path", std::string_view(save.path)}});
        }
    });
}

}  // namespace rr
