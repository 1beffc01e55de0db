/*
 * Draws a flat vector icon for each tank from the tank's own sprite meshes and registers it by
 * name. RegisterTankIcons passes each node to CollectTriangles, which flattens the meshes into
 * coloured triangles, and DrawIcon then fits those into the unit box. TankIconName gives the
 * matching name for a tank index, so both sides depend on the order of kIconNames.
 */
#include "game/tank/tank_icons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/ui/sprite_registry.h"

namespace rr {
namespace {

constexpr std::array<const char*, 7> kIconNames{"T1", "T2", "T3", "T4", "T5", "T6", "T7"};
// Room left around the drawing inside the unit box.
constexpr float kMargin = 0.06f;

// One flat-coloured piece of an icon; its points are in the tank's frame until DrawIcon scales
// them.
struct Triangle {
    std::array<eng::Vec2, 3> points;
    eng::Color color;
};

eng::Color Tinted(const eng::Mesh& mesh, int vertex, const eng::Color& tint) {
    // A mesh without vertex colours counts as white, which leaves the tint unchanged.
    const eng::Color base = mesh.colors.empty() ? eng::Color::White() : mesh.colors[vertex];
    return {base.r * tint.r, base.g * tint.g, base.b * tint.b, base.a * tint.a};
}

// The tank's triangles in the tank node's own frame, back to front.
std::vector<Triangle> CollectTriangles(const eng::Node& tank) {
    std::vector<eng::SpriteRenderer*> sprites;
    tank.GetComponentsInChildren(sprites, true);
    // A stable sort keeps the collected order among sprites of equal layer, so overlaps come out
    // the same way each time.
    std::stable_sort(sprites.begin(), sprites.end(),
                     [](const auto* a, const auto* b) { return a->OrderInLayer() < b->OrderInLayer(); });
    // Undoing the tank's world transform keeps its place and tilt in the scene out of the icon.
    const eng::Mat4 toTank = glm::inverse(tank.WorldMatrix());
    std::vector<Triangle> triangles;
    for (const eng::SpriteRenderer* sprite : sprites) {
        const eng::Mesh& mesh = sprite->GetMesh();
        const eng::Mat4 toIcon = toTank * sprite->GetNode().WorldMatrix();
        for (const auto& subMesh : mesh.subMeshes) {
            // Indices are taken in threes and an incomplete group at the end is dropped: 7 indices
            // give 2 triangles.
            for (size_t i = 0; i + 2 < subMesh.size(); i += 3) {
                Triangle triangle;
                eng::Color sum{0, 0, 0, 0};
                for (int k = 0; k < 3; ++k) {
                    const int vertex = subMesh[i + k];
                    const eng::Vec4 p = toIcon * eng::Vec4(mesh.vertices[vertex], 1);
                    triangle.points[k] = {p.x, p.y};
                    const eng::Color c = Tinted(mesh, vertex, sprite->GetColor());
                    // The triangle's single colour is the average of its three tinted corners.
                    sum = {sum.r + c.r / 3, sum.g + c.g / 3, sum.b + c.b / 3, sum.a + c.a / 3};
                }
                triangle.color = sum;
                triangles.push_back(triangle);
            }
        }
    }
    return triangles;
}

void DrawIcon(eng::VectorSprite& icon, const std::vector<Triangle>& triangles) {
    eng::Vec2 low(std::numeric_limits<float>::max());
    eng::Vec2 high(std::numeric_limits<float>::lowest());
    for (const Triangle& triangle : triangles) {
        for (const eng::Vec2& p : triangle.points) {
            low = glm::min(low, p);
            high = glm::max(high, p);
        }
    }
    const eng::Vec2 size = high - low;
    // With no triangles the bounds stay inverted and the size is negative, so this also covers an
    // empty drawing and avoids dividing by zero below.
    if (!(size.x > 0 && size.y > 0)) {
        return;
    }
    // The longer side fills the box less both margins: a 4 by 2 drawing gets 0.88 / 4 = 0.22 and
    // covers 0.88 by 0.44, with its proportions kept.
    const float scale = (1 - 2 * kMargin) / std::max(size.x, size.y);
    const eng::Vec2 centre = (low + high) * 0.5f;
    for (const Triangle& triangle : triangles) {
        const eng::Vec2 ab = triangle.points[1] - triangle.points[0];
        const eng::Vec2 ac = triangle.points[2] - triangle.points[0];
        // The cross product is twice the triangle's area, and scale squared turns it into icon
        // units, so the cutoff does not depend on the tank's size.
        if (std::abs(ab.x * ac.y - ab.y * ac.x) * scale * scale < 1e-7f) {
            continue;  // a sliver too thin to see
        }
        std::vector<eng::Vec2> outline;
        for (const eng::Vec2& p : triangle.points) {
            // The icon box has y down.
            outline.emplace_back(0.5f + (p.x - centre.x) * scale, 0.5f - (p.y - centre.y) * scale);
        }
        icon.Polygon(std::move(outline), triangle.color);
    }
}

}  // namespace

const char* TankIconName(int tankIndex) {
    // Out-of-range indices take the nearest name: -1 gives T1 and 9 gives T7.
    return kIconNames[std::clamp(tankIndex, 0, static_cast<int>(kIconNames.size()) - 1)];
}

void RegisterTankIcons(eng::SpriteRegistry& registry, std::span<eng::Node* const> tanks) {
    for (size_t i = 0; i < tanks.size() && i < kIconNames.size(); ++i) {
        // The name is added even when the tank node is null, leaving that icon blank.
        eng::VectorSprite& icon = registry.Add(kIconNames[i]);
        if (tanks[i]) {
            DrawIcon(icon, CollectTriangles(*tanks[i]));
        }
    }
}

}  // namespace rr
