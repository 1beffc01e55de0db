#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "engine/scene/behaviour.h"
#include "game/flow/current_instance.h"

#include "engine/io/scene_field_fwd.h"
#include "game/daily/daily_loadout.h"

namespace rr {

inline constexpr int kTankCount = 7;

// The values one run works with, derived from the profile and the chosen tank, plus the per-tank tables
// configured in the play scene.
// Kept as spelled: scene-file key, see docs/glossary.md.
class PlayDatas : public eng::Behaviour {
  public:
    static inline PlayDatas* _instance = nullptr;

    // Kept as spelled: shared names, see docs/glossary.md.
    static inline int64_t L_lScore = 0;
    static inline int64_t L_lMeters = 0;
    static inline int32_t N_nBullet = 0;
    static inline int32_t N_nChooseTankIndex = 0;
    static inline int32_t N_nPowerLevel = 0;
    static inline int32_t N_nWeightLevel = 0;
    static inline int32_t N_nBDAddBullet = 0;
    static inline bool B_ISAudio = false;
    static inline bool B_IsGetEarnCoin = false;
    static inline float F_AddMoney = 0;

    std::array<int32_t, kTankCount> nTankAddBullet{};
    std::array<int32_t, kTankCount> nAddPowerLevel{};
    std::array<int32_t, kTankCount> nMinusWeightLevel{};
    std::array<int32_t, kTankCount> nAddMoneyLevel{};
    std::array<float, kTankCount> fUnlockTankMeters{};
    static std::span<const eng::SceneField<PlayDatas>> SceneFields();

    void Awake() override;
    void OnDestroy() override;

    void InitAll();
    void SetBullet();
    void SetAddMoney();
    // A daily run's values: everyone's tank and levels instead of the profile's.
    void UseLoadout(const daily::Loadout& loadout);

    // Entry of a per-tank table for the run's tank, 0 when the index is out of range.
    static int TankIndex();

  private:
    CurrentInstance<PlayDatas> current_{_instance, *this};
};

}  // namespace rr
