/*
 * Keeps the whole object tree of the first holder across scene loads, and raises a static flag
 * before it asks for the loading scene.
 */
#include "game/flow/scene_global.h"

#include "engine/scene/engine.h"
#include "game/flow/scene_directory.h"
#include "game/flow/scene_switcher.h"

namespace rr {

void SceneGlobal::Start() {
    if (current_.TakeIfFree()) {
        GetNode().Root().SetKeepOnLoad(true);
    }
}

void SceneGlobal::OnDestroy() {
    current_.Release();
}

void SceneGlobal::LoadLoadScene() {
    B_ISGAMEED = true;
    GetEngine()->Service<SceneSwitcher>().LoadScene(SceneDirectory::kLoading);
}

}  // namespace rr
