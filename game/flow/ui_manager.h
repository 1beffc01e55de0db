#pragma once

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/io/scene_field_fwd.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/math.h"
#include "game/flow/current_instance.h"

namespace rr {

// A registry of open screens for the UI layer: callers register screen objects, screens are opened as
// copies of templates under the UI root (UIGetRoot), one or all registered screens are closed, and points
// are converted between the world and the UI.
class UIManager : public eng::Behaviour {
  public:
    // A screen template: builds a new copy of the screen.
    using ScreenTemplate = std::function<std::unique_ptr<eng::Node>()>;

    ScreenTemplate uisShowScoreLv1;
    ScreenTemplate uisShowScoreLv2;
    ScreenTemplate uisShowScoreLv3;
    ScreenTemplate uisShowScoreADS;
    ScreenTemplate uisShowScoreADS_X5;
    ScreenTemplate uisShowAddBalls;
    ScreenTemplate uisBadball;
    ScreenTemplate uisShowPlay;
    // Kept as spelled: scene-file key, see docs/glossary.md.
    ScreenTemplate Falidui;
    static std::span<const eng::SceneField<UIManager>> SceneFields();

    static inline UIManager* _instance = nullptr;
    // The registered screens in registration order; a screen destroyed since it was registered stays as a
    // nullptr entry until it is removed or the list is closed.
    std::vector<eng::Node*> lstAllUI;

    void Awake() override;
    void OnDestroy() override;

    // Named by the game's design, and empty there; no caller yet.
    void ShowMainUI() {}
    void ShowPlayUI() {}
    void ShowFailedUI() {}

    // Kept as spelled: shared names, see docs/glossary.md.
    void AddToUImanager(eng::Node* objUI);
    // Removes the first entry of `objUI` (nullptr: the first destroyed entry).
    void RemoveFromUImanager(eng::Node* objUI);
    void CloseAllOpenedUI();
    // Closes every registered screen and opens a copy of `objUI` under the UI root; the copy is not
    // registered. nullptr (after one log line) when there is no UI root or the template builds nothing.
    eng::Node* LoadOpenUIAndCloseOtherUI(const ScreenTemplate& objUI);
    void LoadOpenUI(const ScreenTemplate& objUI);
    void JustCloseUI(eng::Node* objUI);

    // Main camera -> screen -> UI design plane, and back to one unit in front of the main camera.
    eng::Vec3 WorldToUI(const eng::Vec3& point) const;
    eng::Vec3 UIToWorld(const eng::Vec3& point) const;

    // Called when a registered screen is destroyed.
    void ForgetDestroyed(const eng::Node& objUI);

  private:
    eng::Node* OpenCopy(const ScreenTemplate& objUI);
    CurrentInstance<UIManager> current_{_instance, *this};
};

}  // namespace rr
