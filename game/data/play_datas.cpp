/*
 * Works out the values a run starts with and keeps them in statics, which outlive the component.
 * InitAll takes them from the profile, while UseLoadout puts a fixed tank and levels in their
 * place and leaves score, metres and sound alone. Both combine levels with the per-tank tables,
 * which SceneFields describes to the scene loader along with their checks.
 */
#include "game/data/play_datas.h"

#include <algorithm>
#include <array>
#include <limits>

#include "engine/io/scene_fields.h"
#include "game/data/my_data_manager.h"
#include "game/game_bounds.h"

namespace rr {

void PlayDatas::Awake() {
    current_.Take();
    B_IsGetEarnCoin = false;
}

void PlayDatas::OnDestroy() {
    current_.Release();
}

int PlayDatas::TankIndex() {
    return N_nChooseTankIndex >= 0 && N_nChooseTankIndex < kTankCount ? N_nChooseTankIndex : 0;
}

void PlayDatas::InitAll() {
    N_nWeightLevel = 0;
    N_nPowerLevel = 0;
    L_lMeters = 0;
    L_lScore = 0;
    // The profile component must exist by now: its instance is dereferenced unchecked, here and in
    // the two setters.
    const MyDataManager& profile = *MyDataManager::instance;
    N_nWeightLevel = profile.nWeightLevel;
    N_nPowerLevel = profile.nPowerLevel;
    B_ISAudio = profile.bIsAudio;
    N_nChooseTankIndex = profile.nChooseTankIndex;
    SetBullet();
    // Follows the copy of the tank index, by which the coin bonus is looked up.
    SetAddMoney();
}

void PlayDatas::UseLoadout(const daily::Loadout& loadout) {
    N_nChooseTankIndex = loadout.tank;
    N_nPowerLevel = loadout.powerLevel;
    N_nWeightLevel = loadout.weightLevel;
    N_nBDAddBullet = nTankAddBullet[TankIndex()];
    // The default loadout with a tank bonus of 2 gives 3 + 2 + 5 = 10 shells.
    N_nBullet = loadout.bulletLevel + N_nBDAddBullet + 5;
    F_AddMoney = 0;
}

// Uses the tank bonus as last stored in N_nBDAddBullet, without looking it up. Level 2 with a
// bonus of 1 gives 2 + 1 + 5 = 8 shells; a sum below zero gives none.
void PlayDatas::SetBullet() {
    // Saturating: a level near the limit never wraps to a negative count.
    const int64_t shells = int64_t{MyDataManager::instance->nBulletLevel} + N_nBDAddBullet + 5;
    N_nBullet = static_cast<int32_t>(std::clamp<int64_t>(shells, 0, std::numeric_limits<int32_t>::max()));
}

// A fraction, not a percentage: earning level 4 on a tank that adds 2 gives 0.3 + 0.03 = 0.33.
void PlayDatas::SetAddMoney() {
    F_AddMoney = static_cast<float>(MyDataManager::instance->nEarnMoneyLevel) * 0.075f;
    F_AddMoney = F_AddMoney + static_cast<float>(nAddMoneyLevel[TankIndex()]) * 0.015f;
}

namespace {

// Runs only when the table itself was usable, so that a refused table is not judged by its defaults.
bool CheckUnlockDistances(PlayDatas& datas, const eng::FieldReader& fields, eng::LoadContext&) {
    if (!fields.Ok()) {
        return true;
    }
    // Starts at 1 because the first tank's distance may be zero. One report covers the whole
    // table, so the loop stops at the first bad entry.
    for (int i = 1; i < kTankCount; ++i) {
        // The negated comparison also catches NaN.
        if (!(datas.fUnlockTankMeters[i] > 0)) {
            fields.Report("fUnlockTankMeters", "entries for tanks 1..6 must be positive");
            break;
        }
    }
    return true;
}

}  // namespace

std::span<const eng::SceneField<PlayDatas>> PlayDatas::SceneFields() {
    using eng::Required;
    static constexpr std::array kFields{
        Required<&PlayDatas::nTankAddBullet>("nTankAddBullet", "extra shells of each tank, one per tank (7)",
                                             GameBounds::kTankBonus),
        Required<&PlayDatas::nAddPowerLevel>(
            "nAddPowerLevel", "power levels each tank adds, one per tank (7)", GameBounds::kTankBonus),
        Required<&PlayDatas::nMinusWeightLevel>("nMinusWeightLevel",
                                                "weight levels each tank contributes, one per tank (7)",
                                                GameBounds::kTankBonus),
        Required<&PlayDatas::nAddMoneyLevel>(
            "nAddMoneyLevel", "coin-earning levels each tank adds, one per tank (7)", GameBounds::kTankBonus),
        Required<&PlayDatas::fUnlockTankMeters>(
            "fUnlockTankMeters", "metres that unlock each tank, one per tank (7); positive but the first's",
            GameBounds::kUnlockMetres),
        eng::Check<&CheckUnlockDistances>(),
    };
    return kFields;
}

}  // namespace rr
