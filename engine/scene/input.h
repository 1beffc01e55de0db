#pragma once

#include <span>
#include <vector>

#include "engine/scene/math.h"

namespace eng {

// A press or a release of the primary pointer, where it happened.
struct PointerEvent {
    enum class Kind : uint8_t { Down, Up };
    Kind kind = Kind::Down;
    Vec2 position{0, 0};
    // A layer over the world (a UI control, an overlay) took the event; the world does not see it.
    bool claimed = false;
};

// What a key stands for; the platform layer turns key presses into these.
enum class KeyAction : uint8_t {
    Back = 1,        // Escape, or a phone's back key
    Tap = 2,         // Space or Enter: a tap where the world takes it
    FullScreen = 4,  // F11, or Alt+Enter
};

// Pointer input; mouse and touch alike. Screen pixels, origin bottom-left.
//
// The platform layer (window events, scripts, bots) feeds presses and releases before the frame's
// updates; they are kept in the order they arrived, each with the position it happened at, so a press and
// a release within one frame (a quick tap, an automated click) stay a press followed by a release. The
// layers over the world go through the frame's events first, top-most first, and claim what belongs to
// them; the world's taps are the presses nobody claimed.
class Input {
  public:
    // More events than any frame brings, so the list never grows during play.
    static constexpr size_t kEventRoom = 64;

    Input() { events_.reserve(kEventRoom); }

    const Vec2& PointerPosition() const { return position_; }
    bool PointerHeld() const { return held_; }
    // Whether the pointer went down / came up this frame, whoever took it.
    bool PointerDown() const { return Any(PointerEvent::Kind::Down, false); }
    bool PointerUp() const { return Any(PointerEvent::Kind::Up, false); }
    // Whether a press went down this frame that no layer over the world claimed.
    bool PointerDownInWorld() const { return Any(PointerEvent::Kind::Down, true); }

    // This frame's presses and releases in arrival order; layers mark the ones they take.
    std::span<PointerEvent> Events() { return events_; }
    std::span<const PointerEvent> Events() const { return events_; }
    // Takes every event of this frame (an overlay that covers everything).
    void ClaimAll() {
        for (PointerEvent& event : events_) {
            event.claimed = true;
        }
    }

    // Fed by the platform layer; Press and Release happen at the current position.
    void SetPointerPosition(const Vec2& position) { position_ = position; }
    void Press() {
        events_.push_back({PointerEvent::Kind::Down, position_, false});
        held_ = true;
    }
    void Release() {
        events_.push_back({PointerEvent::Kind::Up, position_, false});
        held_ = false;
    }
    // Fed by the platform layer (and scripts): a key's action happened this frame.
    void PressKey(KeyAction action) { keys_ |= static_cast<uint8_t>(action); }
    // Whether the action happened this frame and nobody has taken it yet, without taking it.
    bool KeyPending(KeyAction action) const { return (keys_ & static_cast<uint8_t>(action)) != 0; }
    // Whether the action happened this frame and nobody has taken it yet; takes it.
    bool TakeKey(KeyAction action) {
        const auto bit = static_cast<uint8_t>(action);
        const bool pressed = (keys_ & bit) != 0;
        keys_ &= static_cast<uint8_t>(~bit);
        return pressed;
    }
    // Called by the engine at the end of each frame.
    void EndFrame() {
        events_.clear();
        keys_ = 0;
    }

  private:
    bool Any(PointerEvent::Kind kind, bool unclaimedOnly) const {
        for (const PointerEvent& event : events_) {
            if (event.kind == kind && !(unclaimedOnly && event.claimed)) {
                return true;
            }
        }
        return false;
    }

    Vec2 position_{0, 0};
    bool held_ = false;
    uint8_t keys_ = 0;
    std::vector<PointerEvent> events_;
};

}  // namespace eng
