/*
 * Tallies the run frames in which the tank's collider lies wholly inside the camera's view. The
 * two box functions reduce collider and screen to rectangles on the ground, and RunFrame compares
 * them, counting a frame at once or holding it while the tank hangs over the left edge. A later
 * run frame clear of that edge adds the held frames to those out of view, while OutsideRun takes
 * them out of the percentage.
 */
#include "app/tank_in_view.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/physics/capsule_collider2d.h"
#include "engine/render/camera.h"
#include "game/tank/role_controller.h"

namespace rr {
namespace {

GroundBox Bound(const eng::Vec3* points, int count) {
    // Starts from the first point, so count must be at least 1; z is dropped.
    GroundBox box{{points[0].x, points[0].y}, {points[0].x, points[0].y}};
    for (int i = 1; i < count; ++i) {
        box.min = glm::min(box.min, eng::Vec2(points[i].x, points[i].y));
        box.max = glm::max(box.max, eng::Vec2(points[i].x, points[i].y));
    }
    return box;
}

}  // namespace

GroundBox TankBodyBox(const RoleController& tank) {
    const eng::Node& node = tank.GetNode();
    // Without a collider the four corners all fall on the node's own origin.
    const eng::Vec2 size = tank.col ? tank.col->Size() : eng::Vec2(0, 0);
    const eng::Vec2 offset = tank.col ? tank.col->Offset() : eng::Vec2(0, 0);
    const eng::Vec2 half = size * 0.5f;
    const eng::Vec3 corners[4] = {
        node.TransformPoint({offset.x - half.x, offset.y - half.y, 0}),
        node.TransformPoint({offset.x + half.x, offset.y - half.y, 0}),
        node.TransformPoint({offset.x + half.x, offset.y + half.y, 0}),
        node.TransformPoint({offset.x - half.x, offset.y + half.y, 0}),
    };
    return Bound(corners, 4);
}

GroundBox ViewOnGround(const eng::Camera& camera) {
    // A camera at z = -10 yields depth 10, its distance to the ground when it faces along z.
    const float depth = -camera.GetNode().Position().z;
    const float width = static_cast<float>(camera.PixelWidth());
    const float height = static_cast<float>(camera.PixelHeight());
    const eng::Vec3 corners[2] = {camera.ScreenToWorldPoint({0, 0, depth}),
                                  camera.ScreenToWorldPoint({width, height, depth})};
    return Bound(corners, 2);
}

void TankInView::RunFrame(const GroundBox& tank, const GroundBox& view) {
    if (tank.min.x < view.min.x) {
        ++held_;
        return;
    }
    // Back from behind the left edge: the run went on, so the held frames were out of view.
    outOfView_ += held_;
    held_ = 0;
    if (view.Contains(tank)) {
        ++inView_;
    } else {
        ++outOfView_;
    }
}

void TankInView::OutsideRun() {
    leftOut_ += held_;
    held_ = 0;
}

double TankInView::Percent() const {
    const int64_t counted = Counted();
    return counted > 0 ? 100.0 * static_cast<double>(inView_) / static_cast<double>(counted) : 0.0;
}

std::string TankInView::Format() const {
    if (Counted() == 0) {
        return "bench: tank in view: no run frames\n";
    }
    char text[96];
    // Rounded by %.1f alone, 99.97 would print as 100.0; the floor makes it 99.9.
    std::snprintf(text, sizeof text, "bench: tank in view: %.1f %% of run frames\n",
                  std::floor(Percent() * 10.0) / 10.0);
    return text;
}

}  // namespace rr
