#pragma once

#include <span>
#include <vector>

#include "engine/core/color.h"
#include "engine/io/scene_field_fwd.h"
#include "engine/scene/math.h"
#include "engine/ui/ui_widget.h"
#include "engine/ui/vector_shapes.h"

namespace rr {

// A one-shot burst of flat round particles in design space, flying out from the rectangle's centre,
// falling and fading over their life. The particles follow from the game time since Play, so nothing runs
// between frames.
class UIBurst : public eng::UIWidget {
  public:
    // The fields scene files give it, read and documented from this one list (at the end of its .cpp).
    static std::span<const eng::SceneField<UIBurst>> SceneFields();

    int count = 24;
    float speed = 600;      // design units per second, the fastest particle
    float lifetime = 0.8f;  // seconds
    float size = 24;        // diameter at the start
    float gravity = 1400;   // design units per second squared, downwards
    eng::Color endColor{1, 1, 1, 0};

    // Makes room for a burst of `count` particles ahead (the loader calls it), so that playing and drawing
    // one during a run allocates nothing.
    void Reserve();
    // Starts the burst anew.
    void Play();
    // Removes every particle.
    void Clear() { playing_ = false; }
    // Particles still in flight.
    bool IsAlive() const;

    void Draw(eng::UICanvas& canvas) override;

  private:
    struct Particle {
        eng::Vec2 velocity;
        float scale;
    };
    double Age() const;

    std::vector<Particle> particles_;
    double startTime_ = 0;
    bool playing_ = false;
    eng::ShapeMesh mesh_;
};

}  // namespace rr
