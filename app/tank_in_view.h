#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/math.h"

namespace eng {
class Camera;
}

namespace rr {

class RoleController;

// An axis-aligned rectangle on the plane z = 0.
struct GroundBox {
    eng::Vec2 min{0, 0};
    eng::Vec2 max{0, 0};

    bool Contains(const GroundBox& inner) const {
        return inner.min.x >= min.x && inner.min.y >= min.y && inner.max.x <= max.x && inner.max.y <= max.y;
    }
};

// The rectangle of the body's collider (size and offset, turned with the tank), bounded on the ground.
GroundBox TankBodyBox(const RoleController& tank);
// What the camera sees of the plane z = 0: the world points under its screen's corners.
GroundBox ViewOnGround(const eng::Camera& camera);

// How often the tank is inside the view during runs (from the first shot to game over), for --bench.
// Frames in which the tank has dropped behind the view's left edge are held until the run's fate is
// known: the view never moves back, so a run that ends there ended by the out-of-view rule and those
// frames are left out; a tank that comes back into view turns them into frames out of view.
class TankInView {
  public:
    void RunFrame(const GroundBox& tank, const GroundBox& view);
    // A frame outside a run; the first one after a run settles the frames it held.
    void OutsideRun();

    int64_t Counted() const { return inView_ + outOfView_ + held_; }
    int64_t InView() const { return inView_; }
    int64_t LeftOut() const { return leftOut_; }
    // Unsettled frames count as out of view: the session stopped before the run ended.
    double Percent() const;
    // "bench: tank in view: P % of run frames", P rounded down to a tenth so that it never reads better.
    std::string Format() const;

  private:
    int64_t inView_ = 0;
    int64_t outOfView_ = 0;
    int64_t held_ = 0;
    int64_t leftOut_ = 0;
};

}  // namespace rr
