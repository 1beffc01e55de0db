/*
 * Fills a component registry with the render components, each under a string name and all but one
 * through RegisterFields.
 */
#include "engine/render/render_loaders.h"

#include "engine/render/camera.h"
#include "engine/render/interpolated.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/trail_renderer.h"

namespace eng {

void RegisterRenderLoaders(ComponentRegistry& registry) {
    registry.RegisterFields<SpriteRenderer>("SpriteRenderer");
    registry.RegisterFields<LineRenderer>("LineRenderer");
    registry.RegisterFields<TrailRenderer>("TrailRenderer");
    registry.RegisterFields<TextMesh>("TextMesh");
    registry.RegisterFields<ParticleSystem>("ParticleSystem");
    registry.RegisterFields<Camera>("Camera");
    // Interpolated goes through the call without fields; a field added to it would need
    // RegisterFields, as the others use.
    registry.RegisterWithoutFields<Interpolated>("Interpolated");
}

}  // namespace eng
