#pragma once

#include <string>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"

namespace rr {

// Authoring tool: merges the meshes of its object and of the object's active descendants into one
// world-space mesh on the object itself, and writes meshes as Wavefront OBJ text. Kept as spelled ("hebing":
// merge): shared name, see docs/glossary.md.
class HebingMesh : public eng::Component {
  public:
    // Where the merged piece is written when no file is named, relative to the working folder.
    static constexpr const char* kExportFile = "merged-mesh.obj";

    // Collects the sprites of this object and its active descendants, hides their objects, combines their
    // meshes with their world matrices into this object's sprite (added when missing) as one sub-mesh, and
    // shows this object again. Returns that sprite.
    eng::SpriteRenderer& MergeMeshes();

    // Writes MeshToString(mf, scale) to `filename` and logs "Savefile". A file is replaced whole: the text
    // goes to a new file beside it, renamed over it once written, so a failure leaves the old file as it
    // was (a device such as /dev/null is written in place). Throws std::runtime_error naming the file when
    // it cannot be created or written.
    static void MeshToFile(const eng::SpriteRenderer& mf, const std::string& filename, float scale);
    // The OBJ text of the sprite's mesh: file axes (x, z, y) scaled by `scale`, texture coordinates through
    // the material's offset and scale except those of sub-mesh 1's vertices, one face block per sub-mesh.
    static std::string MeshToString(const eng::SpriteRenderer& mf, float scale);
};

}  // namespace rr
