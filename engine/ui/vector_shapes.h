#pragma once

#include <span>
#include <vector>

#include "engine/core/color.h"
#include "engine/render/render_system.h"
#include "engine/scene/math.h"

namespace eng {

// Flat-coloured triangles in some 2D frame (y down), ready for UICanvas::Draw.
struct ShapeMesh {
    std::vector<DesignVertex> vertices;
    std::vector<int> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
};

// A simple polygon, either winding; false (and nothing added) when the outline is not one.
bool AppendPolygon(ShapeMesh& mesh, std::span<const Vec2> outline, const Color& color);
void AppendCircle(ShapeMesh& mesh, const Vec2& centre, float radius, const Color& color);
// A rectangle whose corners are rounded by `radius`, clamped to half the shorter side (0: square corners).
void AppendRoundedRect(ShapeMesh& mesh, const Vec2& min, const Vec2& max, float radius, const Color& color);

}  // namespace eng
