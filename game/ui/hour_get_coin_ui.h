#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "engine/io/scene_field_fwd.h"
#include "engine/scene/behaviour.h"
#include "game/flow/current_instance.h"

namespace eng {
class UIButton;
class UILabel;
}  // namespace eng

namespace rr {

// The hourly coin popup on the menu: pays a fixed amount per whole hour since the last collection (at most
// 48 hours), offered only while a rewarded advert is available; Collect x2 shows the advert.
class HourGetCoinUI : public eng::Behaviour {
  public:
    // The fields scene files give it, read and documented from this one list (at the end of its .cpp).
    static std::span<const eng::SceneField<HourGetCoinUI>> SceneFields();

    static inline HourGetCoinUI* _instance = nullptr;

    eng::UILabel* lblEarnCoin = nullptr;
    eng::UIButton* btnCollect = nullptr;
    // Kept as spelled: scene-file key, see docs/glossary.md.
    eng::UIButton* btnCollectx2 = nullptr;

    void Awake() override;
    void OnDestroy() override;

    void CheckGetCoinHour();
    void OnCollect(eng::UIButton& button);
    // Kept as spelled: shared name, see docs/glossary.md.
    void OnCollectx2(eng::UIButton& button);

    // The coins of `hours` elapsed at coin-earning `level`: 0 for less than one whole hour.
    static int32_t HourlyCoins(double hours, int32_t level);

  private:
    // The amount shown on the popup, or nothing (after one log line) when the label does not hold one.
    std::optional<int64_t> ShownAmount() const;
    void Credit(int64_t lAmount);
    CurrentInstance<HourGetCoinUI> current_{_instance, *this};
};

}  // namespace rr
