#pragma once

#include <string>

#include "engine/scene/math.h"

namespace eng {
class Engine;
class RenderSystem;
}  // namespace eng

namespace sdk {

class AdSimulator;
class AdOverlay;

// Draws the advert that is showing as a full-screen card over everything, and takes the pointer while
// it is up: a tap on its control closes or skips it, and no tap reaches the game or its UI. An engine
// service; create it before the UI system so that its input hook runs first.
class AdOverlayView {
  public:
    // Drawn over the UI and every other design drawer.
    static constexpr int kDrawOrder = 10000;
    // The control's frame in design units (origin top-left).
    static constexpr float kControlX = 800, kControlY = 330, kControlWidth = 220, kControlHeight = 100;

    explicit AdOverlayView(eng::Engine& engine);
    ~AdOverlayView();
    AdOverlayView(const AdOverlayView&) = delete;
    AdOverlayView& operator=(const AdOverlayView&) = delete;

    // "Skip", "Close", or empty while the card offers neither.
    static const char* ControlLabel(const AdOverlay& overlay);
    // "Closes in 3 s", "Reward in 3 s", or empty once the countdown has ended.
    static std::string CountdownText(const AdOverlay& overlay);

  private:
    void Draw();
    void TakePointer();

    eng::Engine& engine_;
    eng::RenderSystem& render_;
    AdSimulator& simulator_;
    int drawer_ = -1;
    int hook_ = -1;
    // The card's "network - format" line, rebuilt every frame in place so showing an advert allocates once.
    std::string subtitle_;
};

}  // namespace sdk
