/*
 * Tracks registered screens and opens new ones as copies of templates under the UI root.
 * Registering puts a RegisteredScreen component on the screen, whose OnDestroy reaches back
 * through _instance to blank the screen's entries. Opening does not register, so CloseAllOpenedUI
 * reaches a new copy only after it has been given to AddToUImanager. The point conversions use the
 * main camera and the UI system, not the list.
 */
#include "game/flow/ui_manager.h"

#include <algorithm>
#include <array>

#include "engine/core/log.h"
#include "engine/io/scene_fields.h"
#include "engine/render/camera.h"
#include "engine/scene/engine.h"
#include "engine/ui/ui_add_child.h"
#include "engine/ui/ui_system.h"
#include "game/flow/ui_get_root.h"

namespace rr {
namespace {

// Rides on a registered screen and tells the registry when the screen goes, so the list never holds a
// dangling entry.
class RegisteredScreen : public eng::Component {
  public:
    void OnDestroy() override {
        // With no current registry there is no list to correct.
        if (UIManager::_instance) {
            UIManager::_instance->ForgetDestroyed(GetNode());
        }
    }
};

}  // namespace

void UIManager::Awake() {
    current_.Take();
    lstAllUI.clear();
}

void UIManager::OnDestroy() {
    current_.Release();
}

void UIManager::AddToUImanager(eng::Node* objUI) {
    // One component per screen is enough, since ForgetDestroyed blanks every entry of it. The push
    // below is unconditional, so a screen added twice has two entries.
    if (objUI && !objUI->GetComponent<RegisteredScreen>()) {
        objUI->AddComponent<RegisteredScreen>();
    }
    lstAllUI.push_back(objUI);
}

// Only the entry goes: the screen stays open and keeps its component, which a later registration
// reuses.
void UIManager::RemoveFromUImanager(eng::Node* objUI) {
    if (auto it = std::find(lstAllUI.begin(), lstAllUI.end(), objUI); it != lstAllUI.end()) {
        lstAllUI.erase(it);
    }
}

// Blanks entries instead of erasing them, so the indices CloseAllOpenedUI walks by stay valid when
// Destroy leads back here: [A, B, A] becomes [nullptr, B, nullptr] when A goes.
void UIManager::ForgetDestroyed(const eng::Node& objUI) {
    for (eng::Node*& entry : lstAllUI) {
        if (entry == &objUI) {
            entry = nullptr;
        }
    }
}

void UIManager::CloseAllOpenedUI() {
    // Entries turn to nullptr as their screens go (at once outside a frame), so walk by index.
    for (size_t i = 0; i < lstAllUI.size(); ++i) {
        // A second entry of the same screen is skipped here, being either blanked already or
        // pending destruction.
        if (eng::Node* screen = lstAllUI[i]; screen && !screen->PendingDestroy()) {
            GetEngine()->Destroy(*screen);
        }
    }
    lstAllUI.clear();
}

eng::Node* UIManager::OpenCopy(const ScreenTemplate& objUI) {
    if (!UIGetRoot::objUIRoot) {
        eng::Log::Error("UIManager: the scene has no UIGetRoot; no screen is opened");
        return nullptr;
    }
    // An unset template is an empty std::function, which throws when called, so it is tested
    // first.
    eng::Node* copy = objUI ? eng::AddChild(*UIGetRoot::objUIRoot, objUI) : nullptr;
    if (!copy) {
        eng::Log::Error("UIManager: the screen template builds nothing; no screen is opened");
    }
    return copy;
}

eng::Node* UIManager::LoadOpenUIAndCloseOtherUI(const ScreenTemplate& objUI) {
    // Closing comes first and is not undone: when OpenCopy fails, the registered screens are
    // closed all the same.
    CloseAllOpenedUI();
    return OpenCopy(objUI);
}

void UIManager::LoadOpenUI(const ScreenTemplate& objUI) {
    OpenCopy(objUI);
}

void UIManager::JustCloseUI(eng::Node* objUI) {
    if (objUI) {
        GetEngine()->Destroy(*objUI);
    }
}

// Without a main camera the point comes back unconverted.
eng::Vec3 UIManager::WorldToUI(const eng::Vec3& point) const {
    const eng::Camera* camera = eng::FindMainCamera(*GetEngine());
    if (!camera) {
        eng::Log::Error("UIManager: no main camera to convert a world point with");
        return point;
    }
    const eng::Vec3 screen = camera->WorldToScreenPoint(point);
    const eng::Vec2 design = GetEngine()->Service<eng::UISystem>().ScreenToDesign({screen.x, screen.y});
    return {design.x, design.y, 0};
}

eng::Vec3 UIManager::UIToWorld(const eng::Vec3& point) const {
    const eng::Camera* camera = eng::FindMainCamera(*GetEngine());
    if (!camera) {
        eng::Log::Error("UIManager: no main camera to convert a UI point with");
        return point;
    }
    // The incoming z is ignored, so a world point sent through WorldToUI and back loses its
    // original depth.
    const eng::Vec2 screen = GetEngine()->Service<eng::UISystem>().DesignToScreen({point.x, point.y});
    return camera->ScreenToWorldPoint({screen.x, screen.y, 1});
}

std::span<const eng::SceneField<UIManager>> UIManager::SceneFields() {
    using eng::Optional;
    static constexpr std::array kFields{
        Optional<&UIManager::uisShowScoreLv1>("uisShowScoreLv1", "(optional)"),
        Optional<&UIManager::uisShowScoreLv2>("uisShowScoreLv2", "(optional)"),
        Optional<&UIManager::uisShowScoreLv3>("uisShowScoreLv3", "(optional)"),
        Optional<&UIManager::uisShowScoreADS>("uisShowScoreADS", "(optional)"),
        Optional<&UIManager::uisShowScoreADS_X5>("uisShowScoreADS_X5", "(optional)"),
        Optional<&UIManager::uisShowAddBalls>("uisShowAddBalls", "(optional)"),
        Optional<&UIManager::uisBadball>("uisBadball", "(optional)"),
        Optional<&UIManager::uisShowPlay>("uisShowPlay", "(optional)"),
        Optional<&UIManager::Falidui>("Falidui", "(optional)"),
    };
    return kFields;
}

}  // namespace rr
