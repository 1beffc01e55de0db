/*
 * Fills the given registry by handing it in turn to the physics, render, UI and audio registration
 * functions.
 */
#include "engine/io/engine_loaders.h"

#include "engine/audio/audio_loaders.h"
#include "engine/physics/physics_loaders.h"
#include "engine/render/render_loaders.h"
#include "engine/ui/ui_loaders.h"

namespace eng {

void RegisterEngineLoaders(ComponentRegistry& registry) {
    RegisterPhysicsLoaders(registry);
    RegisterRenderLoaders(registry);
    RegisterUiLoaders(registry);
    RegisterAudioLoaders(registry);
}

}  // namespace eng
