/*
 * Binds its destroy method to a name in the constructor, so that Start can schedule it by that
 * name.
 */
#include "game/flow/start_loaded_del.h"

#include "engine/scene/engine.h"

namespace rr {

StartLoadedDel::StartLoadedDel() {
    BindMethod("DestroyOwnObject", [this] { DestroyOwnObject(); });
}

void StartLoadedDel::Start() {
    Invoke("DestroyOwnObject", kDelay);
}

void StartLoadedDel::DestroyOwnObject() {
    GetEngine()->Destroy(GetNode());
}

}  // namespace rr
