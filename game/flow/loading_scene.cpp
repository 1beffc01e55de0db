/*
 * Animates a label while waiting briefly, then starts loading the next scene. Start sets two
 * timers going, which find their methods by the names bound in the constructor.
 */
#include "game/flow/loading_scene.h"

#include <array>

#include "engine/io/scene_fields.h"
#include "engine/scene/engine.h"
#include "engine/ui/ui_label.h"
#include "game/flow/scene_global.h"
#include "game/flow/scene_switcher.h"

namespace rr {
namespace {

constexpr std::array<std::string_view, 4> kCycle = {"Loading", "Loading.", "Loading..", "Loading..."};

}  // namespace

LoadingScene::LoadingScene() {
    BindMethod("ShowTextChange", [this] { ShowTextChange(); });
    BindMethod("LoadLevelScene", [this] { LoadLevelScene(); });
}

void LoadingScene::Start() {
    // Resets the time scale first, so one left by an earlier scene does not carry over.
    GetEngine()->GetTime().timeScale = 1;
    InvokeRepeating("ShowTextChange", 0, kTextPeriod);
    Invoke("LoadLevelScene", kLoadDelay);
}

// The last entry wraps: "Loading..." is at index 3, and (3 + 1) % 4 gives 0, "Loading". An unknown
// text comes back as the caller's own view, so it lives only as long as the argument.
std::string_view LoadingScene::NextLoadingText(std::string_view text) {
    for (size_t i = 0; i < kCycle.size(); ++i) {
        if (kCycle[i] == text) {
            return kCycle[(i + 1) % kCycle.size()];
        }
    }
    return text;
}

void LoadingScene::ShowTextChange() {
    if (lblLoading) {
        lblLoading->SetText(NextLoadingText(lblLoading->Text()));
    }
}

void LoadingScene::LoadLevelScene() {
    GetEngine()->Service<SceneSwitcher>().LoadSceneAsync(SceneGlobal::STR_LOADSCENE);
}

std::span<const eng::SceneField<LoadingScene>> LoadingScene::SceneFields() {
    static constexpr std::array kFields{
        eng::Reference<&LoadingScene::lblLoading, eng::MissingComponent::kWarning>(
            "lblLoading", "the text that cycles", "UILabel"),
    };
    return kFields;
}

}  // namespace rr
