#pragma once

#include <string>

#include "engine/render/sprite_renderer.h"

namespace rr {

// What makes the OBJ text of `mf`'s mesh at `scale` unusable, or "" when it can be written: a coordinate,
// texture coordinate or scaled position that is not a finite number, texture coordinates that are not one
// per vertex, or a triangle index outside the vertex list.
std::string FindMeshProblem(const eng::SpriteRenderer& mf, float scale);

}  // namespace rr
