/*
 * Turns a line of points into a flat ribbon: each point gives two vertices, one to either side
 * along the averaged normal, and each segment two triangles. So n points, from two up, give 2n
 * vertices and 6(n - 1) indices.
 */
#include "engine/render/strip.h"

namespace eng {
namespace {

Vec2 NormalOf(const Vec3& from, const Vec3& to) {
    Vec2 direction(to.x - from.x, to.y - from.y);
    float length = glm::length(direction);
    return length > 1e-6f ? Vec2(-direction.y, direction.x) / length : Vec2(0, 0);
}

}  // namespace

void BuildStrip(std::span<const Vec3> points, std::span<const float> widths, std::span<const Color> colors,
                std::vector<WorldVertex>& vertices, std::vector<int>& indices) {
    vertices.clear();
    indices.clear();
    const size_t count = points.size();
    if (count < 2) {
        return;
    }
    for (size_t i = 0; i < count; ++i) {
        Vec2 normal(0, 0);
        if (i > 0) {
            normal += NormalOf(points[i - 1], points[i]);
        }
        if (i + 1 < count) {
            normal += NormalOf(points[i], points[i + 1]);
        }
        float length = glm::length(normal);
        // Coincident points or a full reversal leave no usable normal; pointing up avoids a
        // division by zero and keeps the ribbon's width.
        normal = length > 1e-6f ? normal / length : Vec2(0, 1);
        Vec3 offset(normal * (widths[i] * 0.5f), 0);
        float along = static_cast<float>(i) / static_cast<float>(count - 1);
        vertices.push_back({points[i] + offset, colors[i], {along, 0}});
        vertices.push_back({points[i] - offset, colors[i], {along, 1}});
    }
    for (int i = 0; i + 1 < static_cast<int>(count); ++i) {
        int a = i * 2;
        // Even vertices lie on one side, odd ones on the other: segment 1 has a = 2 and gives 2,
        // 3, 5 and 2, 5, 4.
        indices.insert(indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
}

}  // namespace eng
