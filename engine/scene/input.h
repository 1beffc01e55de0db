#pragma once

#include "engine/scene/math.h"

namespace eng {

// Pointer input; mouse and touch alike. Screen pixels, origin bottom-left.
class Input {
  public:
    const Vec2& PointerPosition() const { return position_; }
    bool PointerDown() const { return down_; }
    bool PointerHeld() const { return held_; }
    bool PointerUp() const { return up_; }

    // Fed by the platform layer (window events, scripts, bots), before the frame's updates.
    void SetPointerPosition(const Vec2& position) { position_ = position; }
    void Press() {
        down_ = true;
        held_ = true;
    }
    void Release() {
        up_ = true;
        held_ = false;
    }
    // Called by the engine at the end of each frame.
    void EndFrame() {
        down_ = false;
        up_ = false;
    }

  private:
    Vec2 position_{0, 0};
    bool down_ = false;
    bool held_ = false;
    bool up_ = false;
};

}  // namespace eng
