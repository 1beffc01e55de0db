#pragma once

#include <span>

#include "engine/core/color.h"
#include "engine/io/scene_field_fwd.h"
#include "engine/scene/behaviour.h"
#include "game/flow/current_instance.h"

namespace eng {
class TweenAlpha;
class UIButton;
class UILabel;
class UISprite;
}  // namespace eng

namespace rr {

// Closes a run: works out the run's coins, offers Collect and, sometimes, Collect x2, credits the coins
// at the tap and fades a cover in and out while the run lifecycle resets the world behind it.
class GameOverUI : public eng::Behaviour {
  public:
    // The fields scene files give it, read and documented from this one list (at the end of its .cpp).
    static std::span<const eng::SceneField<GameOverUI>> SceneFields();

    static inline GameOverUI* _instance = nullptr;

    eng::Node* objCollectParent = nullptr;
    eng::UILabel* lblCoin = nullptr;
    eng::UIButton* btnCollect = nullptr;
    // Kept as spelled: scene-file keys, with sprCollectX2, see docs/glossary.md.
    eng::UIButton* btnCollectX2 = nullptr;
    eng::UISprite* sprCollectX2 = nullptr;
    eng::Node* objGameOverStart = nullptr;
    eng::TweenAlpha* twAlphaGameOverStart = nullptr;
    eng::Node* objGameOverEnd = nullptr;
    eng::TweenAlpha* twAlphaGameOverEnd = nullptr;

    void Awake() override;
    void OnDestroy() override;

    void ShowGameOverCollectUI();
    void OnCollect(eng::UIButton& button);
    // Kept as spelled: shared name, see docs/glossary.md.
    void OnCollectX2(eng::UIButton& button);
    void GameOverStartEnd();
    void GameOverEndEnd();

  private:
    // Steps shared by both collect buttons once the advert has been asked for.
    void Collect(int64_t lCoinsAdded, bool bDoubled);

    eng::Color colX2Old;
    CurrentInstance<GameOverUI> current_{_instance, *this};
};

}  // namespace rr
