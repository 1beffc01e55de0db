/*
 * Tells the component registry how to fill the scene-flow behaviours from their scene-file fields.
 * RegisterSceneFlowLoaders pairs type names with fill functions, which run when a scene's
 * components are loaded. Four types take nothing from their fields; the other three copy numbers,
 * store template factories or ask the load context to resolve a node reference.
 */
#include "game/flow/scene_flow_loaders.h"

#include <string>

#include "engine/core/log.h"
#include "engine/ui/ui_label.h"
#include "game/flow/game_start_load.h"
#include "game/flow/load_rotate.h"
#include "game/flow/loading_scene.h"
#include "game/flow/scene_global.h"
#include "game/flow/start_loaded_del.h"
#include "game/flow/ui_get_root.h"
#include "game/flow/ui_manager.h"

namespace rr {
namespace {

template <typename T>
void RegisterPlain(eng::ComponentRegistry& registry, const char* type) {
    // The fill function is empty, so the behaviour keeps the values its constructor gave it.
    registry.Register<T>(type, [](T&, const eng::FieldReader&, eng::LoadContext&) {});
}

void FillLoadingScene(LoadingScene& scene, const eng::FieldReader& fields, eng::LoadContext& context) {
    // Built now and captured by value, so the callback does not need the reader when it runs.
    const std::string where = fields.File() + ": " + fields.PathOf("lblLoading");
    context.ResolveNode(fields, "lblLoading", [&scene, where](eng::Node* node) {
        if (!node) {
            return;
        }
        scene.lblLoading = node->GetComponent<eng::UILabel>();
        if (!scene.lblLoading) {
            eng::Log::Warning(where + ": \"" + node->Path() + "\" has no UILabel");
        }
    });
}

void FillLoadRotate(LoadRotate& rotate, const eng::FieldReader& fields, eng::LoadContext&) {
    // A missing key keeps the behaviour's own default. The check below tests the final value, so a
    // 0 from the file is reported, and so would a default of 0 be.
    rotate.fTime = fields.OptionalFloat("fTime").value_or(rotate.fTime);
    rotate.fAngle = fields.OptionalFloat("fAngle").value_or(rotate.fAngle);
    if (rotate.fTime <= 0) {
        fields.Report("fTime", "must be positive");
    }
}

void FillUIManager(UIManager& manager, const eng::FieldReader& fields, eng::LoadContext& context) {
    // Pairs a field name with the slot it fills. An absent field leaves its slot an empty
    // function, which UIManager handles as a template that builds nothing.
    const std::pair<const char*, UIManager::ScreenTemplate*> screens[] = {
        {"uisShowScoreLv1", &manager.uisShowScoreLv1},
        {"uisShowScoreLv2", &manager.uisShowScoreLv2},
        {"uisShowScoreLv3", &manager.uisShowScoreLv3},
        {"uisShowScoreADS", &manager.uisShowScoreADS},
        {"uisShowScoreADS_X5", &manager.uisShowScoreADS_X5},
        {"uisShowAddBalls", &manager.uisShowAddBalls},
        {"uisBadball", &manager.uisBadball},
        {"uisShowPlay", &manager.uisShowPlay},
        {"Falidui", &manager.Falidui},
    };
    // The templates are optional: the registry works without them.
    for (const auto& [key, slot] : screens) {
        if (fields.Has(key)) {
            *slot = context.TemplateFactory(fields, key);
        }
    }
}

}  // namespace

void RegisterSceneFlowLoaders(eng::ComponentRegistry& registry) {
    RegisterPlain<GameStartLoad>(registry, "GameStartLoad");
    RegisterPlain<StartLoadedDel>(registry, "StartLoadedDel");
    RegisterPlain<SceneGlobal>(registry, "SceneGlobal");
    RegisterPlain<UIGetRoot>(registry, "UIGetRoot");
    registry.Register<LoadingScene>("LoadingScene", FillLoadingScene);
    registry.Register<LoadRotate>("LoadRotate", FillLoadRotate);
    registry.Register<UIManager>("UIManager", FillUIManager);
}

}  // namespace rr
