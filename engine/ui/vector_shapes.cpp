/*
 * Turns outlines into indexed triangles of one colour and appends them to a ShapeMesh, so several
 * shapes can share a mesh. Circles and rectangles are convex and become a fan around an added
 * centre vertex; other outlines are triangulated on their own points. Both ways offset their
 * indices by the vertex count found on entry, which keeps the triangles of earlier shapes intact.
 */
#include "engine/ui/vector_shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/triangulate.h"

namespace eng {
namespace {

constexpr int kCircleSegments = 48;
constexpr int kCornerSegments = 8;

// A fan around `centre` over a convex outline given by `count` points from `point(i)`.
template <typename Point>
void AppendFan(ShapeMesh& mesh, const Vec2& centre, int count, const Color& color, Point&& point) {
    const int first = static_cast<int>(mesh.vertices.size());
    mesh.vertices.push_back({centre, color, {0, 0}});
    for (int i = 0; i < count; ++i) {
        mesh.vertices.push_back({point(i), color, {0, 0}});
    }
    for (int i = 0; i < count; ++i) {
        // The modulo joins the last point to the first: with first 10 and count 4 the last
        // triangle is (10, 14, 11).
        mesh.indices.insert(mesh.indices.end(), {first, first + 1 + i, first + 1 + (i + 1) % count});
    }
}

}  // namespace

bool AppendPolygon(ShapeMesh& mesh, std::span<const Vec2> outline, const Color& color) {
    std::vector<int> triangles = TriangulatePolygon(outline);
    if (triangles.empty()) {
        return false;
    }
    const int first = static_cast<int>(mesh.vertices.size());
    for (const Vec2& point : outline) {
        mesh.vertices.push_back({point, color, {0, 0}});
    }
    for (int index : triangles) {
        mesh.indices.push_back(first + index);
    }
    return true;
}

void AppendCircle(ShapeMesh& mesh, const Vec2& centre, float radius, const Color& color) {
    AppendFan(mesh, centre, kCircleSegments, color, [&](int i) {
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kCircleSegments;
        return centre + radius * Vec2(std::cos(angle), std::sin(angle));
    });
}

void AppendRoundedRect(ShapeMesh& mesh, const Vec2& min, const Vec2& max, float radius, const Color& color) {
    const Vec2 size = max - min;
    radius = std::clamp(radius, 0.0f, 0.5f * std::min(size.x, size.y));
    const Vec2 centre = 0.5f * (min + max);
    if (radius <= 0) {
        const Vec2 corners[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
        AppendFan(mesh, centre, 4, color, [&](int i) { return corners[i]; });
        return;
    }
    // Corner centres clockwise on screen (y down) from the top-left, each sweeping a quarter turn.
    const Vec2 cornerCentres[4] = {{min.x + radius, min.y + radius},
                                   {max.x - radius, min.y + radius},
                                   {max.x - radius, max.y - radius},
                                   {min.x + radius, max.y - radius}};
    // Both ends of a quarter turn are kept, so 8 segments take 9 points and the outline 36. The
    // straight sides come from joining the last point of one corner to the first of the next.
    constexpr int kPerCorner = kCornerSegments + 1;
    AppendFan(mesh, centre, 4 * kPerCorner, color, [&](int i) {
        const int corner = i / kPerCorner;
        const float step = static_cast<float>(i % kPerCorner) / kCornerSegments;
        // Corner 0 turns from pi (left) to 1.5 pi (up, as y grows downward). Point 13 is corner 1
        // at step 4/8, so its angle is 1.75 pi, up and to the right.
        const float angle = std::numbers::pi_v<float> * (1.0f + 0.5f * (corner + step));
        return cornerCentres[corner] + radius * Vec2(std::cos(angle), std::sin(angle));
    });
}

}  // namespace eng
